/*
 * Turns one FileReport into indented plain text, built up in a single string that the Append
 * functions extend in place. Header fields are compared with those of a freshly initialised
 * record, gathered as name and text pairs, and then printed in an aligned block. Data with one
 * entry per column or attribute goes through Table, which has to hold all its columns before it
 * can work out their widths. TextReport sets the order of the sections, which is simply the order
 * of its calls, and most helpers write nothing when their part is absent.
 */
#include "text_report.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "record_fields.h"

namespace ensim_info {
namespace {

// A table of text cells with a heading; numeric columns are right-aligned.
class Table {
 public:
  struct Column {
    std::string heading;
    bool numeric = false;
    // May be shorter than the cells of the other columns; the missing ones at the end print as
    // blanks.
    std::vector<std::string> cells;
  };

  void Add(Column column) { columns_.push_back(std::move(column)); }

  // Measures all columns first and then writes row by row, since the padding of the first row
  // already depends on the longest cell further down. Widths are counted in bytes, so a text with
  // multi-byte characters is padded less than it appears to need.
  void AppendTo(std::string& out, std::string_view indent) const {
    std::size_t rows = 0;
    std::vector<std::size_t> widths;
    for (const Column& column : columns_) {
      rows = std::max(rows, column.cells.size());
      std::size_t width = column.heading.size();
      for (const std::string& cell : column.cells) width = std::max(width, cell.size());
      widths.push_back(width);
    }
    // Runs one time more than there are rows, so a table without cells still prints its headings,
    // and row r shows cell r - 1.
    for (std::size_t row = 0; row <= rows; ++row) {  // row 0 is the heading
      std::string line(indent);
      for (std::size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        // A named string makes all three choices below lvalues of one type, so `cell` refers to an
        // existing string and nothing is copied.
        const std::string empty;
        const std::string& cell = row == 0                        ? column.heading
                                  : row - 1 < column.cells.size() ? column.cells[row - 1]
                                                                  : empty;
        if (c > 0) line += "  ";
        // Cannot wrap below zero, because the width is the maximum over the heading and all cells
        // of this column.
        const std::string padding(widths[c] - cell.size(), ' ');
        // Headings stay left-aligned even above numbers: at width 5 the heading "#" is followed by
        // four blanks, while the cell "12" is preceded by three.
        line += column.numeric && row > 0 ? padding + cell : cell + padding;
      }
      // Drops trailing blanks. For a line of blanks only, find_last_not_of gives npos, and npos +
      // 1 wraps to 0, which leaves an empty line.
      out.append(line.substr(0, line.find_last_not_of(' ') + 1));
      out += '\n';
    }
  }

