/*
 * Builds the text of an r2c file: the header as one string put together line by line, the frames
 * appended to the caller's buffer through the library's r2c frame writer. A frame is its start,
 * its cells in one or more runs and its end, in that order; AppendFrame does all three for a whole
 * grid. Nothing is kept between calls, so a caller that writes a frame in parts must keep their
 * order itself.
 */
#include "r2c_text.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "creation_date.h"

namespace met_grid {
namespace {

// Keywords are padded to this width, as in the tb0 files of the converter.
constexpr std::size_t kKeywordWidth = 24;

void Line(std::string& out, std::string_view keyword, std::string_view value) {
  out += keyword;
  // ":Name" gets 19 blanks; a keyword of 24 characters or more still gets one, so that it cannot
  // run into its value.
  out.append(keyword.size() < kKeywordWidth ? kKeywordWidth - keyword.size() : 1, ' ');
  out += value;
  out += '\n';
}

// A number of the header in its shortest exact fixed-point form, with ".0" added to a
// whole number ("-114.5", "0.25", "5000000.0").
std::string HeaderNumber(double value) {
  // Room for the longest fixed-point form of a double (309 digits before the point).
  char text[400];
  std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (written.ec != std::errc()) written = std::to_chars(text, text + sizeof text, value);
  std::string number(text, written.ptr);
  // A text with an exponent can come only from the second conversion and is left alone, as ".0"
  // after an exponent would not be a number.
  if (number.find_first_of(".e") == std::string::npos) number += ".0";
  return number;
}

}  // namespace

std::string R2cHeader(const Grid& grid, const Quantity& quantity, std::string_view name,
                      const std::tm& created) {
  std::string out;
  out += "########################################\n";
  out += ":FileType r2c  ASCII  EnSim 1.0\n";
  out += "#\n";
  Line(out, ":DataType", "2D Rect Cell");
  out += "#\n";
  Line(out, ":Application", "EnSimHydrologic");
  Line(out, ":WrittenBy", "met-grid");
  Line(out, ":CreationDate", creation_date::Text(created));
  out += "#\n";
  out += "#---------------------------------------\n";
  out += "#\n";
  Line(out, ":Name", name);
  out += "#\n";
  Line(out, ":Projection", ProjectionName(grid.projection));
  Line(out, ":Ellipsoid", grid.ellipsoid);
  if (grid.projection == Projection::kUtm) Line(out, ":Zone", std::to_string(grid.zone));
  out += "#\n";
  Line(out, ":xOrigin", HeaderNumber(grid.x_origin));
  Line(out, ":yOrigin", HeaderNumber(grid.y_origin));
  out += "#\n";
  // Not padded by Line: the attribute's number, 1, stands between the keyword and the value.
  out += ":AttributeName 1 " + quantity.attribute + "\n";
  Line(out, ":AttributeUnits", quantity.units);
  out += "#\n";
  Line(out, ":xCount", std::to_string(grid.x_count));
  Line(out, ":yCount", std::to_string(grid.y_count));
  Line(out, ":xDelta", HeaderNumber(grid.x_delta));
  Line(out, ":yDelta", HeaderNumber(grid.y_delta));
  out += "#\n";
  out += ":EndHeader\n";
  return out;
}

std::string FrameTime(const EF_Module::TimeStamp& time) {
  // The widths in the format are minimums. Six ints of up to 11 characters, the separators, ".000"
  // and the closing null take at most 76 characters, so they fit.
  char text[96];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.000", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

void AppendFrameStart(TextBuffer& out, std::size_t number, const EF_Module::TimeStamp& time) {
  EF_Module::FrameRecord frame;
  EF_Module::InitFrameRecord(frame);
  frame.frameNumber = static_cast<int>(number);
  frame.stepNumber = frame.frameNumber;
  frame.timeStamp = time;
  frame.timeStamp.fraction = 0;
  EF_Module::AppendR2CFrameStart(out, frame);
}

void AppendCells(TextBuffer& out, const Grid& grid, std::size_t first_cell,
                 std::span<const double> values) {
  // The width of the grid tells where rows end: with x_count 10, cell 9 ends the first row and
  // cell 10 starts the second, wherever a band begins.
  EF_Module::AppendR2CCells(out, grid.x_count, first_cell, values);
}

void AppendFrameEnd(TextBuffer& out) {
  EF_Module::AppendR2CFrameEnd(out);
}

void AppendFrame(TextBuffer& out, std::size_t number, const EF_Module::TimeStamp& time,
                 const Grid& grid, std::span<const double> values) {
  AppendFrameStart(out, number, time);
  // `values` must hold at least grid.Cells() values, a precondition of first(); values beyond them
  // are not written.
  AppendCells(out, grid, 0, values.first(grid.Cells()));
  AppendFrameEnd(out);
}

}  // namespace met_grid
