// Keyword parsers for the header of a tb0 time-series file, one per kind of tb0 header
// record: the general ParseTB0Param, ParseFlowParam with the two streamflow keywords, and
// seven kinds that add nothing to the general one. Each keeps the keyword parser contract
// of ensim_header.h and hands the lines it does not know down the chain
// (ParseTB0Param -> ParseEnSimParamTB0 -> ParseCoordSysParamTB0).
#ifndef TARNVALE_EF_MODULE_TB0_HEADER_H_
#define TARNVALE_EF_MODULE_TB0_HEADER_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses ":deltat" (integer), ":unitconversion" (real) and ":name" (text, into the
// 30-character name of the record itself, so ensim.name keeps its value); any other
// keyword goes to ParseEnSimParamTB0 and, if that returns 0, to ParseCoordSysParamTB0.
// Returns the result of the level that took the line, 0 if none did. Throws InputError
// for a value that does not read as its field's type.
int ParseTB0Param(TB0Param& header, std::string_view keyword, int keyLen, std::string& subString);

// Parses ":routingdeltat" (integer) and ":fillflag" (text, 2); any other keyword goes to
// ParseTB0Param on header.tb0, whose result it returns.
int ParseFlowParam(FlowParam& header, std::string_view keyword, int keyLen, std::string& subString);

// The other tb0 kinds have no keywords of their own: each returns ParseTB0Param on
// header.tb0.
int ParseTemp2Param(Temp2Param& header, std::string_view keyword, int keyLen,
                    std::string& subString);
int ParseRAGParam(RAGParam& header, std::string_view keyword, int keyLen, std::string& subString);
int ParseResvParam(ResvParam& header, std::string_view keyword, int keyLen, std::string& subString);
int ParseResvInParam(ResvInParam& header, std::string_view keyword, int keyLen,
                     std::string& subString);
int ParseDivParam(DivParam& header, std::string_view keyword, int keyLen, std::string& subString);
int ParseCourseParam(CourseParam& header, std::string_view keyword, int keyLen,
                     std::string& subString);
int ParseLVLParam(LVLParam& header, std::string_view keyword, int keyLen, std::string& subString);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_TB0_HEADER_H_
