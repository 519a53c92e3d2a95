// The fields of the library's header records as named values, in the order of the
// record and under the record's own field names, so that the text and the JSON report
// walk one list per record instead of naming each field twice.
#ifndef TARNVALE_ENSIM_INFO_RECORD_FIELDS_H_
#define TARNVALE_ENSIM_INFO_RECORD_FIELDS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "EF_Module.h"

namespace ensim_info {

// No value (fileFormat before an accepted ":filetype" line), an integer, a real, or a
// text without its trailing blanks.
using FieldValue = std::variant<std::monostate, std::int32_t, float, std::string>;

struct Field {
  std::string_view name;
  FieldValue value;
};
using Fields = std::vector<Field>;

// fileType, fileFormat (no value unless `file_format_known`), application, writtenBy,
// creationDate, dataType, version, name, attCount. attList is reported apart.
Fields EnSimFields(const EF_Module::EnSimParam& ensim, bool file_format_known);
// projection, ellipsoid, zone.
Fields CoordSysFields(const EF_Module::CoordSysParam& coordSys);
// The fields of TB0Param after ensim and coordSys: unitConversion, deltaT, name.
Fields Tb0Fields(const EF_Module::TB0Param& header);
// The fields of R2CParam after ensim and coordSys: xCount, yCount, xDelta, yDelta,
// xOrigin, yOrigin, angle, unitConversion, surveyDate, surveyTime, name, attributeUnits.
Fields R2cFields(const EF_Module::R2CParam& header);
// Every field of EventParam but fileNames: the factors and durations, the start of the
// event, the counts and the 29 flags.
Fields EventFields(const EF_Module::EventParam& header);

// The values of one per-column array of the column metadata: reals, or texts without
// their trailing blanks.
using ColumnCells = std::variant<std::vector<float>, std::vector<std::string>>;

struct ColumnArray {
  std::string_view name;
  ColumnCells cells;
};

// The per-column arrays of TB0ColumnMetaData in the order of the record: colName,
// colUnits, colType, colLocX, colLocY, colLocX1, colLocY1, elevation.
std::vector<ColumnArray> ColumnArrays(const EF_Module::TB0ColumnMetaData& columns);

// The value as a report shows it: a real in its shortest exact form (1, -114.07), a
// text as it is, no value as an empty text.
std::string FieldText(const FieldValue& value);

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_RECORD_FIELDS_H_