 private:
  std::vector<Column> columns_;
};

// The fields of a record that a report lists: name and shown value.
using ShownFields = std::vector<std::pair<std::string, std::string>>;

// Adds the fields of `actual` whose value differs from the same field of `initial` (the
// list of a freshly initialised record).
void AddSetFields(ShownFields& shown, const Fields& actual, const Fields& initial) {
  // Fields are matched by position, not by name, so both lists must come from the same function
  // and keep the same order. An entry beyond the end of `initial` has nothing to be compared with
  // and is listed.
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (i < initial.size() && actual[i].value == initial[i].value) continue;
    std::string text = FieldText(actual[i].value);
    if (actual[i].name == "fileFormat") {
      // get_if gives null when the field holds another type, so the explanation is added only to a
      // 32-bit integer.
      const auto* format = std::get_if<std::int32_t>(&actual[i].value);
      if (format != nullptr && *format == 0) text += " (ASCII)";
      if (format != nullptr && *format == 1) text += " (binary)";
    }
    // The pair owns its strings, because callers pass field lists that are temporaries and end
    // with the call.
    shown.emplace_back(std::string(actual[i].name), std::move(text));
  }
}

void AppendFields(std::string& out, const ShownFields& shown) {
  if (shown.empty()) {
    out += "    (every field as initialised)\n";
    return;
  }
  // Values start two blanks after the longest name: if that has 10 characters, a name of 4 is
  // followed by 8 blanks.
  std::size_t width = 0;
  for (const auto& [name, text] : shown) width = std::max(width, name.size());
  for (const auto& [name, text] : shown) {
    out += "    ";
    out += name;
    out.append(width - name.size() + 2, ' ');
    out += text;
    out += '\n';
  }
}

// Goes through FieldText so that numbers in tables are written like those in the header fields.
std::string Number(float value) {
  return FieldText(value);
}

// A table column of the cells of one column metadata array.
Table::Column ColumnOf(const ColumnArray& array) {
  Table::Column column{std::string(array.name), false, {}};
  if (const auto* reals = std::get_if<std::vector<float>>(&array.cells)) {
    column.numeric = true;
    for (const float value : *reals) column.cells.push_back(Number(value));
  } else {
    // Relies on text being the only other kind of cells; std::get would throw
    // std::bad_variant_access for a third one.
    column.cells = std::get<std::vector<std::string>>(array.cells);
  }
  return column;
}

std::size_t CellCount(const ColumnCells& cells) {
  return std::visit([](const auto& values) { return values.size(); }, cells);
}

// The column metadata as a table with a row per column; nothing when the header had
// no column lines.
void AppendColumns(std::string& out, const EF_Module::TB0ColumnMetaData& columns) {
  const std::vector<ColumnArray> arrays = ColumnArrays(columns);
  // The longest array sets the number of rows, as the arrays may differ in length.
  std::size_t rows = 0;
  for (const ColumnArray& array : arrays) rows = std::max(rows, CellCount(array.cells));
  if (rows == 0 && columns.colCount == 0) return;
  out += "  columns: colCount " + std::to_string(columns.colCount) + '\n';
  // A column count without any metadata cells still gets its line, but no table.
  if (rows == 0) return;
  Table table;
  Table::Column number{"#", true, {}};
  for (std::size_t i = 1; i <= rows; ++i) number.cells.push_back(std::to_string(i));
  table.Add(std::move(number));
  for (const ColumnArray& array : arrays) {
    // Arrays without cells are left out altogether instead of showing as a heading over blanks.
    if (CellCount(array.cells) > 0) table.Add(ColumnOf(array));
  }
  table.AppendTo(out, "    ");
}

// The statistics of the values of each column, once the data part was read.
void AppendColumnValues(std::string& out, const Tb0Contents& contents) {
  if (!contents.data_read || contents.values.empty()) return;
  out += "  values (minimum, maximum and mean of the values that are not markers):\n";
  Table table;
  Table::Column number{"#", true, {}}, count{"count", true, {}}, markers{"markers", true, {}};
  Table::Column minimum{"minimum", true, {}}, maximum{"maximum", true, {}};
  Table::Column mean{"mean", true, {}};
  for (std::size_t c = 0; c < contents.values.size(); ++c) {
    const ColumnSummary& column = contents.values[c];
    // `count` includes the markers, so with count 10 and markers 10 no value is left and the three
    // statistics print as "-"; with 3 markers they describe 7 values.
    const bool any = column.count > column.markers;
    number.cells.push_back(std::to_string(c + 1));
    count.cells.push_back(std::to_string(column.count));
    markers.cells.push_back(std::to_string(column.markers));
    minimum.cells.push_back(any ? Number(column.minimum) : "-");
    maximum.cells.push_back(any ? Number(column.maximum) : "-");
    mean.cells.push_back(any ? Number(column.mean) : "-");
  }
  // Pointers, because the elements of an initializer list are const and could not be moved from.
  // The order here is the order of the printed columns.
  for (Table::Column* column : {&number, &count, &markers, &minimum, &maximum, &mean}) {
    table.Add(std::move(*column));
  }
  table.AppendTo(out, "    ");
}

void AppendAttributes(std::string& out, const R2cContents& contents) {
  const EF_Module::EnSimParam& ensim = contents.header.ensim;
  const std::size_t count = EF_Module::AttributesInUse(ensim);
  if (ensim.attCount == 0) return;
  out += "  attributes: attCount " + std::to_string(ensim.attCount);
  out += contents.grids_loaded ? "\n" : " (grids not loaded)\n";
  // attCount can be non-zero while no attribute is in use; the line above is then all that is
  // printed.
  if (count == 0) return;
  Table table;
  Table::Column number{"#", true, {}}, index{"index", true, {}}, name{"name", false, {}};
  Table::Column size{"size", true, {}}, minimum{"minimum", true, {}};
  Table::Column maximum{"maximum", true, {}}, mean{"mean", true, {}};
  for (std::size_t i = 0; i < count; ++i) {
    number.cells.push_back(std::to_string(i + 1));
    index.cells.push_back(std::to_string(ensim.attList[i].index));
    name.cells.emplace_back(ensim.attList[i].name.trimmed());
    // With fewer grids than attributes, cells are missing only at the end of the grid columns, so
    // the rows still line up and Table fills in the blanks.
    if (contents.grids_loaded && i < contents.grids.size()) {
      const GridSummary& grid = contents.grids[i];
      const bool any = grid.size > 0;
      size.cells.push_back(std::to_string(grid.size));
      minimum.cells.push_back(any ? Number(grid.minimum) : "-");
      maximum.cells.push_back(any ? Number(grid.maximum) : "-");
      mean.cells.push_back(any ? Number(grid.mean) : "-");
    }
  }
  for (Table::Column* column : {&number, &index, &name}) table.Add(std::move(*column));
  // Without loaded grids these four columns have no cells, and adding them would print bare
  // headings.
  if (contents.grids_loaded) {
    for (Table::Column* column : {&size, &minimum, &maximum, &mean}) table.Add(std::move(*column));
  }
  table.AppendTo(out, "    ");
}

void AppendDataLines(std::string& out, const FileReport& report) {
  if (!report.data_lines) return;
  out += "  data lines: " + std::to_string(*report.data_lines);
  // The header position is only a remark on the data line count, so it is not printed without one.
  if (report.end_header_line) {
    out += " (after :endHeader on line " + std::to_string(*report.end_header_line) + ")";
  }
  out += '\n';
}

// "line 12: text", with the further lines of a text of several lines aligned under it.
void AppendNumbered(std::string& out, std::optional<int> line, std::string_view text) {
  std::string prefix = "    ";
  if (line) prefix += "line " + std::to_string(*line) + ": ";
  const std::string continuation(prefix.size(), ' ');
  // `at` is 0 only in the first round, which therefore gets the prefix. A text that ends in a
  // newline leads to a last round with `at` equal to its size, which substr accepts, and so to an
  // extra empty line.
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    std::string printed =
        (at == 0 ? prefix : continuation) + std::string(text.substr(at, end - at));
    out.append(printed.substr(0, printed.find_last_not_of(' ') + 1));
    out += '\n';
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
}

// The EnSim and coordinate-system fields of an r2c or tb0 header that differ from those
// of a freshly initialised one.
template <class Header>
void AddCommonFields(ShownFields& shown, const Header& header, const Header& initial,
                     bool file_format_known) {
  // Works for any header type with members `ensim` and `coordSys`. Fields are added to `shown` in
  // the order of the calls, so these precede the ones specific to the format.
  AddSetFields(shown, EnSimFields(header.ensim, file_format_known),
               EnSimFields(initial.ensim, false));
  AddSetFields(shown, CoordSysFields(header.coordSys), CoordSysFields(initial.coordSys));
}

void AppendLines(std::string& out, std::string_view heading,
                 const std::vector<NumberedLine>& lines) {
  // Returning here keeps a heading from standing over an empty list.
  if (lines.empty()) return;
  out += "  " + std::string(heading) + ":\n";
  for (const NumberedLine& line : lines) AppendNumbered(out, line.number, line.text);
}

}  // namespace

