// Fuzz target: the tb0 header chain with its column metadata, read the way a program
// that reads a tb0 file does: each line split with SplitLine, the keyword lower-cased
// with ToLowerCase; the lines between ":ColumnMetaData" and ":EndColumnMetaData" offered
// to the column parser, all others to the header parser, up to ":endHeader". An input
// error ends the file, as it ends a reading program.
//
// The last byte of the input chooses the record kind (general, streamflow, reservoir,
// diversion, reservoir inflow, RAG, snow course, lake level, temperature), so that the
// extended column keywords (":coeff1" to ":coeff7", ":value1") are reached too. After
// ":endHeader" the data part is read with ReadTB0Data for the columns of the header,
// placed in time by the ":StartDate" and ":StartTime" lines (ParseTB0SeriesStart).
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

TB0Param& Common(TB0Param& header) {
  return header;
}
template <class Header>
TB0Param& Common(Header& header) {
  return header.tb0;
}

TB0ColumnMetaData& CommonColumns(TB0ColumnMetaData& columns) {
  return columns;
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

template <class Header, class Columns>
void ReadHeader(const Kind<Header, Columns>& kind, std::string_view text) {
  Header header;
  kind.init_header(header);
  Columns columns;
  kind.init_columns(columns);
  TB0Series series;
  InitTB0Series(series);
  bool in_columns = false;
  bool header_fatal = false;
  std::size_t data_start = std::string_view::npos;  // after the ":endHeader" line
  std::int64_t lines_read = 0;

  fuzz_support::ForEachLine(text, [&](std::string_view line) {
    ++lines_read;
    std::string keyword;
    std::string subString;
    if (EF_ParseUtilities::SplitLine(line, keyword, subString) == 0) return true;
    EF_ParseUtilities::ToLowerCase(keyword);
    if (keyword == ":columnmetadata") {
      in_columns = true;
      return true;
    }
    if (keyword == ":endcolumnmetadata") {
      in_columns = false;
      return true;
    }
    if (keyword == ":endheader") {
      data_start = static_cast<std::size_t>(line.data() - text.data()) + line.size() + 1;
      return false;
    }

    const int keyLen = static_cast<int>(keyword.size());
    const std::int32_t count_before = CommonColumns(columns).colCount;
    const std::int32_t attributes_before = Common(header).ensim.attCount;
    bool fatal = false;
    try {
      if (in_columns) {
        const int result = kind.parse_columns(columns, keyword, keyLen, subString);
        CheckColumnLine(result, ArrayLength(columns, keyword), keyword, CommonColumns(columns),
                        count_before);
      } else {
        int result = kind.parse_header(header, keyword, keyLen, subString);
        Check(result >= -1 && result <= 1, "a header parser returns -1, 0 or 1");
        if (result == 0) result = ParseTB0SeriesStart(series, keyword, keyLen, subString);
        Check(result >= -1 && result <= 1, "the start parser returns -1, 0 or 1");
      }
    } catch (const InputError&) {
      Check(CommonColumns(columns).colCount == count_before, "an input error leaves colCount");
      fatal = true;
    }
    // An ":AttributeName" line counts its entry once the number has read, even when its
    // name then fails.
    const std::int32_t attributes = Common(header).ensim.attCount;
    Check(attributes >= attributes_before && attributes <= attributes_before + 1 &&
              static_cast<std::size_t>(attributes) <= kAttListSize,
          "a header line adds at most one attribute, within the list");
    header_fatal = fatal;
    return !fatal;
  });
  if (header_fatal || data_start == std::string_view::npos) return;

  // The data part after the header, read for the columns of the header.
  const std::string_view data =
      data_start < text.size() ? text.substr(data_start) : std::string_view();
  std::istringstream file{std::string(data)};
  const std::int32_t columns_count = CommonColumns(columns).colCount;
  try {
    ReadTB0Data(series, columns_count, Common(header).deltaT, file, lines_read + 1);
  } catch (const InputError&) {
  }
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  switch (size == 0 ? 0 : data[size - 1] % 9) {
    case 0:
      ReadHeader(Kind<TB0Param, TB0ColumnMetaData>{InitTB0Param, ParseTB0Param,
                                                   InitTB0ColumnMetaData, ParseTB0ColumnMetaData},
                 text);
      break;
    case 1:
      ReadHeader(
          Kind<FlowParam, FlowColumnMetaData>{InitFlowParam, ParseFlowParam, InitFlowColumnMetaData,
                                              ParseFlowColumnMetaData},
          text);
      break;
    case 2:
      ReadHeader(
          Kind<ResvParam, ResvColumnMetaData>{InitResvParam, ParseResvParam, InitResvColumnMetaData,
                                              ParseResvColumnMetaData},
          text);
      break;
    case 3:
      ReadHeader(Kind<DivParam, DivColumnMetaData>{InitDivParam, ParseDivParam,
                                                   InitDivColumnMetaData, ParseDivColumnMetaData},
                 text);
      break;
    case 4:
      ReadHeader(Kind<ResvInParam, ResvInColumnMetaData>{InitResvInParam, ParseResvInParam,
                                                         InitResvInColumnMetaData,
                                                         ParseResvInColumnMetaData},
                 text);
      break;
    case 5:
      ReadHeader(Kind<RAGParam, RAGColumnMetaData>{InitRAGParam, ParseRAGParam,
                                                   InitRAGColumnMetaData, ParseRAGColumnMetaData},
                 text);
      break;
    case 6:
      ReadHeader(Kind<CourseParam, CourseColumnMetaData>{InitCourseParam, ParseCourseParam,
                                                         InitCourseColumnMetaData,
                                                         ParseCourseColumnMetaData},
                 text);
      break;
    case 7:
      ReadHeader(Kind<LVLParam, LVLColumnMetaData>{InitLVLParam, ParseLVLParam,
                                                   InitLVLColumnMetaData, ParseLVLColumnMetaData},
                 text);
      break;
    default:
      ReadHeader(Kind<Temp2Param, TB0ColumnMetaData>{InitTemp2Param, ParseTemp2Param,
                                                     InitTB0ColumnMetaData, ParseTB0ColumnMetaData},
                 text);
      break;
  }
  return 0;
}
