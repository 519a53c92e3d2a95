/*
 * Reads the data part of an r2c file, either one plain set of grids or a series of frames, and
 * writes frames back as text. The reader looks one line ahead: the constructor stops at the first
 * :Frame line or takes in all the values, NextFrame gathers the text of one frame up to the next
 * :Frame line, and Load turns the gathered text into the grids of the header record. Call
 * NextFrame before each Load in a framed file, and Load alone in an unframed one. The writers
 * append to the caller's buffer, one grid row per line, with a path of their own for three
 * decimals.
 */
#include "EF_Module/r2c_frames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <utility>

#include "EF_Module/frame.h"
#include "EF_Module/input_error.h"
#include "EF_Module/navigation.h"
#include "EF_Module/three_decimals.h"
#include "EF_ParseUtilities.h"
#include "text_format/text_lines.h"

namespace EF_Module {
namespace {

// The values of a row are written this many at a time, so that the room reserved for
// them stays small however long the row.
constexpr std::size_t kPieceValues = 4096;

enum class LineKind { kBlank, kKeyword, kValues };

// Blank lines and comments ("#" first) are passed over; a line whose first character,
// after blanks and tabs, is ":" is a keyword line.
LineKind KindOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return LineKind::kBlank;
  return line[first] == ':' ? LineKind::kKeyword : LineKind::kValues;
}

// A line number as InputError carries it (a file of more lines than an int counts gives
// the largest).
int LineOf(std::int64_t number) {
  return number > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(number);
}

// The keyword of a keyword line, lower-cased, and the rest of the line.
std::pair<std::string, std::string> SplitKeyword(const std::string& line) {
  std::string keyword;
  std::string rest;
  EF_ParseUtilities::SplitLine(line, keyword, rest);
  EF_ParseUtilities::ToLowerCase(keyword);
  return {std::move(keyword), std::move(rest)};
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text.substr(0, 80)) + (text.size() > 80 ? "...\"" : "\"");
}

std::string GridText(const R2CParam& header, std::size_t attributes) {
  return std::to_string(header.xCount) + " x " + std::to_string(header.yCount) + " cells x " +
         std::to_string(attributes) + (attributes == 1 ? " attribute" : " attributes");
}

// Appends the values of one grid in rows of `columns`, each in fixed point with `decimals`
// decimals (0 to 9) and without the sign of a value that rounds to zero, separated by one
// blank, every row ended by a line feed.
template <class Value>
void AppendGrid(std::string& out, std::span<const Value> grid, int columns, int decimals) {
  // A column count that is not positive gives one value per line and keeps the modulus below from
  // dividing by zero.
  const std::size_t row = columns > 0 ? static_cast<std::size_t>(columns) : 1;
  const int precision = decimals < 0 ? 0 : (decimals > 9 ? 9 : decimals);
  char text[400];  // the largest double has 309 digits
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const auto [end, error] = std::to_chars(text, text + sizeof text, double{grid[i]},
                                            std::chars_format::fixed, precision);
    std::string_view value(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
    // With three decimals -0.0004 is converted to "-0.000" and loses its sign here, while -0.01
    // has a digit other than 0 and stays "-0.010".
    if (value.size() > 1 && value.front() == '-' &&
        value.find_first_not_of("0.", 1) == std::string_view::npos) {
      value.remove_prefix(1);
    }
    out += value;
    // The last value ends its line even when it does not fill the row; an empty grid writes
    // nothing.
    out += (i + 1) % row == 0 || i + 1 == grid.size() ? '\n' : ' ';
  }
}

void AppendGrid(std::string& out, const std::vector<float>& grid, int columns, int decimals) {
  AppendGrid(out, std::span<const float>(grid), columns, decimals);
}
void AppendGrid(std::string& out, std::span<const double> grid, int columns, int decimals) {
  // The explicit <double> selects the template; a plain call would prefer this overload and
  // recurse without end.
  AppendGrid<double>(out, grid, columns, decimals);
}

}  // namespace

