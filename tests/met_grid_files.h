// The made-up files of the met-grid tests: five stations with five daily steps as tb0
// text, the LATLONG test grid and its command line, an elevation grid and a UTM grid as
// r2c text; the program run in a folder, an r2c file read back as text and the
// attributes of a NetCDF file read back.
#ifndef TARNVALE_TESTS_MET_GRID_FILES_H_
#define TARNVALE_TESTS_MET_GRID_FILES_H_

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "program_run.h"

namespace met_grid_test {

// The gridding's settings as a test computes with them: --power, --neighbours, --radius,
// --lapse-rate.
struct Settings {
  double power = 2.0;
  std::size_t neighbours = 8;
  std::optional<double> radius;
  std::optional<double> lapse_rate;
};

// The text of the attribute `name` of `variable` (NC_GLOBAL: the file's own) of the open
// NetCDF `file`; "<none>" when it has none.
std::string TextAttribute(int file, int variable, const char* name);

// The value of the numeric attribute `name` of `variable` of the open NetCDF `file`, as
// a double; fails the test when it has none.
double DoubleAttribute(int file, int variable, const char* name);

// Runs met-grid with `arguments` in `directory`.
program_run::ProgramRun MetGrid(const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory);

// A station of the made-up files: its place, its elevation and its value at each step.
struct TestStation {
  const char* name;
  double longitude;
  double latitude;
  double elevation;
  std::vector<double> values;
};

// Five daily steps. RIDGE_TWO stands where RIDGE stands and SHOAL at a cell centre of the
// test grid (the 0.1 km minimum); step 3 has no value anywhere; the markers -999.0,
// -9999.9 and -99.9 are left out like -99.0; -98.5 counts.
extern const std::vector<TestStation> kStations;

// The tb0 text of kStations in `units`, with a sixth column without position (latitude
// -89.9, as the converter writes one) whose large values must change nothing.
std::string Tb0Text(const std::string& units);

// The frames' times: 06:00 on 27, 28, 29 February, 1 and 2 March 2016.
extern const std::vector<std::string> kTimes;

// The LATLONG test grid: 6 x 5 cells of 0.25 x 0.2 degrees from 114.8 W, 50.4 N.
struct TestGrid {
  double x_origin = -114.8;
  double y_origin = 50.4;
  double x_delta = 0.25;
  double y_delta = 0.2;
  int x_count = 6;
  int y_count = 5;
};

// --origin X Y --delta DX DY --count NX NY for `grid`.
std::vector<std::string> GridArguments(const TestGrid& grid);

// An elevation grid on `grid` as r2c text: a first attribute Slope, then Elevation with
// `elevations` (metres, row by row from the south).
std::string ElevationR2c(const TestGrid& grid, const std::vector<double>& elevations);

// A UTM grid as r2c text: zone 11, GRS80, 5 x 4 cells of 15 x 12 km from 640000 E,
// 5590000 N; the lines of :xCount, :yCount, :xDelta are 10, 11 and 12.
extern const char* const kUtmGrid;

// An r2c file as text: the header's keyword lines and the frames.
struct R2cFrame {
  std::string line;  // the ":Frame" line
  std::vector<std::vector<std::string>> rows;

  bool operator==(const R2cFrame&) const = default;
};
struct R2cText {
  std::map<std::string, std::string> header;  // keyword as written -> the rest of the line
  std::vector<R2cFrame> frames;
};

R2cText ReadR2c(const std::filesystem::path& path);

}  // namespace met_grid_test

#endif  // TARNVALE_TESTS_MET_GRID_FILES_H_
