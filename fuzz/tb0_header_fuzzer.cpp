// Fuzz target: a tb0 file read whole with the library's ReadTB0Header and ReadTB0Data
// (header, column metadata, start of the series, data part, notes), and the tb0 record
// kinds that extend the general one with parsers of their own.
//
// The last byte of the input chooses the record kind. The general kind (and the
// temperature kind, which adds nothing to it) is read with the library's reader, whose
// notes and series are checked against the input. The others (streamflow, reservoir,
// diversion, reservoir inflow, RAG, snow course, lake level) have their header walked
// with HeaderReader as the library's reader walks one: the lines between
// ":ColumnMetaData" and ":EndColumnMetaData" offered to the kind's column parser, all
// others to its header parser, so that the extended column keywords (":coeff1" to
// ":coeff7", ":value1") are reached too; an input error ends the file. After the header
// the data part is read with ReadTB0Data for the columns of the header.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "EF_Module.h"
#include "fuzz_support.h"
#include "silent_library.h"

namespace {

using namespace EF_Module;
using fuzz_support::Check;

// The general records inside an extended kind's.
template <class Header>
TB0Param& Common(Header& header) {
  return header.tb0;
}

template <class Columns>
TB0ColumnMetaData& CommonColumns(Columns& columns) {
  return columns.tb0cmd;
}

// The length of the array that the column keyword `key` fills, if `columns` has one.
template <class Columns>
std::optional<std::size_t> ArrayLength(Columns& columns, std::string_view key) {
  const TB0ColumnMetaData& c = CommonColumns(columns);
  if (key == ":columnlocationx") return c.colLocX.size();
  if (key == ":columnlocationy") return c.colLocY.size();
  if (key == ":columnlocationx1") return c.colLocX1.size();
  if (key == ":columnlocationy1") return c.colLocY1.size();
  if (key == ":columnname") return c.colName.size();
  if (key == ":columclasscount") return c.colType.size();
  if (key == ":columnunits") return c.colUnits.size();
  if (key == ":elevation") return c.elevation.size();
  if constexpr (requires { columns.colCoeff1; }) {
    if (key == ":coeff1") return columns.colCoeff1.size();
  }
  if constexpr (requires { columns.colCoeff2; }) {
    if (key == ":coeff2") return columns.colCoeff2.size();
  }
  if constexpr (requires { columns.colCoeff3; }) {
    if (key == ":coeff3") return columns.colCoeff3.size();
  }
  if constexpr (requires { columns.colCoeff4; }) {
    if (key == ":coeff4") return columns.colCoeff4.size();
  }
  if constexpr (requires { columns.colCoeff5; }) {
    if (key == ":coeff5") return columns.colCoeff5.size();
  }
  if constexpr (requires { columns.colCoeff6; }) {
    if (key == ":coeff6") return columns.colCoeff6.size();
  }
  if constexpr (requires { columns.colCoeff7; }) {
    if (key == ":coeff7") return columns.colCoeff7.size();
  }
  if constexpr (requires { columns.colValue1; }) {
    if (key == ":value1") return columns.colValue1.size();
  }
  return std::nullopt;
}

template <class Header, class Columns>
struct Kind {
  void (*init_header)(Header&);
  int (*parse_header)(Header&, std::string_view, int, std::string&);
  void (*init_columns)(Columns&);
  int (*parse_columns)(Columns&, std::string_view, int, const std::string&);
};

void CheckColumnLine(int result, std::optional<std::size_t> length, std::string_view key,
                     const TB0ColumnMetaData& after, std::int32_t count_before) {
  Check(result >= -1 && result <= 1, "a column parser returns -1, 0 or 1");
  if (result != 1) {
    Check(after.colCount == count_before, "a line not taken leaves colCount");
    return;
  }
  Check(after.colCount > 0, "a column line taken has at least one column");
  Check(length.has_value(), "a column line taken names an array of the record");
  Check(*length == static_cast<std::size_t>(after.colCount),
        "colCount is the length of the array just created");
  if (key == ":columnunits") {
    Check(after.elevation.size() == *length, "new units give one elevation per column");
    for (float e : after.elevation) Check(e == -999.0f, "new units make elevations unknown");
  }
}

void CheckSeries(const TB0Series& series, std::int32_t columns_count) {
  Check(series.values.size() == static_cast<std::size_t>(std::max(columns_count, 0)),
        "the data reader gives one series per column");
  for (const std::vector<float>& values : series.values) {
    Check(values.size() == series.values.front().size(), "every series has every line");
  }
  Check(series.times.empty() ||
            (!series.values.empty() && series.times.size() == series.values.front().size()),
        "times are given for every line or for none");
  for (const TimeStamp& time : series.times) {
    Check(time.hour >= 0 && time.hour < 24, "the hour of a line's time is of its day");
  }
}

// Lines noted in the order of the file, each one of the lines read.
void CheckNoted(const std::vector<NumberedLine>& lines, int last) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(lines[i].number >= 1 && lines[i].number <= last, "a note's line is one read");
    Check(i == 0 || lines[i - 1].number <= lines[i].number, "notes in the order of the file");
  }
}

