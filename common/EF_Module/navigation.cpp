#include "EF_Module/navigation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "EF_Module/header_reader.h"
#include "EF_Module/input_error.h"
#include "EF_ParseUtilities.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"
#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace EF_Module {
namespace {

using text_format::TrimLeft;
using text_format::TrimRight;

// Name tests and yes/no words look at this many characters.
constexpr std::size_t kNameLength = 256;
// CountDataLinesAfterHeader looks at this many characters of a line.
constexpr std::size_t kDataLineLength = 256;

// Reads the next line of a data part into `line`, without its line end (LF or CR LF), as
// text_format::ReadLine does. Throws InputError for a line longer than
// text_format::kLongestDataLine, which is read no further; `where` names that line in the
// report ("line 12"), `number` is its number in the file or 0.
bool ReadLine(std::istream& file, std::string& line, const std::string& where, int number) {
  const text_format::LineRead read =
      text_format::ReadBoundedLine(file, line, text_format::kLongestDataLine);
  if (read == text_format::LineRead::kTooLong) {
    const std::string limit = std::to_string(text_format::kLongestDataLine);
    throw InputError(where + ": a data line of more than " + limit +
                         " characters: the data lines are read up to " + limit,
                     number);
  }
  return read == text_format::LineRead::kLine;
}

// The line of a data part after `read` lines of it, named for a report.
std::string DataPartLine(std::int64_t read) {
  return "line " + std::to_string(read + 1) + " after the header";
}

// The first `length` characters of `line`, tabs as blanks and leading blanks removed.
std::string Normalised(std::string_view line, std::size_t length) {
  std::string text(line.substr(0, length));
  EF_ParseUtilities::Detab(text);
  return std::string(TrimLeft(text));
}

bool NameEndsIn(std::string_view fileName, std::string_view ending) {
  std::string name(fileName.substr(0, kNameLength));
  EF_ParseUtilities::ToLowerCase(name);
  const std::string_view significant = TrimRight(name);
  return significant.size() >= ending.size() &&
         significant.substr(significant.size() - ending.size()) == ending;
}

// Throws the report that the grids of `attributes` attributes of `columns` x `rows` values
// cannot be loaded, for `reason`.
[[noreturn]] void ThrowGridTooLarge(int columns, int rows, std::size_t attributes,
                                    const std::string& reason) {
  throw InputError("grids of " + std::to_string(columns) + " columns x " + std::to_string(rows) +
                   " rows for " + std::to_string(attributes) +
                   (attributes == 1 ? " attribute" : " attributes") + ": " + reason);
}

}  // namespace

bool IsFileTypeR2C(std::string_view fileName) {
  return NameEndsIn(fileName, "r2c");
}

bool IsFileTypeTB0(std::string_view fileName) {
  return NameEndsIn(fileName, "tb0");
}

bool GetBoolean(std::string_view text) {
  if (text.empty()) return false;
  std::string first(1, text.front());
  EF_ParseUtilities::ToLowerCase(first);
  return first == "y" || first == "t";
}

void GoToStartOfData(std::istream& file) {
  HeaderReader reader(file, HeaderReader::OtherLine::kTake);
  for (HeaderLine line; reader.Next(line);) {
  }
}

int CountDataLinesAfterHeader(std::istream& file) {
  HeaderReader reader(file, HeaderReader::OtherLine::kTake);
  for (HeaderLine line; reader.Next(line);) {
  }
  int count = 0;
  std::string line;
  for (std::int64_t number = std::int64_t{reader.LinesRead()} + 1;; ++number) {
    const int at = number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
    if (!ReadLine(file, line, "line " + std::to_string(number), at)) break;
    const std::string text = Normalised(line, kDataLineLength);
    if (!TrimRight(text).empty() && text.front() != '#') ++count;
  }
  return count;
}

namespace {

// The values of one grid of `columns` x `rows` cells (0 for a count not positive); throws
// InputError for more than kMostGridValues when `attributes` grids are to be read.
std::size_t GridValues(int columns, int rows, std::size_t attributes) {
  // Two 32-bit counts multiply without overflow in 64 bits.
  const std::int64_t cells = std::int64_t{columns} * rows;
  if (cells > kMostGridValues && attributes > 0) {
    ThrowGridTooLarge(columns, rows, attributes,
                      "more than " + std::to_string(kMostGridValues) + " values per grid");
  }
  return cells > 0 ? static_cast<std::size_t>(cells) : 0;
}

}  // namespace

