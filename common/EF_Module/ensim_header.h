// Keyword parsers at the bottom of every header chain: the EnSim keywords that every r2c
// and tb0 file carries (file type, application, author, dates, name, attribute names) and
// the coordinate-system keywords, each for r2c and for tb0 headers.
//
// The keyword parser contract, kept by every parser of EF_Module:
// - `keyword` is the first word of a header line, already lower-cased by the caller; only
//   its first `keyLen` characters take part, and it must equal one of the parser's
//   keywords exactly (trailing blanks aside; ":proj" is not ":projection").
// - The value is the first word of `subString` (a leading double-quoted group is one word
//   without its quotes), converted by a free-format read of the field's type: an integer,
//   a real, or a text that ends at a blank, comma or slash and is cut to the field.
// - Result 1: recognised and stored. -1: recognised, but the value word is missing or was
//   rejected. 0: recognised neither here nor by any level the parser hands on to; nothing
//   changed.
// - A value word that does not read as its field's type throws InputError; fields set by
//   earlier lines keep their values.
// - `subString` is changed only by keywords that take several words; it then holds the
//   text after the words taken so far.
#ifndef TARNVALE_EF_MODULE_ENSIM_HEADER_H_
#define TARNVALE_EF_MODULE_ENSIM_HEADER_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses ":filetype", ":application", ":writtenby", ":creationdate", ":datatype",
// ":version", ":name" and ":attributename" into header.ensim.
// ":filetype" stores its first word in fileType (cut to 8), then requires it to be "r2c"
// exactly: otherwise it prints "ERROR in file: " and "Expected: r2c Found: " with the word
// padded to 128 characters, and returns -1. It then sets subString to the text after the
// type word and reads the format word, in any case: "ascii" sets fileFormat 0, "binary"
// 1; any other word prints " Stopped: invalid file format" and returns -1; no format word
// returns -1 silently.
// ":attributename" needs a number word (IsNumber): otherwise it prints "Read '<word>' but
// expected a number" and returns -1. It then takes the next attList entry, stores the
// number in its index, sets subString to the text after the number and reads the next
// word into the entry's name (-1 if there is none; the entry stays counted). When all
// 1000 entries are in use (or attCount is negative) it returns -1 and changes nothing.
// Messages go to standard output.
int ParseEnSimParam(R2CParam& header, std::string_view keyword, int keyLen, std::string& subString);

// As ParseEnSimParam for a tb0 header: the file type must be "tb0", and the second
// message line on a wrong one reads "Expected: TB0 Found: ".
int ParseEnSimParamTB0(TB0Param& header, std::string_view keyword, int keyLen,
                       std::string& subString);

// Parses ":projection" (text, 12), ":ellipsoid" (text, 12) and ":zone" (integer) into
// header.coordSys, as written, without case folding or checks.
int ParseCoordSysParam(R2CParam& header, std::string_view keyword, int keyLen,
                       const std::string& subString);

// As ParseCoordSysParam for a tb0 header.
int ParseCoordSysParamTB0(TB0Param& header, std::string_view keyword, int keyLen,
                          const std::string& subString);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_ENSIM_HEADER_H_
