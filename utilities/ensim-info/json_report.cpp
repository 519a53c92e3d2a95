/*
 * Builds the JSON document of one FileReport. JsonReport looks at which record the report's
 * variant holds and calls the matching header function, which combines the named fields from
 * record_fields.h with nested objects and arrays. The order of the assignments is the order of the
 * keys in the output, so moving one changes the report. Null marks what was not read, not counted
 * or has no value.
 */
#include "json_report.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "record_fields.h"

namespace ensim_info {
namespace {

using json::Json;
using json::Number;

// An empty object, to which members are added in order.
Json Object() {
  // A default Json is null, so an object that got no members would print as null instead of {}.
  return Json::object();
}

Json FieldJson(const FieldValue& value) {
  // The lambda names its return type because its branches return different types, which std::visit
  // would not accept.
  return std::visit(
      [](const auto& v) -> Json {
        using Type = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<Type, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Type, float>) {
          // Goes through Number so that the value prints in its short decimal form instead of the
          // widened one.
          return Number(v);
        } else {
          return v;
        }
      },
      value);
}

void AddFields(Json& object, const Fields& fields) {
  // Assigns by name: if a name came twice, the later value would replace the earlier one in its
  // place.
  for (const Field& field : fields) object[std::string(field.name)] = FieldJson(field.value);
}

Json CellsJson(const ColumnCells& cells) {
  return std::visit(
      [](const auto& values) {
        // Starts as an array so that a column list without cells prints as [] and not as null.
        Json array = Json::array();
        for (const auto& value : values) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
            array.push_back(Number(value));
          } else {
            array.push_back(value);
          }
        }
        return array;
      },
      cells);
}

// A statistic of values, or null when there were none.
Json Statistic(bool any, float value) {
  // A summary of no values still holds 0 in its statistics, which would read like a real result.
  return any ? Number(value) : Json();
}

Json GridJson(const GridSummary& grid) {
  const bool any = grid.size > 0;
  Json object = Object();
  object["size"] = grid.size;
  object["minimum"] = Statistic(any, grid.minimum);
  object["maximum"] = Statistic(any, grid.maximum);
  object["mean"] = Statistic(any, grid.mean);
  return object;
}

// `grids` holds the summaries of the loaded grids, or nothing when none were loaded.
Json EnSimJson(const EF_Module::EnSimParam& ensim, bool file_format_known,
               const std::vector<GridSummary>* grids) {
  Json object = Object();
  AddFields(object, EnSimFields(ensim, file_format_known));
  const std::size_t count = EF_Module::AttributesInUse(ensim);
  Json attributes = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    const EF_Module::Attribute& attribute = ensim.attList[i];
    Json entry = Object();
    entry["name"] = attribute.name.trimmed();
    entry["units"] = attribute.units.trimmed();
    entry["index"] = attribute.index;
    // Null when no grids were passed, and also for an attribute beyond the summaries: with three
    // attributes and two summaries the third gets null.
    entry["val"] = grids != nullptr && i < grids->size() ? GridJson((*grids)[i]) : Json();
    attributes.push_back(std::move(entry));
  }
  object["attList"] = std::move(attributes);
  return object;
}

Json CoordSysJson(const EF_Module::CoordSysParam& coordSys) {
  Json object = Object();
  AddFields(object, CoordSysFields(coordSys));
  return object;
}

Json Tb0HeaderJson(const Tb0Contents& contents, bool file_format_known) {
  Json header = Object();
  // A tb0 file passes no grids, so "val" is null for its attributes; its data is reported by
  // column in ColumnValuesJson.
  header["ensim"] = EnSimJson(contents.header.ensim, file_format_known, nullptr);
  header["coordSys"] = CoordSysJson(contents.header.coordSys);
  AddFields(header, Tb0Fields(contents.header));
  return header;
}

Json ColumnsJson(const EF_Module::TB0ColumnMetaData& columns) {
  Json object = Object();
  object["colCount"] = columns.colCount;
  for (const ColumnArray& array : ColumnArrays(columns)) {
    object[std::string(array.name)] = CellsJson(array.cells);
  }
  return object;
}