void LoadAttributeData(EnSimParam& header, int columns, int rows, std::istream& file) {
  using Status = text_format::FreeFormatReader::Status;
  const std::size_t attributes = AttributesInUse(header);
  const std::size_t size = GridValues(columns, rows, attributes);
  std::int64_t lines_read = 0;  // of the data part
  const auto read_line = [&file, &lines_read](std::string& line) {
    const bool read = ReadLine(file, line, DataPartLine(lines_read), 0);
    lines_read += read ? 1 : 0;
    return read;
  };
  const text_format::FreeFormatReader::LineSource next_line = read_line;

  bool file_ended = false;
  std::string first_line;
  for (std::size_t i = 0; i < attributes; ++i) {
    std::vector<float>& val = header.attList[i].val;
    try {
      val.assign(size, 0.0f);
    } catch (const std::bad_alloc&) {
      ThrowGridTooLarge(columns, rows, attributes, "there is not enough memory for them");
    }
    for (int row = 0; row < rows && !file_ended; ++row) {
      // Each row is a read of its own: it starts on a new line.
      if (!read_line(first_line)) {
        file_ended = true;
        break;
      }
      if (columns <= 0) continue;  // a read of no values still takes its line
      text_format::FreeFormatReader reader(first_line, next_line);
      const std::size_t row_start =
          static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
      for (int column = 0; column < columns; ++column) {
        const Status status = reader.ReadReal(val[row_start + static_cast<std::size_t>(column)]);
        if (status != Status::kStored && status != Status::kUnchanged) break;
      }
    }
  }
}

void LoadAttributeData(R2CParam& header, int columns, int rows, std::istream& file) {
  LoadAttributeData(header.ensim, columns, rows, file);
}

GridValueFaults LoadAttributeDataNoting(EnSimParam& header, int columns, int rows,
                                        std::istream& file, std::int64_t firstLine) {
  using Status = text_format::FreeFormatReader::Status;
  const std::size_t attributes = AttributesInUse(header);
  const std::size_t size = GridValues(columns, rows, attributes);
  GridValueFaults faults;
  std::int64_t line_number = firstLine - 1;  // of the line read last
  const text_format::FreeFormatReader::LineSource next_line = [&](std::string& line) {
    const std::int64_t number = line_number + 1;
    const int at = number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
    if (!ReadLine(file, line, "line " + std::to_string(number), at)) return false;
    line_number = number;
    return true;
  };
  std::string first_line;
  for (std::size_t i = 0; i < attributes; ++i) {
    std::vector<float>& val = header.attList[i].val;
    try {
      val.assign(size, 0.0f);
    } catch (const std::bad_alloc&) {
      ThrowGridTooLarge(columns, rows, attributes, "there is not enough memory for them");
    }
    for (int row = 0; row < rows && !faults.endedEarly; ++row) {
      if (!next_line(first_line)) {
        faults.endedEarly = true;
        break;
      }
      if (columns <= 0) continue;
      text_format::FreeFormatReader reader(first_line, next_line);
      const std::size_t row_start =
          static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
      for (int column = 0; column < columns; ++column) {
        const Status status = reader.ReadReal(val[row_start + static_cast<std::size_t>(column)]);
        if (status == Status::kBad) {
          if (faults.unread++ == 0) {
            faults.firstLine = line_number;
            faults.firstValue = text_format::Excerpt(reader.value());
          }
          continue;
        }
        if (status == Status::kEnd) faults.endedEarly = file.eof();
        if (status != Status::kStored && status != Status::kUnchanged) break;
      }
    }
  }
  if (faults.endedEarly) faults.endLine = line_number + 1;
  return faults;
}

GridValueFaults LoadAttributeDataNoting(R2CParam& header, int columns, int rows, std::istream& file,
                                        std::int64_t firstLine) {
  return LoadAttributeDataNoting(header.ensim, columns, rows, file, firstLine);
}

bool GridsFitCharacters(std::int64_t columns, std::int64_t rows, std::int64_t grids,
                        std::uintmax_t characters) {
  if (columns <= 0 || rows <= 0 || grids <= 0) return true;
  const std::uintmax_t room = ValuesRoom(characters);
  // Divided rather than multiplied, so that no count overflows.
  const auto column_count = static_cast<std::uintmax_t>(columns);
  if (static_cast<std::uintmax_t>(rows) > room / column_count) return false;
  const std::uintmax_t per_grid = column_count * static_cast<std::uintmax_t>(rows);
  return static_cast<std::uintmax_t>(grids) <= room / per_grid;
}

}  // namespace EF_Module
