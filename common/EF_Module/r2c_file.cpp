/*
 * Fills an R2CFile by walking the header and offering its keyword lines to ParseR2CParam. The
 * callback's result goes back to the walk, while unit lines that the parser did not take are also
 * kept here.
 */
#include "EF_Module/r2c_file.h"

#include <utility>

#include "EF_Module/header_walk.h"
#include "EF_Module/r2c_header.h"
#include "EF_ParseUtilities.h"

namespace EF_Module {

void ReadR2CHeader(std::istream& file, R2CFile& read, HeaderReader::OtherLine other) {
  // The assignment comes first because InitR2CParam leaves attList, fileFormat, name and
  // attributeUnits alone; a reused record would keep its old ones.
  read = R2CFile();
  InitR2CParam(read.header);
  internal::WalkHeader(file, other, {read.taken, read.notes, read.headerEnd, read.headerLines},
                       [&](const HeaderLine& line, std::string& value) {
                         const int result =
                             ParseR2CParam(read.header, line.keyword,
                                           static_cast<int>(line.keyword.size()), value);
                         std::string units;
                         std::string rest;
                         if (result == 0 && line.keyword == ":attributeunits" &&
                             EF_ParseUtilities::SplitLine(line.value, units, rest) != 0) {
                           // attCount is read now, before later names raise it: after two named
                           // attributes it is 2, pointing at attList[1].
                           read.attributeUnits.push_back(
                               {line.number, read.header.ensim.attCount, std::move(units)});
                         }
                         return result;
                       });
}

// If the read throws, the local record is lost; callers wanting the partial header use the other
// overload.
R2CFile ReadR2CHeader(std::istream& file, HeaderReader::OtherLine other) {
  R2CFile read;
  ReadR2CHeader(file, read, other);
  return read;
}

}  // namespace EF_Module