std::string TextReport(const FileReport& report) {
  // No contents means that no part of the report applies, not even the line with the path and
  // kind.
  if (std::holds_alternative<std::monostate>(report.contents)) return std::string();
  std::string out = report.path + ": " + std::string(KindName(report.kind)) + " file\n";

  out += "  header:\n";
  ShownFields shown;
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) {
    // The baseline is made by the library's own initialisation, so the report follows it if those
    // defaults change.
    EF_Module::TB0Param initial;
    EF_Module::InitTB0Param(initial);
    AddCommonFields(shown, tb0->header, initial, report.file_format_known);
    AddSetFields(shown, Tb0Fields(tb0->header), Tb0Fields(initial));
    AppendFields(out, shown);
    AppendColumns(out, tb0->columns);
  } else if (const auto* r2c = std::get_if<R2cContents>(&report.contents)) {
    EF_Module::R2CParam initial;
    EF_Module::InitR2CParam(initial);
    AddCommonFields(shown, r2c->header, initial, report.file_format_known);
    AddSetFields(shown, R2cFields(r2c->header), R2cFields(initial));
    AppendFields(out, shown);
    AppendAttributes(out, *r2c);
  } else if (const auto* event = std::get_if<EventContents>(&report.contents)) {
    EF_Module::EventParam initial;
    EF_Module::InitEventParam(initial);
    AddSetFields(shown, EventFields(event->header), EventFields(initial));
    // The file names are compared with blank rather than with the initial record. Slots are
    // numbered from 1 and keep their own number: if the first and third are filled, the report
    // lists "fileNames 1" and "fileNames 3".
    for (std::size_t slot = 0; slot < event->header.fileNames.size(); ++slot) {
      const std::string_view name = event->header.fileNames[slot].trimmed();
      if (!name.empty()) {
        shown.emplace_back("fileNames " + std::to_string(slot + 1), std::string(name));
      }
    }
    AppendFields(out, shown);
  }
  AppendDataLines(out, report);
  // Tested again here, outside the branches above, so that the statistics follow the data line
  // count.
  if (const auto* tb0 = std::get_if<Tb0Contents>(&report.contents)) AppendColumnValues(out, *tb0);

  AppendLines(out, "not recognised by any parser", report.unrecognised);
  AppendLines(out, "rejected by a parser", report.rejected);
  if (!report.messages.empty()) {
    out += "  library messages:\n";
    for (const LibraryMessage& message : report.messages) {
      AppendNumbered(out, message.line, message.text);
    }
  }
  if (!report.warnings.empty()) {
    out += "  warnings:\n";
    // Warnings carry no line number, so they are printed without the "line N" prefix.
    for (const std::string& warning : report.warnings) AppendNumbered(out, std::nullopt, warning);
  }
  if (!report.errors.empty()) {
    out += "  errors:\n";
    for (const Problem& error : report.errors) AppendNumbered(out, error.line, error.text);
  }
  return out;
}

}  // namespace ensim_info
