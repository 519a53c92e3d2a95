/*
 * Builds a tb0 file as a fixed-width text header followed by one line of values per time step.
 * WriteTb0 opens the file, writes the text from Tb0Header, formats the series rows straight into
 * the output buffer and closes the file. A Tb0File carries what differs between the files, and
 * WritePrecipitationFile is one such set of choices. Header cells and data values follow the
 * station order of the same table, so the table must not change during a call.
 */
#include "tb0_writer.h"

#include <algorithm>
#include <cstring>

#include "creation_date.h"
#include "frozen_texts.h"
#include "output_names.h"
#include "stop.h"
#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::AppendFixed;
using text_format::AppendInteger;
using text_format::AppendText;
using text_format::FreeFormatLine;

// These widths keep the columns lined up: per-station header lines start with a 20-character
// keyword and data lines with 20 blanks, then both give each station 10 characters. Changing one
// width here shifts header and data together.
constexpr int kLiteralWidth = 40;
constexpr int kPrefixWidth = 20;
constexpr int kCellWidth = 10;
constexpr std::string_view kCommentLine = "#";

// The fixed texts of every tb0 header this program writes. Both files carry the same
// data set name. The start time is "00:00:00.00" cut to its field of ten characters.
constexpr std::string_view kWrittenBy = "Quarn.exe";
constexpr std::string_view kSourceFile = "met_stations";
constexpr std::string_view kDataSetName = "daily_precip";
constexpr std::string_view kProjection = "LATLONG";
constexpr std::string_view kEllipsoid = "WGS84";
constexpr std::string_view kStartTime = "00:00:00.0";
constexpr float kUnitConversion = 1.0f;
constexpr int kLocationDecimals = 4;  // degrees of latitude and longitude

// Pads the text to 40 characters, so even a line with a lone "#" takes up the full width before
// its line feed.
void Literal(std::string& out, std::string_view text) {
  AppendText(out, text, kLiteralWidth);
  out += '\n';
}

// A keyword padded to 20 characters, then its value in a field of `width` characters.
void Keyword(std::string& out, std::string_view keyword, std::string_view value, int width) {
  AppendText(out, keyword, kPrefixWidth);
  AppendText(out, value, width);
  out += '\n';
}

// A unit or type line: the keyword, then the same cell for every station: the text
// aligned within 9 characters, then one blank.
void CellLine(std::string& out, std::string_view keyword, std::string_view text,
              Tb0Columns::Alignment alignment, int stations) {
  AppendText(out, keyword, kPrefixWidth);
  // Cutting the text to 9 characters keeps the subtraction below from wrapping around, since it is
  // done in an unsigned type.
  const std::string_view content = text.substr(0, kCellWidth - 1);
  std::string cell(kCellWidth, ' ');
  // Right-aligned "mm" starts at 10 - 1 - 2 = 7, giving seven blanks, the text and one blank.
  // Left-aligned "dC" starts at 0 and is followed by eight blanks.
  const std::size_t at =
      alignment == Tb0Columns::Alignment::kRight ? kCellWidth - 1 - content.size() : 0;
  cell.replace(at, content.size(), content);
  for (int i = 0; i < stations; ++i) out += cell;
  out += '\n';
}

}  // namespace