// One object per column with the statistics of its values, or null when the data part
// was not read.
Json ColumnValuesJson(const Tb0Contents& contents) {
  // Null keeps a data part that was not read apart from an empty list of columns.
  if (!contents.data_read) return nullptr;
  Json columns = Json::array();
  for (const ColumnSummary& column : contents.values) {
    // The statistics leave out the markers. A column of 5 values with 3 markers has them over 2
    // values; with 5 markers they are null.
    const bool any = column.count > column.markers;
    Json entry = Object();
    entry["count"] = column.count;
    entry["markers"] = column.markers;
    entry["minimum"] = Statistic(any, column.minimum);
    entry["maximum"] = Statistic(any, column.maximum);
    entry["mean"] = Statistic(any, column.mean);
    columns.push_back(std::move(entry));
  }
  return columns;
}

Json R2cHeaderJson(const R2cContents& contents, bool file_format_known) {
  Json header = Object();
  // The summaries are passed by pointer, without a copy, and only once loading has finished.
  header["ensim"] = EnSimJson(contents.header.ensim, file_format_known,
                              contents.grids_loaded ? &contents.grids : nullptr);
  header["coordSys"] = CoordSysJson(contents.header.coordSys);
  AddFields(header, R2cFields(contents.header));
  return header;
}

Json EventHeaderJson(const EventContents& contents) {
  Json header = Object();
  AddFields(header, EventFields(contents.header));
  Json names = Json::array();
  for (const auto& name : contents.header.fileNames) names.push_back(name.trimmed());
  header["fileNames"] = std::move(names);
  return header;
}

Json OptionalJson(const std::optional<int>& value) {
  // Null instead of 0, so that a count of no data lines differs from lines that were not counted.
  return value ? Json(*value) : Json();
}

// Lines as [{line, text}].
template <class Line>
Json LinesJson(const std::vector<Line>& lines, int Line::*number) {
  // The member pointer lets two record types share this function: NumberedLine keeps its line in
  // `number`, LibraryMessage in `line`, and both come out under "line".
  Json array = Json::array();
  for (const Line& line : lines) {
    Json entry = Object();
    entry["line"] = line.*number;
    entry["text"] = line.text;
    array.push_back(std::move(entry));
  }
  return array;
}

}  // namespace

json::Json JsonReport(const FileReport& report) {
  Json object = Object();
  object["file"] = report.path;
  const std::string_view kind = KindName(report.kind);
  // KindName gives an empty text for an unknown kind, which becomes null here.
  object["kind"] = kind.empty() ? Json() : Json(kind);

  // When the file was not opened or its kind is unknown, the variant holds monostate, no branch
  // applies and the report has no "header" key.
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    object["header"] = Tb0HeaderJson(*tb0, report.file_format_known);
    object["columnMetaData"] = ColumnsJson(tb0->columns);
  } else if (const auto* r2c = std::get_if<R2cContents>(&report.contents)) {
    object["header"] = R2cHeaderJson(*r2c, report.file_format_known);
  } else if (const auto* event = std::get_if<EventContents>(&report.contents)) {
    object["header"] = EventHeaderJson(*event);
  }
  // Event files lack these two keys altogether, while tb0 and r2c files have them even when the
  // value is null.
  if (std::holds_alternative<Tb0Contents>(report.contents) ||
      std::holds_alternative<R2cContents>(report.contents)) {
    object["endHeaderLine"] = OptionalJson(report.end_header_line);
    object["dataLines"] = OptionalJson(report.data_lines);
  }
  // Asks for the tb0 record a second time so that "columnValues" follows "dataLines" in the
  // output.
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    object["columnValues"] = ColumnValuesJson(*tb0);
  }

  // This and the lists below are written for all kinds of file, as [] when they are empty, so a
  // reader of the report can rely on the keys.
  object["unrecognised"] = LinesJson(report.unrecognised, &NumberedLine::number);
  object["rejected"] = LinesJson(report.rejected, &NumberedLine::number);
  object["messages"] = LinesJson(report.messages, &LibraryMessage::line);
  object["warnings"] = report.warnings;
  Json errors = Json::array();
  // Built by hand because a Problem's line is optional, which LinesJson does not take; a file that
  // could not be opened, for example, has no line to name.
  for (const Problem& error : report.errors) {
    Json entry = Object();
    entry["line"] = OptionalJson(error.line);
    entry["text"] = error.text;
    errors.push_back(std::move(entry));
  }
  object["errors"] = std::move(errors);
  return object;
}

}  // namespace ensim_info
