#include "tb0_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::AppendFixed;
using text_format::AppendInteger;
using text_format::AppendText;
using text_format::FreeFormatLine;

constexpr int kLiteralWidth = 40;
constexpr int kPrefixWidth = 20;
constexpr int kCellWidth = 10;
constexpr std::string_view kCommentLine = "#";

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

// A unit or type cell: the text within 9 characters, right-aligned when the station
// table holds it right-aligned, else left-aligned; then one blank.
void AppendCell(std::string& out, const area_tarnvale::ColumnText& text) {
  const std::string_view content = text_format::Trim(text.view()).substr(0, kCellWidth - 1);
  if (text[0] == ' ') out.append(kCellWidth - 1 - content.size(), ' ');
  out += content;
  if (text[0] != ' ') out.append(kCellWidth - 1 - content.size(), ' ');
  out += ' ';
}

// The creation date and time of day as yyyy-mm-dd  hh:mm.
void Clock(std::string& out, const std::tm& t) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d  %02d:%02d", t.tm_year + 1900,
                              t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
  out.append(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local;
  std::memset(&local, 0, sizeof local);
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string Tb0Header(const Tb0Layout& layout, const StationTable& table,
                      const HeaderConstants& constants, const YearState& year,
                      const std::tm& created) {
  const bool latlong = constants.projection == "LATLONG";
  const int location_decimals = latlong ? 4 : 0;
  std::string out;
  Literal(out, "########################################");
  Literal(out, ":FileType tb0  ASCII  EnSim 1.0");
  Literal(out, kCommentLine);
  Literal(out, "# DataType               Time Series");
  Literal(out, kCommentLine);
  Literal(out, ":Application             EnSimHydrologic");
  Literal(out, ":Version                 2.1.23");
  Keyword(out, ":WrittenBy", constants.program.view(), 40);
  AppendText(out, ":CreationDate", kPrefixWidth);
  Clock(out, created);
  out += '\n';
  Literal(out, kCommentLine);
  Literal(out, "#---------------------------------------");
  AppendText(out, ":SourceFile", kPrefixWidth);
  out.append(10, ' ');
  out += constants.source.view();
  out += '\n';
  Literal(out, kCommentLine);
  Keyword(out, ":Name", constants.name.view(), 40);
  Literal(out, kCommentLine);
  Keyword(out, ":Projection", constants.projection.view(), 10);
  if (latlong || constants.projection == "UTM") {
    Keyword(out, ":Ellipsoid", constants.ellipsoid.view(), 10);
    if (!latlong) Keyword(out, ":Zone", "", 10);
  }
  Literal(out, kCommentLine);
  std::string start_date;
  AppendInteger(start_date, year.year, 4);
  start_date += "/01/01";
  Keyword(out, ":StartDate", start_date, 10);
  Keyword(out, ":StartTime", constants.start_time.view(), 10);
  Literal(out, kCommentLine);
  AppendText(out, ":UnitConversion", kPrefixWidth);
  AppendFixed(out, constants.unit_conversion, 16, 7);
  out += '\n';
  Literal(out, layout.delta_t_line);
  Literal(out, kCommentLine);
  Literal(out, ":ColumnMetaData");

  const int n = table.count();
  AppendText(out, "   :ColumnUnits", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendCell(out, table.columnunits[i]);
  out += '\n';
  AppendText(out, "   :ColumnType", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendCell(out, table.columntype[i]);
  out += '\n';
  AppendText(out, "   :ColumnName", kPrefixWidth);
  for (int i = 0; i < n; ++i) {
    AppendText(out, table.gname[i].view(), kCellWidth - 1);
    out += ' ';
  }
  out += '\n';
  AppendText(out, "   :ColumnLocationX", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.xsta[i], kCellWidth, location_decimals);
  out += '\n';
  AppendText(out, "   :ColumnLocationY", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.ysta[i], kCellWidth, location_decimals);
  out += '\n';
  AppendText(out, "   :Elevation", kPrefixWidth);
  for (int i = 0; i < n; ++i) AppendFixed(out, table.elv[i], kCellWidth, 0);
  out += '\n';
  Literal(out, ":EndColumnMetaData");
  Literal(out, ":endHeader");
  return out;
}

void WriteTb0(const Tb0Layout& layout, const StationTable& table,
              const HeaderConstants& constants, const YearState& year, Console& console,
              RunLogs& logs) {
  OutputFile file;
  if (const int error = file.Open(layout.name, OutputFile::Mode::kReplace); error != 0) {
    console.Line(FreeFormatLine() << "Error opening " << layout.name << " on unit="
                                  << kTb0Channel);
    console.Line(FreeFormatLine() << "ios = " << error);
    console.Empty();
    throw Stop(layout.stop_message);
  }
  console.Empty();
  console.Line(FreeFormatLine() << layout.open_text << kTb0Channel << " filename="
                                << layout.name);

  file.Write(Tb0Header(layout, table, constants, year, LocalNow()));
  const std::size_t line_length = kPrefixWidth + kCellWidth * table.count() + 1;
  for (int step = 0; step < layout.line_count; ++step) {
    char* line = std::fill_n(file.Reserve(line_length), kPrefixWidth, ' ');
    for (int i = 0; i < table.count(); ++i) {
      line = text_format::WriteFixed(line, table.outarray(step, i), kCellWidth, 2);
    }
    *line++ = '\n';
    file.Commit(line);
  }
  if (const int error = file.Close(); error != 0) {
    throw Stop("in Quarn: writing " + layout.name + " failed: " + std::strerror(error));
  }
  const FreeFormatLine closed = FreeFormatLine() << layout.close_text << kTb0Channel
                                                 << " Filename=  " << layout.name;
  logs.Info(closed);
  console.Line(closed);
}

void WritePrecipitationFile(const StationTable& table, const HeaderConstants& constants,
                            const YearState& year, Console& console, RunLogs& logs) {
  std::string name = "../";
  AppendInteger(name, year.year, 4);
  name += "0101_rag.tb0";
  WriteTb0({name, ":DeltaT               24", year.day_count, "Opened unit", "Closed unit",
            "in write_r2c @ 450"},
           table, constants, year, console, logs);
}

}  // namespace quarn