// lineNumber is the number of the next line in `file`, so line_number_ starts one below it and
// then names the line read last. The reader keeps a reference to the stream, which must outlive
// it.
R2CFrameReader::R2CFrameReader(std::istream& file, std::int64_t lineNumber)
    : file_(file), line_number_(lineNumber - 1) {
  InitFrameRecord(frame_);
  std::string line;
  while (ReadLine(line)) {
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kBlank) continue;
    if (kind == LineKind::kKeyword && SplitKeyword(line).first == ":frame") {
      framed_ = true;
      pending_ = std::move(line);
      pending_number_ = line_number_;
      return;
    }
    // One grid per attribute, from this line to the end of the file.
    values_ = line + '\n';
    // The rest bypasses ReadLine, so line_number_ stays at the first line of values.
    values_.append(std::istreambuf_iterator<char>(file_), std::istreambuf_iterator<char>());
    return;
  }
}

bool R2CFrameReader::ReadLine(std::string& line) {
  if (!text_format::ReadLine(file_, line)) return false;
  ++line_number_;
  return true;
}

// Returns false when no :Frame line is pending, which is also the case in an unframed file. The
// end of the file closes a frame just as the next :Frame line does, so :EndFrame may be absent;
// whether there are enough values is left to Load.
bool R2CFrameReader::NextFrame() {
  if (!pending_) return false;
  frame_text_ = std::move(*pending_);
  pending_.reset();
  frame_line_ = pending_number_;
  auto [keyword, rest] = SplitKeyword(frame_text_);
  InitFrameRecord(frame_);
  int result = 0;
  try {
    result = ParseFrameLine(frame_, keyword, static_cast<int>(keyword.size()), rest);
  } catch (const InputError& error) {
    // Thrown again to attach the number of the :Frame line, which the parser is not given.
    throw InputError(error.what(), LineOf(frame_line_));
  }
  if (result != 1) {
    throw InputError(
        "a :Frame line needs a frame number, a step number and a time stamp in double quotes: " +
            Quoted(frame_text_),
        LineOf(frame_line_));
  }
  ++frame_count_;

  values_.clear();
  closed_ = false;
  bool& closed = closed_;
  std::string line;
  while (ReadLine(line)) {
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kKeyword) {
      const std::string next = SplitKeyword(line).first;
      if (next == ":frame") {
        pending_ = std::move(line);
        pending_number_ = line_number_;
        break;
      }
      // Only the first :EndFrame closes the frame; a second one falls through to the error below.
      if (next == ":endframe" && !closed) {
        closed = true;
        continue;
      }
    }
    if (closed && kind == LineKind::kBlank) continue;
    if (closed || kind == LineKind::kKeyword) {
      throw InputError(
          Quoted(line) +
              (closed ? " follows :EndFrame of frame " : " stands among the values of frame ") +
              std::to_string(frame_count_),
          LineOf(line_number_));
    }
    values_ += line;
    values_ += '\n';
  }
  return true;
}

std::string R2CFrameReader::Where() const {
  // The count is the frame's place in the file, from 1, not the number its :Frame line carries.
  return framed_ ? "frame " + std::to_string(frame_count_) : std::string("the data part");
}

int R2CFrameReader::WhereLine() const {
  return framed_ ? LineOf(frame_line_) : 0;
}

// Uses up the gathered text: a second Load without a NextFrame between finds it empty and throws,
// unless the grids have no cells.
void R2CFrameReader::Load(R2CParam& header) {
  const std::size_t attributes = AttributesInUse(header.ensim);
  // Checked before the grids are allocated, so that large counts in a header cannot claim memory
  // for a short text. Grids of 3 x 2 cells for one attribute need 6 values: 11 characters have
  // room for 6 and pass, 10 have room for 5 and are refused.
  if (!GridsFitCharacters(header.xCount, header.yCount, static_cast<std::int64_t>(attributes),
                          values_.size())) {
    throw InputError(Where() + " holds " + std::to_string(values_.size()) +
                         " characters, room for at most " +
                         std::to_string(ValuesRoom(values_.size())) + " values: too few for " +
                         GridText(header, attributes),
                     WhereLine());
  }
  std::istringstream values(std::move(values_));
  values_.clear();
  LoadAttributeData(header, header.xCount, header.yCount, values);
  // A row's read that found the end of the text leaves the stream failed.
  if (values.fail()) {
    throw InputError(Where() + " ends before its grids do (" + GridText(header, attributes) + ")",
                     WhereLine());
  }
}

