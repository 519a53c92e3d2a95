// Keyword parsers for the column metadata block of a tb0 header (the lines between
// ":ColumnMetaData" and ":EndColumnMetaData"), where each line is a keyword followed by
// one value per column. Each recognised line recreates the one per-column array that its
// keyword names. The keyword parser contract of ensim_header.h holds, except that
// `subString` is only read.
#ifndef TARNVALE_EF_MODULE_TB0_COLUMN_METADATA_H_
#define TARNVALE_EF_MODULE_TB0_COLUMN_METADATA_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses the column lines that every tb0 kind shares: ":columnlocationx" colLocX,
// ":columnlocationy" colLocY, ":columnlocationx1" colLocX1, ":columnlocationy1" colLocY1,
// ":columnname" colName, ":columclasscount" colType, ":columnunits" colUnits,
// ":elevation" elevation. (A ":columntype" line is none of them: result 0.)
// The number of columns n is the number of words of `subString` (only its first 32768
// characters count): blanks and tabs separate words, commas and quotes do not. For n of
// 0 the result is -1 and nothing changes. Otherwise colCount becomes n, the keyword's
// array is created anew with n entries (0.0 or blank) and the first n free-format values
// of `subString` are read into it (values separated by blanks or commas; texts end at a
// blank, comma or slash unless quoted, and are cut to the element's width; a slash ends
// the values, leaving the later entries 0.0 or blank). ":columnunits" then also recreates
// elevation with n entries of -999.0. Result 1.
// Throws InputError, changing nothing, when a value does not read as a number for a real
// array or when the text gives fewer values than it has words (a quoted text with a
// blank is one value but two words).
int ParseTB0ColumnMetaData(TB0ColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString);

// ":coeff1" to ":coeff4" colCoeff1 to colCoeff4, ":value1" colValue1; other lines go to
// ParseTB0ColumnMetaData on header.tb0cmd, whose result is returned.
int ParseFlowColumnMetaData(FlowColumnMetaData& header, std::string_view keyword, int keyLen,
                            const std::string& subString);
// ":coeff1" to ":coeff7" colCoeff1 to colCoeff7; other lines as above.
int ParseResvColumnMetaData(ResvColumnMetaData& header, std::string_view keyword, int keyLen,
                            const std::string& subString);
// ":value1" colValue1; other lines as above.
int ParseDivColumnMetaData(DivColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString);
int ParseResvInColumnMetaData(ResvInColumnMetaData& header, std::string_view keyword, int keyLen,
                              const std::string& subString);
// No keywords of their own: ParseTB0ColumnMetaData on header.tb0cmd.
int ParseRAGColumnMetaData(RAGColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString);
int ParseCourseColumnMetaData(CourseColumnMetaData& header, std::string_view keyword, int keyLen,
                              const std::string& subString);
int ParseLVLColumnMetaData(LVLColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_TB0_COLUMN_METADATA_H_