// The general kind, read with the library's whole-file reader.
void ReadWhole(std::string_view text) {
  std::istringstream file{std::string(text)};
  TB0File read;
  int last_line = 0;
  try {
    ReadTB0Header(file, read);
    last_line = read.headerLines;
    Check(read.headerEnd != HeaderReader::End::kNotYet, "a header read in full has ended");
  } catch (const InputError& error) {
    Check(error.line() >= 1, "an error in the header names its line");
    last_line = error.line();
  }
  for (const auto* lines : {&read.notes.unrecognised, &read.notes.rejected, &read.notes.messages}) {
    CheckNoted(*lines, last_line);
  }
  for (const HeaderLine& line : read.taken) {
    Check(line.number >= 1 && line.number <= last_line, "a line taken is one read");
  }
  if (read.headerEnd == HeaderReader::End::kNotYet) return;
  try {
    ReadTB0Data(read.series, read.columns.colCount, read.header.deltaT, file,
                std::int64_t{read.headerLines} + 1);
  } catch (const InputError& error) {
    Check(error.line() > read.headerLines, "a data error names a line after the header");
  }
  CheckSeries(read.series, read.columns.colCount);
}

// An extended kind: its header walked line by line, then the data part.
template <class Header, class Columns>
void ReadKind(const Kind<Header, Columns>& kind, std::string_view text) {
  Header header;
  kind.init_header(header);
  Columns columns;
  kind.init_columns(columns);
  TB0Series series;
  InitTB0Series(series);
  std::istringstream file{std::string(text)};
  HeaderReader reader(file);
  HeaderLine line;
  bool in_columns = false;
  for (;;) {
    try {
      if (!reader.Next(line)) break;
    } catch (const InputError& error) {
      Check(error.line() >= 1, "a header line too long names its line");
      return;
    }
    const std::string& keyword = line.keyword;
    if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
      in_columns = keyword == ":columnmetadata";
      continue;
    }
    const int keyLen = static_cast<int>(keyword.size());
    const std::int32_t count_before = CommonColumns(columns).colCount;
    const std::int32_t attributes_before = Common(header).ensim.attCount;
    try {
      if (in_columns) {
        const int result = kind.parse_columns(columns, keyword, keyLen, line.value);
        CheckColumnLine(result, ArrayLength(columns, keyword), keyword, CommonColumns(columns),
                        count_before);
      } else {
        int result = kind.parse_header(header, keyword, keyLen, line.value);
        Check(result >= -1 && result <= 1, "a header parser returns -1, 0 or 1");
        if (result == 0) result = ParseTB0SeriesStart(series, keyword, keyLen, line.value);
        Check(result >= -1 && result <= 1, "the start parser returns -1, 0 or 1");
      }
    } catch (const InputError&) {
      Check(CommonColumns(columns).colCount == count_before, "an input error leaves colCount");
      return;
    }
    // An ":AttributeName" line counts its entry once the number has read, even when its
    // name then fails.
    const std::int32_t attributes = Common(header).ensim.attCount;
    Check(attributes >= attributes_before && attributes <= attributes_before + 1 &&
              static_cast<std::size_t>(attributes) <= kAttListSize,
          "a header line adds at most one attribute, within the list");
  }

  file.clear();
  const std::int32_t columns_count = CommonColumns(columns).colCount;
  try {
    ReadTB0Data(series, columns_count, Common(header).deltaT, file,
                std::int64_t{reader.LinesRead()} + 1);
  } catch (const InputError&) {
  }
  CheckSeries(series, columns_count);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  switch (size == 0 ? 0 : data[size - 1] % 9) {
    case 1:
      ReadKind(Kind<FlowParam, FlowColumnMetaData>{InitFlowParam, ParseFlowParam,
                                                   InitFlowColumnMetaData, ParseFlowColumnMetaData},
               text);
      break;
    case 2:
      ReadKind(Kind<ResvParam, ResvColumnMetaData>{InitResvParam, ParseResvParam,
                                                   InitResvColumnMetaData, ParseResvColumnMetaData},
               text);
      break;
    case 3:
      ReadKind(Kind<DivParam, DivColumnMetaData>{InitDivParam, ParseDivParam, InitDivColumnMetaData,
                                                 ParseDivColumnMetaData},
               text);
      break;
    case 4:
      ReadKind(Kind<ResvInParam, ResvInColumnMetaData>{InitResvInParam, ParseResvInParam,
                                                       InitResvInColumnMetaData,
                                                       ParseResvInColumnMetaData},
               text);
      break;
    case 5:
      ReadKind(Kind<RAGParam, RAGColumnMetaData>{InitRAGParam, ParseRAGParam, InitRAGColumnMetaData,
                                                 ParseRAGColumnMetaData},
               text);
      break;
    case 6:
      ReadKind(Kind<CourseParam, CourseColumnMetaData>{InitCourseParam, ParseCourseParam,
                                                       InitCourseColumnMetaData,
                                                       ParseCourseColumnMetaData},
               text);
      break;
    case 7:
      ReadKind(Kind<LVLParam, LVLColumnMetaData>{InitLVLParam, ParseLVLParam, InitLVLColumnMetaData,
                                                 ParseLVLColumnMetaData},
               text);
      break;
    default:  // the general kind, and the temperature kind that adds nothing to it
      ReadWhole(text);
      break;
  }
  return 0;
}