// The creation time is a parameter, so the clock is read by the caller and not here. With an empty
// table the per-station lines hold just their keyword.
std::string Tb0Header(const Tb0File& file, const StationTable& table, const std::tm& created) {
  std::string out;
  Literal(out, "########################################");
  Literal(out, ":FileType tb0  ASCII  EnSim 1.0");
  Literal(out, kCommentLine);
  Literal(out, "# DataType               Time Series");
  Literal(out, kCommentLine);
  Literal(out, ":Application             EnSimHydrologic");
  Literal(out, ":Version                 2.1.23");
  Keyword(out, ":WrittenBy", kWrittenBy, 40);
  AppendText(out, ":CreationDate", kPrefixWidth);
  out += creation_date::Text(created);
  out += '\n';
  Literal(out, kCommentLine);
  Literal(out, "#---------------------------------------");
  AppendText(out, ":SourceFile", kPrefixWidth);
  // The 10 blanks and the 30-character field together fill the same 40 characters that Keyword
  // gives the values of ":WrittenBy" and ":Name".
  out.append(10, ' ');
  AppendText(out, kSourceFile, 30);
  out += '\n';
  Literal(out, kCommentLine);
  Keyword(out, ":Name", kDataSetName, 40);
  Literal(out, kCommentLine);
  Keyword(out, ":Projection", kProjection, 10);
  Keyword(out, ":Ellipsoid", kEllipsoid, 10);
  Literal(out, kCommentLine);
  // Four digits of year and "/01/01" fill the ten-character field exactly, as in "1998/01/01".
  std::string start_date;
  AppendInteger(start_date, file.year, 4);
  start_date += "/01/01";
  Keyword(out, ":StartDate", start_date, 10);
  Keyword(out, ":StartTime", kStartTime, 10);
  Literal(out, kCommentLine);
  AppendText(out, ":UnitConversion", kPrefixWidth);
  AppendFixed(out, kUnitConversion, 16, 7);
  out += '\n';
  Literal(out, file.delta_t_line);
  Literal(out, kCommentLine);
  Literal(out, ":ColumnMetaData");

  const int n = table.count();
  CellLine(out, "   :ColumnUnits", file.columns.units, file.columns.alignment, n);
  CellLine(out, "   :ColumnType", file.columns.type, file.columns.alignment, n);
  AppendText(out, "   :ColumnName", kPrefixWidth);
  for (int i = 0; i < n; ++i) {
    // Nine characters of name and one blank make up the ten-character cell, so neighbouring names
    // cannot run together.
    AppendText(out, table.gname[i].view(), kCellWidth - 1);
    out += ' ';
  }
  out += '\n';
  AppendText(out, "   :ColumnLocationX", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.xsta[i], kCellWidth, kLocationDecimals);
  out += '\n';
  AppendText(out, "   :ColumnLocationY", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.ysta[i], kCellWidth, kLocationDecimals);
  out += '\n';
  AppendText(out, "   :Elevation", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.elv[i], kCellWidth, 0);
  out += '\n';
  Literal(out, ":EndColumnMetaData");
  Literal(out, ":endHeader");
  return out;
}

// An open failure stops with the message the layout supplies, while a failure found on closing
// names the file itself. The closing messages come last and so appear only after a successful
// close.
void WriteTb0(const Tb0File& layout, const area_tarnvale::SeriesArray& series,
              const StationTable& table, RunContext& run) {
  Console& console = run.console;
  files::OutputFile file;
  if (const int error = file.Open(layout.name, files::OutputFile::Mode::kReplace); error != 0) {
    console.Warning(FreeFormatLine()
                    << "Error opening " << layout.name << " on unit=" << kTb0Channel);
    console.Warning(FreeFormatLine() << "ios = " << error);
    console.WarningEmpty();
    throw Stop(layout.stop_message, files::WhyNotOpened(layout.name, error));
  }
  console.Empty();
  console.Line(FreeFormatLine() << layout.open_text << kTb0Channel << " filename=" << layout.name);

  file.Write(Tb0Header(layout, table, creation_date::LocalNow()));
  // Prefix, cells and line feed: three stations need 20 + 3 * 10 + 1 = 51 characters. The
  // reservation must cover the whole line, because the loop below writes through a bare pointer.
  const std::size_t line_length = kPrefixWidth + kCellWidth * table.count() + 1;
  for (int step = 0; step < layout.line_count; ++step) {
    // fill_n returns the position after the 20 blanks, and WriteFixed likewise returns where the
    // next value goes. Commit is then given the end of the finished line.
    char* line = std::fill_n(file.Reserve(line_length), kPrefixWidth, ' ');
    for (int i = 0; i < table.count(); ++i) {
      line = text_format::WriteFixed(line, series(step, i), kCellWidth, 2);
    }
    *line++ = '\n';
    file.Commit(line);
  }
  if (const int error = file.Close(); error != 0) {
    throw Stop("in Quarn: writing " + layout.name + " failed: " + std::strerror(error));
  }
  const FreeFormatLine closed = FreeFormatLine() << layout.close_text << kTb0Channel
                                                 << " Filename=  " << layout.name;
  run.logs.Info(closed);
  console.Line(closed);
}

void WritePrecipitationFile(const StationTable& table, std::int32_t year, int day_count,
                            RunContext& run) {
  // The values follow the member order of Tb0File. The step is 24 hours, so the line count is the
  // day count: 365 lines for 365 days.
  WriteTb0({OutputNames(year).precipitation,
            year,
            ":DeltaT               24",
            day_count,
            {"mm", "float", Tb0Columns::Alignment::kRight},
            "Opened unit",
            "Closed unit",
            frozen::kPrecipitationFileUnopenable},
           table.daily_precip, table, run);
}

}  // namespace quarn