R2CData ReadR2CFile(std::istream& file) {
  R2CData read;
  ReadR2CHeader(file, read.file);
  R2CParam& header = read.file.header;
  if (header.ensim.attCount <= 0) {
    header.ensim.attCount = 1;
    InitAttribute(header.ensim.attList[0]);
  }
  // The end-of-file flag stays set, so the reader then finds no line and Load reports too few
  // values for any grid with cells.
  file.clear(file.rdstate() & ~std::ios::failbit);  // a header that ended with the file
  R2CFrameReader frames(file, std::int64_t{read.file.headerLines} + 1);
  if (!frames.Framed()) {
    frames.Load(header);
    return read;
  }
  const std::size_t attributes = AttributesInUse(header.ensim);
  while (frames.NextFrame()) {
    frames.Load(header);
    R2CFrame& frame = read.frames.emplace_back();
    frame.frame = frames.Frame();
    frame.line = frames.FrameLine();
    for (std::size_t a = 0; a < attributes; ++a) {
      // Framed grids end up in the frames, leaving the header's val empty; those of an unframed
      // file stay in the header, and `frames` is empty.
      frame.grids.push_back(std::move(header.ensim.attList[a].val));
      header.ensim.attList[a].val.clear();
    }
  }
  return read;
}

std::string R2CFrameLine(const FrameRecord& frame) {
  const TimeStamp& time = frame.timeStamp;
  char text[160];
  std::snprintf(text, sizeof text, ":Frame %d %d \"%04d/%02d/%02d %02d:%02d:%02d.%03d\"",
                frame.frameNumber, frame.stepNumber, time.year, time.month, time.day, time.hour,
                time.minute, time.second, time.fraction);
  return text;
}

void AppendR2CFrame(std::string& out, const R2CFrame& frame, int columns, int decimals) {
  out += R2CFrameLine(frame.frame);
  out += '\n';
  for (const std::vector<float>& grid : frame.grids) AppendGrid(out, grid, columns, decimals);
  out += ":EndFrame\n";
}

void AppendR2CFrame(std::string& out, const FrameRecord& frame, int columns,
                    std::span<const double> values, int decimals) {
  if (decimals == 3) {
    TextBuffer text;
    AppendR2CFrameStart(text, frame);
    AppendR2CCells(text, columns, 0, values);
    const std::size_t row = columns > 0 ? static_cast<std::size_t>(columns) : 1;
    if (values.size() % row != 0) {  // a shorter last row ends its line too
      // AppendR2CCells left a blank after the unfinished row; committing one character less drops
      // it. With 3 columns and 5 values the second line becomes "d e" and a line feed.
      const std::string_view written = text.view();
      text.Commit(written.data() + written.size() - 1);
      text.Append("\n");
    }
    AppendR2CFrameEnd(text);
    out += text.view();
    return;
  }
  out += R2CFrameLine(frame);
  out += '\n';
  AppendGrid(out, values, columns, decimals);
  out += ":EndFrame\n";
}

void AppendR2CFrameStart(TextBuffer& out, const FrameRecord& frame) {
  const std::string line = R2CFrameLine(frame);
  out.Append(line);
  out.Append("\n");
}

// firstCell is the index of values[0] in the frame, so a frame can be written over several calls,
// even split within a row. With 10000 columns a row goes out in pieces of 4096, 4096 and 1808
// values, the first two followed by a blank and the last by a line feed.
void AppendR2CCells(TextBuffer& out, int columns, std::size_t firstCell,
                    std::span<const double> values) {
  const std::size_t row = columns > 0 ? static_cast<std::size_t>(columns) : 1;
  std::size_t cell = firstCell;
  for (std::size_t done = 0; done < values.size();) {
    const std::size_t column = cell % row;
    const std::size_t count = std::min({kPieceValues, row - column, values.size() - done});
    char* p = out.Reserve(count * (kMaxThreeDecimalsChars + 1) + 1);
    p = AppendThreeDecimalsRow(p, values.subspan(done, count));
    *p++ = column + count < row ? ' ' : '\n';
    out.Commit(p);
    done += count;
    cell += count;
  }
}

void AppendR2CFrameEnd(TextBuffer& out) {
  out.Append(":EndFrame\n");
}

}  // namespace EF_Module
