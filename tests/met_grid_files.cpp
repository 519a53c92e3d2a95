/*
 * Builds the input texts of the met-grid tests, runs the program on them and turns its output back
 * into values a test can compare. The tb0 text comes from kStations and the elevation grid from a
 * TestGrid, whose numbers GridArguments also turns into options, so file and command line describe
 * the same cells. Doubles are printed with the streams' default six significant digits, so test
 * values should need no more. ReadR2c keeps numbers as words, which lets tests compare the exact
 * text written.
 */
#include "met_grid_files.h"

#include <gtest/gtest.h>
#include <netcdf.h>

#include <cstdint>
#include <sstream>

#include "EF_Module.h"

namespace met_grid_test {

namespace fs = std::filesystem;

// Relative names in `arguments` resolve in `directory`, so tests can pass plain names such as
// rain.tb0.
program_run::ProgramRun MetGrid(const std::vector<std::string>& arguments,
                                const fs::path& directory) {
  return program_run::Run(MET_GRID_PATH, arguments, {.directory = directory});
}

// Value k of each station belongs to kTimes[k], and all stations need as many values as the first,
// whose size sets the number of rows in Tb0Text. SHOAL is the centre of the last column and first
// row: -114.8 + 5.5 x 0.25 = -113.425 and 50.4 + 0.5 x 0.2 = 50.5.
const std::vector<TestStation> kStations = {
    {"RIDGE", -114.07, 51.05, 1084.0, {1.0, 0.0, -99.0, 12.5, -98.5}},
    {"HOLLOW", -113.50, 51.20, 900.0, {3.0, -999.0, -99.0, 0.2, 7.7}},
    {"FEN", -114.40, 50.70, 1400.0, {-9999.9, 0.5, -99.0, 2.25, 4.2}},
    {"RIDGE_TWO", -114.07, 51.05, 1120.0, {2.0, 6.0, -99.9, -99.8, 3.3}},
    {"SHOAL", -113.425, 50.50, 750.0, {0.4, 1.1, -99.0, 8.0, 0.0}},  // at a cell centre
};

namespace {

// The column without position.
constexpr const char* kNoPositionColumn = "NO_FILE";
// Far above the largest station value, 12.5, so it would show at once in any cell it reached.
constexpr double kNoPositionValue = 1000.0;

}  // namespace

std::string Tb0Text(const std::string& units) {
  std::ostringstream out;
  out << "########################################\n"
         ":FileType tb0  ASCII  EnSim 1.0\n"
         ":Name               test_series\n"
         ":Projection         LATLONG\n"
         ":StartDate          2016/02/27\n"
         ":StartTime          06:00:00.0\n"
         ":DeltaT               24\n"
         ":ColumnMetaData\n   :ColumnUnits      ";
  // One unit more than there are stations, for the column without position.
  for (std::size_t s = 0; s <= kStations.size(); ++s) out << ' ' << units;
  out << "\n   :ColumnName       ";
  for (const TestStation& station : kStations) out << ' ' << station.name;
  out << ' ' << kNoPositionColumn << "\n   :ColumnLocationX  ";
  for (const TestStation& station : kStations) out << ' ' << station.longitude;
  out << " 0.0\n   :ColumnLocationY  ";
  for (const TestStation& station : kStations) out << ' ' << station.latitude;
  out << " -89.9\n   :Elevation        ";
  for (const TestStation& station : kStations) out << ' ' << station.elevation;
  out << " 0.\n:EndColumnMetaData\n:endHeader\n";
  // kStations is stored by station but tb0 is written by step, hence the step in the outer loop.
  for (std::size_t k = 0; k < kStations.front().values.size(); ++k) {
    for (const TestStation& station : kStations) out << "  " << station.values[k];
    out << "  " << kNoPositionValue << '\n';
  }
  return out.str();
}

// Steps of 24 hours from the start in Tb0Text; 2016 is a leap year, so 29 February lies between.
const std::vector<std::string> kTimes = {"2016/02/27 06:00:00.000", "2016/02/28 06:00:00.000",
                                         "2016/02/29 06:00:00.000", "2016/03/01 06:00:00.000",
                                         "2016/03/02 06:00:00.000"};

std::vector<std::string> GridArguments(const TestGrid& grid) {
  // Gives -114.8 as "-114.8", where std::to_string would write "-114.800000".
  auto text = [](double value) {
    std::ostringstream out;
    out << value;
    return out.str();
  };
  return {"--origin", text(grid.x_origin),          text(grid.y_origin),
          "--delta",  text(grid.x_delta),           text(grid.y_delta),
          "--count",  std::to_string(grid.x_count), std::to_string(grid.y_count)};
}

// `elevations` needs at least x_count * y_count values; the index is not checked.
std::string ElevationR2c(const TestGrid& grid, const std::vector<double>& elevations) {
  std::ostringstream out;
  out << ":FileType r2c  ASCII  EnSim 1.0\n:Projection LATLONG\n:Ellipsoid WGS84\n"
      << ":xOrigin " << grid.x_origin << "\n:yOrigin " << grid.y_origin
      << "\n:AttributeName 1 Slope\n:AttributeName 2 Elevation\n"
      << ":xCount " << grid.x_count << "\n:yCount " << grid.y_count << "\n:xDelta " << grid.x_delta
      << "\n:yDelta " << grid.y_delta << "\n:EndHeader\n";
  // All rows of attribute 1 come before those of attribute 2, in the order of the :AttributeName
  // lines.
  for (int j = 0; j < grid.y_count; ++j) {  // the slopes
    for (int i = 0; i < grid.x_count; ++i) out << " 0.01";
    out << '\n';
  }
  for (int j = 0; j < grid.y_count; ++j) {
    // On a grid 6 wide, column 2 of row 1 is elevations[8].
    for (int i = 0; i < grid.x_count; ++i) out << ' ' << elevations[j * grid.x_count + i];
    out << '\n';
  }
  return out.str();
}

// The tests edit this text by exact match, blanks included, so a change of padding here must be
// made in their search strings too.
const char* const kUtmGrid =
    "########################################\n"
    ":FileType r2c  ASCII  EnSim 1.0\n"
    ":Name               Test Basin\n"
    ":Projection         UTM\n"
    ":Zone               11\n"
    ":Ellipsoid          GRS80\n"
    ":xOrigin            640000.000000\n"
    ":yOrigin            5590000.000000\n"
    ":AttributeName 1 Rank\n"
    ":xCount                        5\n"
    ":yCount                        4\n"
    ":xDelta             15000.000000\n"
    ":yDelta             12000.000000\n"
    ":EndHeader\n"
    "1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 1\n";

// Reads the header up to :EndHeader by hand, then gives the same stream, now at the first frame,
// to R2CFrameReader.
R2cText ReadR2c(const fs::path& path) {
  std::istringstream in(program_run::ReadFile(path));
  R2cText r2c;
  // Counts comment and blank lines too, so that the frame reader's errors carry line numbers of
  // the whole file.
  std::int64_t header_lines = 0;
  for (std::string line; std::getline(in, line);) {
    ++header_lines;
    if (line.empty() || line[0] != ':') continue;
    const std::size_t blank = line.find(' ');
    // For a keyword alone on its line both searches give npos, and it is stored with an empty
    // value. A repeated keyword such as :AttributeName keeps its last line.
    const std::size_t value = line.find_first_not_of(' ', blank);
    r2c.header[line.substr(0, blank)] = value == std::string::npos ? "" : line.substr(value);
    if (line == ":EndHeader") break;
  }
  try {
    EF_Module::R2CFrameReader frames(in, header_lines + 1);
    while (frames.NextFrame()) {
      R2cFrame& frame = r2c.frames.emplace_back();
      frame.line = frames.FrameText();
      EXPECT_TRUE(frames.Closed()) << frame.line;
      std::istringstream rows(frames.ValuesText());
      for (std::string line; std::getline(rows, line);) {
        std::vector<std::string>& row = frame.rows.emplace_back();
        std::istringstream words(line);
        for (std::string word; words >> word;) row.push_back(word);
      }
    }
  } catch (const EF_Module::InputError& error) {
    // Frames read before the error are still returned, so the caller's own checks run as well.
    ADD_FAILURE() << path << " line " << error.line() << ": " << error.what();
  }
  return r2c;
}

std::string TextAttribute(int file, int variable, const char* name) {
  std::size_t length = 0;
  if (nc_inq_attlen(file, variable, name, &length) != NC_NOERR) return "<none>";
  // nc_get_att_text adds no terminating zero, so the string is sized to the attribute's length
  // beforehand.
  std::string text(length, '\0');
  nc_get_att_text(file, variable, name, text.data());
  return text;
}

double DoubleAttribute(int file, int variable, const char* name) {
  double value = 0.0;
  // The failure does not stop the test; the caller then goes on with 0.0.
  EXPECT_EQ(nc_get_att_double(file, variable, name, &value), NC_NOERR) << name;
  return value;
}

}  // namespace met_grid_test
