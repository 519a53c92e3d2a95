// Keyword parsers for the header of an r2c grid file: ParseR2CParam for the grid geometry
// that every r2c header shares, and one parser per kind of grid header (watershed, rain,
// temperature, GSM, snow water equivalent), each handing what it does not know down the
// chain (kind -> ParseR2CParam -> ParseEnSimParam -> ParseCoordSysParam). The keyword
// parser contract of ensim_header.h holds.
#ifndef TARNVALE_EF_MODULE_R2C_HEADER_H_
#define TARNVALE_EF_MODULE_R2C_HEADER_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses ":xcount", ":ycount" (integers), ":xdelta", ":ydelta", ":xorigin", ":yorigin",
// ":angle", ":unitconversion" (reals), ":surveydate", ":surveytime" (texts, first word
// only, ending at a slash too); any other keyword goes to ParseEnSimParam and, if that
// returns 0, to ParseCoordSysParam. Returns the result of the level that took the line,
// 0 if none did. Throws InputError for a value that does not read as its field's type.
int ParseR2CParam(R2CParam& header, std::string_view keyword, int keyLen, std::string& subString);

// Parses ":sourcefilename" (text, 128), ":nominalgridsize_al", ":contourinterval",
// ":elevconversion" (reals), ":classcount", ":numriverclasses", ":totalnumofgrids",
// ":numgridsinbasin", ":debuggridno" (integers); other lines go to ParseR2CParam on
// header.r2c, whose result is returned.
int ParseShedParam(ShedParam& header, std::string_view keyword, int keyLen, std::string& subString);

// Parses ":name" into r2c.name (so r2c.ensim.name keeps its value) and ":attributeunits"
// into r2c.attributeUnits; other lines go to ParseR2CParam on header.r2c.
int ParseRainParam(RainParam& header, std::string_view keyword, int keyLen, std::string& subString);

// No keywords of their own: ParseR2CParam on header.r2c.
int ParseTempParam(TempParam& header, std::string_view keyword, int keyLen, std::string& subString);
int ParseGSMParam(GSMParam& header, std::string_view keyword, int keyLen, std::string& subString);

// Parses ":initheatdeficit" (real); other lines go to ParseR2CParam on header.r2c.
int ParseSWEParam(SWEParam& header, std::string_view keyword, int keyLen, std::string& subString);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_R2C_HEADER_H_
