/*
 * Stores the values of a column metadata line in a per-column array of a record, driven by tables
 * that pair a keyword with a pointer to the member it fills. ParseColumnTable does the work: it
 * finds the row, counts the words, reads that many values into a new array and puts it in the
 * record. The parsers of extended kinds try their own table first and pass lines it does not know
 * to the shared parser on header.tb0cmd. The new array is complete before the record is touched
 * and colCount is set after it, so a throw leaves both as they were.
 */
#include "EF_Module/tb0_column_metadata.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "EF_Module/input_error.h"
#include "EF_Module/keyword_table.h"
#include "EF_ParseUtilities.h"
#include "text_format/free_format_reader.h"
#include "text_format/utf8.h"

namespace EF_Module {
namespace {

using internal::Text;
using Status = text_format::FreeFormatReader::Status;

// A per-column array of `Record` that a column keyword recreates.
template <class Record>
using ColumnArray = std::variant<std::vector<float> Record::*, std::vector<Text<64>> Record::*,
                                 std::vector<Text<16>> Record::*, std::vector<Text<8>> Record::*>;

// One row of a keyword table. A pointer to member is not tied to an object, so the tables can be
// constexpr and serve every record of the type.
template <class Record>
struct ColumnKeyword {
  std::string_view keyword;
  // The alternative held here decides the element type, and through it whether values are read as
  // numbers or as texts.
  ColumnArray<Record> array;
};

// A new keyword needs just a row here while its array holds float or Text of 64, 16 or 8; another
// element type first needs an alternative in ColumnArray.
constexpr ColumnKeyword<TB0ColumnMetaData> kColumnKeywords[] = {
    {":columnlocationx", &TB0ColumnMetaData::colLocX},
    {":columnlocationy", &TB0ColumnMetaData::colLocY},
    {":columnlocationx1", &TB0ColumnMetaData::colLocX1},
    {":columnlocationy1", &TB0ColumnMetaData::colLocY1},
    {":columnname", &TB0ColumnMetaData::colName},
    {":columclasscount", &TB0ColumnMetaData::colType},
    {":columnunits", &TB0ColumnMetaData::colUnits},
    {":elevation", &TB0ColumnMetaData::elevation},
};

// Searched before the shared table, so a keyword listed in both would fill the member here and not
// reach tb0cmd.
constexpr ColumnKeyword<FlowColumnMetaData> kFlowColumnKeywords[] = {
    {":coeff1", &FlowColumnMetaData::colCoeff1}, {":coeff2", &FlowColumnMetaData::colCoeff2},
    {":coeff3", &FlowColumnMetaData::colCoeff3}, {":coeff4", &FlowColumnMetaData::colCoeff4},
    {":value1", &FlowColumnMetaData::colValue1},
};

constexpr ColumnKeyword<ResvColumnMetaData> kResvColumnKeywords[] = {
    {":coeff1", &ResvColumnMetaData::colCoeff1}, {":coeff2", &ResvColumnMetaData::colCoeff2},
    {":coeff3", &ResvColumnMetaData::colCoeff3}, {":coeff4", &ResvColumnMetaData::colCoeff4},
    {":coeff5", &ResvColumnMetaData::colCoeff5}, {":coeff6", &ResvColumnMetaData::colCoeff6},
    {":coeff7", &ResvColumnMetaData::colCoeff7},
};

constexpr ColumnKeyword<DivColumnMetaData> kDivColumnKeywords[] = {
    {":value1", &DivColumnMetaData::colValue1},
};

constexpr ColumnKeyword<ResvInColumnMetaData> kResvInColumnKeywords[] = {
    {":value1", &ResvInColumnMetaData::colValue1},
};

// Reached when the word count promised more than the reader found. For the texts "North Fork"
// Mill, with the first one quoted, there are 3 words but 2 values, so the third read hits the end
// and the report says 3 words and 2 values.
[[noreturn]] void ThrowTooFewValues(std::string_view keyword, std::string_view values, int words,
                                    std::size_t read) {
  std::string report = "\"";
  report.append(keyword).append("\" value text \"");
  report.append(text_format::Excerpt(text_format::TrimRight(values)));
  report.append("\" holds ").append(std::to_string(words)).append(" words but gives only ");
  report.append(std::to_string(read)).append(" values");
  throw InputError(report);
}

// Reads one column value into `entry`; returns its status, throwing for a real value
// that is not a number.
Status ReadColumnValue(text_format::FreeFormatReader& reader, std::string_view keyword,
                       std::size_t column, float& entry) {
  const Status status = reader.ReadReal(entry);
  // Bad numbers end here, so ReadColumnValues has no case for kBad. The column index is zero-based
  // and is reported from 1.
  if (status == Status::kBad) {
    std::string report = "\"";
    report.append(keyword).append("\" value \"").append(text_format::Excerpt(reader.value()));
    report.append("\" of column ").append(std::to_string(column + 1)).append(" is not a number");
    throw InputError(report);
  }
  return status;
}

template <std::size_t N>
Status ReadColumnValue(text_format::FreeFormatReader& reader, std::string_view /*keyword*/,
                       std::size_t /*column*/, Text<N>& entry) {
  std::string_view text;
  const Status status = reader.ReadText(text);
  // Without a stored text the entry keeps the blank it was created with. The reader hands over the
  // whole text; the cut to the element's width comes with this assignment.
  if (status == Status::kStored) entry = text;
  return status;
}

// Reads the first `count` free-format values of `values` into a new array of `count`
// entries. A slash ends the values early; running out of values throws.
template <class Element>
std::vector<Element> ReadColumnValues(std::string_view keyword, std::string_view values,
                                      int count) {
  // Value-initialised, so entries that a slash leaves unread already have their final content:
  // "1.5 2.5 / 9" counts 4 words and gives 1.5, 2.5, 0.0, 0.0.
  std::vector<Element> array(static_cast<std::size_t>(count));
  text_format::FreeFormatReader reader(values);
  for (std::size_t column = 0; column < array.size(); ++column) {
    const Status status = ReadColumnValue(reader, keyword, column, array[column]);
    if (status == Status::kSlash) break;
    // The zero-based column equals the number of values already read, which is what the report
    // needs.
    if (status == Status::kEnd) ThrowTooFewValues(keyword, values, count, column);
  }
  return array;
}

// One call of the keyword parser contract for the column keywords of `table`: returns 0
// for a keyword not in it, -1 for a value text without words, else 1 once the keyword's
// array of `record` is recreated and colCount of `counts` set.
template <class Record, std::size_t M>
int ParseColumnTable(Record& record, TB0ColumnMetaData& counts,
                     const ColumnKeyword<Record> (&table)[M], std::string_view key,
                     std::string_view subString) {
  const ColumnKeyword<Record>* entry = internal::FindKeyword(table, key);
  if (entry == nullptr) return 0;
  // Counting and reading share this cut text; if the reader saw more or less than the counter, the
  // two numbers would not belong together.
  const std::string_view values = subString.substr(0, EF_ParseUtilities::kLineWorkLength);
  // Words, not values, fix the number of columns: "1.0,2.0,3.0" without blanks is one word, so one
  // column is made and just 1.0 is kept.
  const int count = EF_ParseUtilities::CountWords(values);
  // Returns before the record is touched, and keeps a count below 1 from becoming a huge array
  // size in ReadColumnValues.
  if (count <= 0) return -1;
  // Visiting turns the row's run-time alternative into a compile-time element type, which selects
  // the ReadColumnValue overload.
  std::visit(
      [&](auto member) {
        using Array = std::remove_reference_t<decltype(record.*member)>;
        record.*member =
            ReadColumnValues<typename Array::value_type>(entry->keyword, values, count);
      },
      entry->array);
  // Arrays filled by earlier lines keep their own length, so code that indexes them by colCount
  // relies on the lines of a block having equal word counts.
  counts.colCount = count;
  return 1;
}

// The parser of an extended column kind: its own keywords, then the general ones.
template <class Record, std::size_t M>
int ParseExtendedColumns(Record& header, const ColumnKeyword<Record> (&table)[M],
                         std::string_view keyword, int keyLen, const std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  // Both 1 and -1 end the search; only 0 goes on to the shared keywords. The array belongs to the
  // extended record, while the column count is kept in its tb0cmd.
  if (const int result = ParseColumnTable(header, header.tb0cmd, table, key, subString)) {
    return result;
  }
  // Passes the keyword as it came in, because the shared parser works out the significant part
  // itself.
  return ParseTB0ColumnMetaData(header.tb0cmd, keyword, keyLen, subString);
}

}  // namespace

int ParseTB0ColumnMetaData(TB0ColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  // The shared record is both the owner of the arrays and the holder of colCount, hence header
  // twice.
  const int result = ParseColumnTable(header, header, kColumnKeywords, key, subString);
  // New units make earlier elevations void: they stay unknown until an ":Elevation" line.
  if (result == 1 && key == ":columnunits") {
    // ParseColumnTable has already set colCount, so this takes the size of the units line. An
    // elevation line that stands before the units line is lost.
    header.elevation.assign(static_cast<std::size_t>(header.colCount), -999.0f);
  }
  return result;
}

int ParseFlowColumnMetaData(FlowColumnMetaData& header, std::string_view keyword, int keyLen,
                            const std::string& subString) {
  return ParseExtendedColumns(header, kFlowColumnKeywords, keyword, keyLen, subString);
}

int ParseResvColumnMetaData(ResvColumnMetaData& header, std::string_view keyword, int keyLen,
                            const std::string& subString) {
  return ParseExtendedColumns(header, kResvColumnKeywords, keyword, keyLen, subString);
}

int ParseDivColumnMetaData(DivColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString) {
  return ParseExtendedColumns(header, kDivColumnKeywords, keyword, keyLen, subString);
}

int ParseResvInColumnMetaData(ResvInColumnMetaData& header, std::string_view keyword, int keyLen,
                              const std::string& subString) {
  return ParseExtendedColumns(header, kResvInColumnKeywords, keyword, keyLen, subString);
}

// With no table of its own, this kind goes straight to the shared parser, and its results and
// exceptions pass through as they are.
int ParseRAGColumnMetaData(RAGColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString) {
  return ParseTB0ColumnMetaData(header.tb0cmd, keyword, keyLen, subString);
}

int ParseCourseColumnMetaData(CourseColumnMetaData& header, std::string_view keyword, int keyLen,
                              const std::string& subString) {
  return ParseTB0ColumnMetaData(header.tb0cmd, keyword, keyLen, subString);
}

int ParseLVLColumnMetaData(LVLColumnMetaData& header, std::string_view keyword, int keyLen,
                           const std::string& subString) {
  return ParseTB0ColumnMetaData(header.tb0cmd, keyword, keyLen, subString);
}

}  // namespace EF_Module
