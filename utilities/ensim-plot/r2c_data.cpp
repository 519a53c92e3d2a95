/*
 * Turns the text after an r2c header into grids, holding the lines of one frame at a time. The
 * constructor reads as far as the first line with content: a :Frame line is kept in pending_,
 * while a data part without frames is gathered whole into values_. NextFrame starts from the kept
 * line, collects the frame's lines into values_ and keeps the next :Frame line for the call after
 * it. Load then reads the grids out of values_ and uses it up, so a framed file needs NextFrame
 * before each Load.
 */
#include "r2c_data.h"

#include <sstream>
#include <utility>

#include "plot_error.h"
#include "text_format/text_lines.h"

namespace ensim_plot {
namespace {

enum class LineKind { kBlank, kKeyword, kValues };

// Blank lines and comments ("#" first) are passed over; a line whose first character,
// after blanks and tabs, is ":" is a keyword line.
LineKind KindOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos || line[first] == '#') return LineKind::kBlank;
  return line[first] == ':' ? LineKind::kKeyword : LineKind::kValues;
}

// The keyword of a keyword line, lower-cased, and the rest of the line.
std::pair<std::string, std::string> SplitKeyword(const std::string& line) {
  std::string keyword;
  std::string rest;
  EF_ParseUtilities::SplitLine(line, keyword, rest);
  EF_ParseUtilities::ToLowerCase(keyword);
  return {std::move(keyword), std::move(rest)};
}

// Cuts the text so that a long data line cannot swamp a message: 80 characters are quoted whole,
// 81 become the first 80 and three dots.
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text.substr(0, 80)) + (text.size() > 80 ? "...\"" : "\"");
}

std::string GridText(const EF_Module::R2CParam& header, std::size_t attributes) {
  return std::to_string(header.xCount) + " x " + std::to_string(header.yCount) + " cells x " +
         std::to_string(attributes) + (attributes == 1 ? " attribute" : " attributes");
}

}  // namespace

// line_number_ starts one short because ReadLine counts a line before handing it over: given 41 it
// holds 40, and the first line read becomes 41.
R2cData::R2cData(std::istream& file, std::string path, std::int64_t line_number)
    : file_(file), path_(std::move(path)), line_number_(line_number - 1) {
  EF_Module::InitFrameRecord(frame_);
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
    do {
      values_ += line;
      values_ += '\n';
    } while (ReadLine(line));
    return;
  }
}

bool R2cData::ReadLine(std::string& line) {
  const text_format::LineRead read =
      text_format::ReadBoundedLine(file_, line, text_format::kLongestDataLine);
  if (read == text_format::LineRead::kEnd) return false;
  // Counted before the length is checked, so that the error names the long line itself.
  ++line_number_;
  if (read == text_format::LineRead::kTooLong) {
    throw ErrorAtLine(path_, line_number_,
                      "a data line of more than " + std::to_string(text_format::kLongestDataLine) +
                          " characters");
  }
  return true;
}

bool R2cData::NextFrame() {
  if (!pending_) return false;
  const std::string frame_line = std::move(*pending_);
  // Moving the text out leaves the optional engaged; without the reset the last frame would seem
  // to be followed by another.
  pending_.reset();
  frame_line_ = pending_number_;
  auto [keyword, rest] = SplitKeyword(frame_line);
  // Clears what the frame before left, so that it cannot pass for part of this one.
  EF_Module::InitFrameRecord(frame_);
  int result = 0;
  try {
    result = EF_Module::ParseFrameLine(frame_, keyword, static_cast<int>(keyword.size()), rest);
  } catch (const EF_Module::InputError& error) {
    throw ErrorAtLine(path_, frame_line_, error.what());
  }
  if (result != 1) {
    throw ErrorAtLine(path_, frame_line_,
                      "a :Frame line needs a frame number, a step number and a time stamp in "
                      "double quotes: " +
                          Quoted(frame_line));
  }
  // Counted once the line has parsed, so that errors among the values and Where name this frame's
  // number.
  ++frame_count_;

  values_.clear();
  bool closed = false;  // by ":EndFrame"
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
      // A second :EndFrame fails this test and is refused below as a line that follows the first.
      if (next == ":endframe" && !closed) {
        closed = true;
        continue;
      }
    }
    // After :EndFrame blank lines and comments are dropped; before it they go into values_ with
    // the rest.
    if (closed && kind == LineKind::kBlank) continue;
    if (closed || kind == LineKind::kKeyword) {
      throw ErrorAtLine(
          path_, line_number_,
          Quoted(line) +
              (closed ? " follows :EndFrame of frame " : " stands among the values of frame ") +
              std::to_string(frame_count_));
    }
    values_ += line;
    values_ += '\n';
  }
  // The end of the file closes a frame as well as :EndFrame does.
  return true;
}

std::string R2cData::Where() const {
  if (!framed_) return path_ + ": the data part";
  return path_ + " line " + std::to_string(frame_line_) + ": frame " + std::to_string(frame_count_);
}

void R2cData::Load(EF_Module::R2CParam& header) {
  const std::size_t attributes = EF_Module::AttributesInUse(header.ensim);
  if (!EF_Module::GridsFitCharacters(header.xCount, header.yCount,
                                     static_cast<std::int64_t>(attributes), values_.size())) {
    throw PlotError(Where() + " holds " + std::to_string(values_.size()) +
                    " characters, room for at most " +
                    std::to_string(EF_Module::ValuesRoom(values_.size())) +
                    " values: too few for " + GridText(header, attributes));
  }
  std::istringstream values(std::move(values_));
  // Leaves values_ empty whatever the move did with it, so a second Load without a NextFrame
  // between finds no text.
  values_.clear();
  try {
    EF_Module::LoadAttributeData(header, header.xCount, header.yCount, values);
  } catch (const EF_Module::InputError& error) {
    throw PlotError(path_ + ": " + error.what());
  }
  // A row's read that found the end of the text leaves the stream failed.
  if (values.fail()) {
    throw PlotError(Where() + " ends before its grids do (" + GridText(header, attributes) + ")");
  }
}

}  // namespace ensim_plot
