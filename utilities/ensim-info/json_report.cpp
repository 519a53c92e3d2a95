/*
 * Builds the JSON document for one FileReport as a tree of values, without writing any text.
 * JsonReport adds the top-level members in a fixed order and leaves the parts to helpers: the
 * header by file kind, the columns, the grids and the lists of noted lines. Members keep the order
 * in which they are added, so the order of the statements is the order of the keys. A statistic or
 * line number that is not available becomes null rather than a number that looks real.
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

using json::Array;
using json::Object;
using json::Value;

// Visits the stored alternative and lets the Value constructors choose the JSON type; a field
// without a value holds monostate and becomes null.
Value FieldJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> Value {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
          return nullptr;
        } else {
          return v;
        }
      },
      value);
}

// Appends after the members already present and does not look for a name that occurs twice.
void AddFields(Object& object, const Fields& fields) {
  for (const Field& field : fields) object.emplace_back(field.name, FieldJson(field.value));
}

// One generic body serves each cell type, since every element converts to a Value by itself. A
// column array without cells gives an empty array, not null.
Value CellsJson(const ColumnCells& cells) {
  return std::visit(
      [](const auto& values) -> Value {
        Array array;
        array.reserve(values.size());
        for (const auto& value : values) array.emplace_back(value);
        return array;
      },
      cells);
}

Value GridJson(const GridSummary& grid) {
  // With size 0 the other three members still hold their initial 0, which would read as a measured
  // value; null keeps the two cases apart.
  const bool any = grid.size > 0;
  return Object{
      {"size", grid.size},
      {"minimum", any ? Value(grid.minimum) : Value()},
      {"maximum", any ? Value(grid.maximum) : Value()},
      {"mean", any ? Value(grid.mean) : Value()},
  };
}

// `grids` holds the summaries of the loaded grids, or nothing when none were loaded.
Value EnSimJson(const EF_Module::EnSimParam& ensim, bool file_format_known,
                const std::vector<GridSummary>* grids) {
  Object object;
  AddFields(object, EnSimFields(ensim, file_format_known));
  // The loop covers only the attributes in use, so entries of attList beyond them do not reach the
  // report.
  const std::size_t count = EF_Module::AttributesInUse(ensim);
  Array attributes;
  for (std::size_t i = 0; i < count; ++i) {
    const EF_Module::Attribute& attribute = ensim.attList[i];
    // Grid i belongs to attribute i + 1, the entry at index i here. The bounds test gives "val"
    // null for an attribute that has no summary.
    attributes.push_back(Object{
        {"name", attribute.name.trimmed()},
        {"units", attribute.units.trimmed()},
        {"index", attribute.index},
        {"val", grids != nullptr && i < grids->size() ? GridJson((*grids)[i]) : Value()},
    });
  }
  object.emplace_back("attList", std::move(attributes));
  return object;
}

Object CoordSysJson(const EF_Module::CoordSysParam& coordSys) {
  Object object;
  AddFields(object, CoordSysFields(coordSys));
  return object;
}

Object Tb0HeaderJson(const Tb0Contents& contents, bool file_format_known) {
  // The null pointer makes "val" null for each tb0 attribute; the values of a tb0 file are
  // summarised per column instead, under "columnValues".
  Object header{
      {"ensim", EnSimJson(contents.header.ensim, file_format_known, nullptr)},
      {"coordSys", CoordSysJson(contents.header.coordSys)},
  };
  AddFields(header, Tb0Fields(contents.header));
  return header;
}

Object ColumnsJson(const EF_Module::TB0ColumnMetaData& columns) {
  Object object{{"colCount", columns.colCount}};
  for (const ColumnArray& array : ColumnArrays(columns)) {
    object.emplace_back(array.name, CellsJson(array.cells));
  }
  return object;
}

// One object per column with the statistics of its values, or null when the data part
// was not read.
Value ColumnValuesJson(const Tb0Contents& contents) {
  // Null says that the data part was not read, while an empty array would say that it was read and
  // had no columns.
  if (!contents.data_read) return Value();
  Array columns;
  for (const ColumnSummary& column : contents.values) {
    // A column made up of markers has no statistics: 5 values with 5 markers give null three
    // times, 5 values with 2 markers give the statistics of the other 3.
    const bool any = column.count > column.markers;
    columns.push_back(Object{
        {"count", column.count},
        {"markers", column.markers},
        {"minimum", any ? Value(column.minimum) : Value()},
        {"maximum", any ? Value(column.maximum) : Value()},
        {"mean", any ? Value(column.mean) : Value()},
    });
  }
  return columns;
}

Object R2cHeaderJson(const R2cContents& contents, bool file_format_known) {
  // The summaries are passed on only once the grids were loaded; before that each "val" is null.
  Object header{
      {"ensim", EnSimJson(contents.header.ensim, file_format_known,
                          contents.grids_loaded ? &contents.grids : nullptr)},
      {"coordSys", CoordSysJson(contents.header.coordSys)},
  };
  AddFields(header, R2cFields(contents.header));
  return header;
}

Object EventHeaderJson(const EventContents& contents) {
  Object header;
  AddFields(header, EventFields(contents.header));
  // The file names are a list rather than a single field, so they are added by hand after the
  // fields.
  Array names;
  for (const auto& name : contents.header.fileNames) names.emplace_back(name.trimmed());
  header.emplace_back("fileNames", std::move(names));
  return header;
}

// Tells an absent number from a real 0: a file with no data lines gives 0, one whose lines were
// not counted gives null.
Value OptionalJson(const std::optional<int>& value) {
  return value ? Value(*value) : Value();
}

Value LinesJson(const std::vector<NumberedLine>& lines) {
  Array array;
  for (const NumberedLine& line : lines) {
    array.push_back(Object{{"line", line.number}, {"text", line.text}});
  }
  return array;
}

}  // namespace

json::Value JsonReport(const FileReport& report) {
  Object object{{"file", report.path}};
  const std::string_view kind = KindName(report.kind);
  // KindName gives an empty text for an unknown kind, which is reported as null.
  object.emplace_back("kind", kind.empty() ? Value() : Value(kind));

  // A report without contents matches none of the branches, so it has no "header" key at all; the
  // lists further down are still written.
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    object.emplace_back("header", Tb0HeaderJson(*tb0, report.file_format_known));
    object.emplace_back("columnMetaData", ColumnsJson(tb0->columns));
  } else if (const auto* r2c = std::get_if<R2cContents>(&report.contents)) {
    object.emplace_back("header", R2cHeaderJson(*r2c, report.file_format_known));
  } else if (const auto* event = std::get_if<EventContents>(&report.contents)) {
    object.emplace_back("header", EventHeaderJson(*event));
  }
  // These two keys exist for tb0 and r2c only, and are null when the number is not known. An event
  // file does not get them.
  if (std::holds_alternative<Tb0Contents>(report.contents) ||
      std::holds_alternative<R2cContents>(report.contents)) {
    object.emplace_back("endHeaderLine", OptionalJson(report.end_header_line));
    object.emplace_back("dataLines", OptionalJson(report.data_lines));
  }
  // Kept apart from the first tb0 branch so that "columnValues" follows "dataLines" in the output.
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    object.emplace_back("columnValues", ColumnValuesJson(*tb0));
  }

  object.emplace_back("unrecognised", LinesJson(report.unrecognised));
  object.emplace_back("rejected", LinesJson(report.rejected));
  Array messages;
  for (const LibraryMessage& message : report.messages) {
    messages.push_back(Object{{"line", message.line}, {"text", message.text}});
  }
  object.emplace_back("messages", std::move(messages));
  // The range constructor turns each text into a Value; no warnings give an empty array.
  Array warnings(report.warnings.begin(), report.warnings.end());
  object.emplace_back("warnings", std::move(warnings));
  Array errors;
  for (const Problem& error : report.errors) {
    // An error that belongs to no particular line, such as a file that could not be opened, gets
    // null as its line.
    errors.push_back(Object{{"line", OptionalJson(error.line)}, {"text", error.text}});
  }
  object.emplace_back("errors", std::move(errors));
  return object;
}

}  // namespace ensim_info
