// End-to-end runs of the met-grid binary on small made-up tb0 files: every value of every
// frame equals an inverse-distance value computed here, independently of the program
// (haversine on a sphere of 6371.0 km for LATLONG grids, PROJ for UTM grids, weights
// 1 / max(d, 0.1 km)^P over the N nearest stations with a value within the radius, the
// lapse rate, -999.0 where no station reaches); the NetCDF read back with the NetCDF C
// library holds the r2c's values, in the chunks met-grid deflated itself (read as they are
// with the HDF5 library); the frames do not depend on the number of threads.
#include <gtest/gtest.h>
#include <hdf5.h>
#include <netcdf.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "great_circle.h"
#include "met_grid_files.h"
#include "options.h"
#include "program_run.h"
#include "run.h"
#include "value_chunks.h"

namespace met_grid_test {
namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ScratchDir;

using great_circle::Haversine;

// The value of one cell at step k: the N nearest stations with a value (above -99.0)
// within the radius, nearest first and equal distances in column order; -999.0 without.
double Expected(const std::vector<double>& distances, std::size_t k, const Settings& settings,
                double cell_elevation) {
  // Collects the stations that may count at this step. A value of -99.0 or less is missing, and a
  // station exactly at the radius is within it. Selection happens per step, so a station without a
  // value gives its place among the nearest to one farther off.
  std::vector<std::size_t> order;
  for (std::size_t s = 0; s < kStations.size(); ++s) {
    if (kStations[s].values[k] > -99.0 && (!settings.radius || distances[s] <= *settings.radius)) {
      order.push_back(s);
    }
  }
  // The sort must be stable: stations at equal distances then stay in column order, which decides
  // which of them is kept when the next line cuts the list.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });
  // Cut only after sorting, so that the farthest go. With fewer stations than `neighbours` the
  // list stays whole; resizing it unconditionally would add entries of index 0.
  if (order.size() > settings.neighbours) order.resize(settings.neighbours);
  // Without a station both sums would be zero and the division below would give NaN. Returning
  // here also keeps the lapse rate from changing the -999.0.
  if (order.empty()) return -999.0;
  double weighted = 0.0;
  double weights = 0.0;
  for (std::size_t s : order) {
    // The floor of 0.1 km keeps the weight finite for a station on the cell's centre. With power
    // 2, a station 0.05 km away weighs 1 / 0.01 = 100, and one 10 km away weighs 0.01.
    const double weight = 1.0 / std::pow(std::max(distances[s], 0.1), settings.power);
    double value = kStations[s].values[k];
    if (settings.lapse_rate) {
      // The rate is per kilometre and the elevations are in metres. At -6.5, a cell 400 m above
      // the station gets -6.5 * 400 / 1000 = -2.6 added to the station's value.
      value += *settings.lapse_rate * (cell_elevation - kStations[s].elevation) / 1000.0;
    }
    weighted += weight * value;
    weights += weight;
  }
  return weighted / weights;
}

// The distances from the centre of every cell to every station, cell by cell from the
// south-west corner, row by row.
using CellDistances = std::vector<std::vector<double>>;

// The distances by `distance(x, y, s)`, from the centre (x, y) to station s.
template <class Distance>
CellDistances DistancesFromCentres(const TestGrid& grid, const Distance& distance) {
  // The result has one entry per cell, at index j * x_count + i, and that entry has one distance
  // per station in the order of kStations. CheckFrames and Expected index it in just this way, so
  // the two loops must not be swapped.
  CellDistances cells;
  for (int j = 0; j < grid.y_count; ++j) {
    for (int i = 0; i < grid.x_count; ++i) {
      // The origin is the outer corner of the first cell, hence the half step to its centre: with
      // an origin of -114.8 and a step of 0.25 the first centre is at -114.675.
      const double x = grid.x_origin + (i + 0.5) * grid.x_delta;
      const double y = grid.y_origin + (j + 0.5) * grid.y_delta;
      std::vector<double> distances;
      for (std::size_t s = 0; s < kStations.size(); ++s) distances.push_back(distance(x, y, s));
      cells.push_back(distances);
    }
  }
  return cells;
}

// Haversine takes longitude before latitude for both points, the order in which x and y arrive
// here.
CellDistances LatLongDistances(const TestGrid& grid) {
  return DistancesFromCentres(grid, [](double x, double y, std::size_t s) {
    return Haversine(x, y, kStations[s].longitude, kStations[s].latitude);
  });
}

// Checks every value of every frame of `r2c` against Expected; returns the number of
// -999.0 values.
int CheckFrames(const R2cText& r2c, const TestGrid& grid, const CellDistances& cells,
                const Settings& settings, const std::vector<double>& cell_elevations = {}) {
  // Checks use EXPECT and ADD_FAILURE rather than ASSERT, which GoogleTest allows only in
  // functions that return void. The code must therefore guard its own indexing after a failed
  // check.
  int empty = 0;
  EXPECT_EQ(r2c.frames.size(), kTimes.size());
  // Bounded by both lengths: a file with too many or too few frames has already failed above, and
  // the frames it shares with kTimes are still compared.
  for (std::size_t k = 0; k < r2c.frames.size() && k < kTimes.size(); ++k) {
    const R2cFrame& frame = r2c.frames[k];
    const std::string number = std::to_string(k + 1);
    // Frame numbers count from 1 and are written twice, followed by the step's time in quotes.
    EXPECT_EQ(frame.line, ":Frame " + number + " " + number + " \"" + kTimes[k] + "\"");
    // A frame of the wrong height is reported and skipped, since the loops below index rows by the
    // grid's size.
    if (frame.rows.size() != static_cast<std::size_t>(grid.y_count)) {
      ADD_FAILURE() << frame.line << ": " << frame.rows.size() << " rows";
      continue;
    }
    for (int j = 0; j < grid.y_count; ++j) {
      if (frame.rows[j].size() != static_cast<std::size_t>(grid.x_count)) {
        ADD_FAILURE() << frame.line << ": " << frame.rows[j].size() << " values in a row";
        continue;
      }
      for (int i = 0; i < grid.x_count; ++i) {
        const std::size_t cell = static_cast<std::size_t>(j * grid.x_count + i);
        // Without elevations the cell's is given as 0.0. Expected reads it only when a lapse rate
        // is set, so a caller that sets one must also pass the elevations.
        const double expected = Expected(cells[cell], k, settings,
                                         cell_elevations.empty() ? 0.0 : cell_elevations[cell]);
        const std::string& written = frame.rows[j][i];
        // The text is checked before its number: only digits, a sign and a point may occur, which
        // rules out exponents as well as "nan" and "inf".
        EXPECT_EQ(written.find_first_not_of("-0123456789."), std::string::npos) << written;
        EXPECT_EQ(written.size() - written.find('.'), 4u) << written;  // three decimals
        // A small negative mean such as -0.0002 rounds to zero and must be written without its
        // sign.
        EXPECT_NE(written, "-0.000");
        // Rounding to three decimals moves a value by at most 0.0005. The extra 1e-9 allows for
        // the last bits of two separate computations.
        EXPECT_NEAR(std::stod(written), expected, 0.0005 + 1e-9)
            << frame.line << " cell " << i << "," << j;
        if (written == "-999.000") ++empty;
      }
    }
  }
  return empty;
}

// The grid's cells in a scratch folder, with the tb0 files of kStations.
class MetGridRun : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each starts with these two files in a folder
  // of its own. They hold the same numbers and differ in unit: "mm" makes an amount, "dC" a
  // temperature.
  MetGridRun() {
    rain_ = dir_.Write("rain.tb0", Tb0Text("mm"));
    temperature_ = dir_.Write("temperature.tb0", Tb0Text("dC"));
  }
  ScratchDir dir_;
  fs::path rain_;
  fs::path temperature_;
};

// Varies one choice at a time over the same grid and data, and hands CheckFrames the settings that
// the options should lead to. The empty option list thus also pins the program's defaults, power 2
// and 8 neighbours, to those settings.
TEST_F(MetGridRun, LatLongValuesAreTheInverseDistanceMeansOfTheNearestStations) {
  const TestGrid grid;
  struct Case {
    std::vector<std::string> options;
    Settings settings;
    int empty;  // -999.0 values: step 3 everywhere, and cells out of reach
  };
  // The third step has no value at any station, so its 30 cells are empty whatever the options: 6
  // x 5 cells out of 150 cell-steps in 5 steps.
  const Case cases[] = {
      {{}, {2.0, 8, std::nullopt, std::nullopt}, 30},
      {{"--power", "1", "--neighbours", "2"}, {1.0, 2, std::nullopt, std::nullopt}, 30},
      {{"--neighbours", "1"}, {2.0, 1, std::nullopt, std::nullopt}, 30},
      // More than the stations: all of them.
      {{"--neighbours", "1000000"}, {2.0, 1000000, std::nullopt, std::nullopt}, 30},
      {{"--radius", "20"}, {2.0, 8, 20.0, std::nullopt}, 0},  // counted below
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"rain.tb0", "-o", "rain.r2c"};
    const std::vector<std::string> geometry = GridArguments(grid);
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProgramRun run = MetGrid(arguments, dir_.path());
    SCOPED_TRACE(testing::PrintToString(c.options));
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared as a whole, so standard output holds this one line and nothing else; notes go to
    // standard error.
    EXPECT_EQ(run.out, "met-grid: wrote rain.r2c: 5 frames of 6 x 5 cells from 5 stations\n");
    EXPECT_NE(run.err.find("met-grid: rain.tb0: column 6 (NO_FILE) left out: it has no "
                           "position (latitude -89.9)\n"),
              std::string::npos)
        << run.err;
    const R2cText r2c = ReadR2c(dir_.path() / "rain.r2c");
    // The cells are counted from the file, and that count is then looked for in the program's
    // note. With a radius this ties the note to what was really written instead of to a number
    // fixed here.
    const int empty = CheckFrames(r2c, grid, LatLongDistances(grid), c.settings);
    if (c.settings.radius) {
      // The note names the first three steps and counts the rest. All five are listed here, so at
      // least one cell lies out of reach in the steps where stations do have values.
      EXPECT_GT(empty, 30);  // cells far from every station, besides step 3
      EXPECT_NE(run.err.find("met-grid: rain.tb0: " + std::to_string(empty) +
                             " of 150 cell-steps have no station with a value within reach "
                             "and are -999.0, in 5 steps: step 1 (2016/02/27 06:00), step 2 "
                             "(2016/02/28 06:00), step 3 (2016/02/29 06:00) and 2 more\n"),
                std::string::npos)
          << run.err;
    } else {
      EXPECT_EQ(empty, c.empty);
      EXPECT_NE(run.err.find("met-grid: rain.tb0: 30 of 150 cell-steps have no station with a "
                             "value within reach and are -999.0, in 1 step: step 3 "
                             "(2016/02/29 06:00)\n"),
                std::string::npos)
          << run.err;
    }
  }
}

// Runs the same data twice, first as it is and then with two columns renamed, and compares the
// frames. The notes may differ; the numbers may not.
TEST_F(MetGridRun, ColumnsAtOnePlaceOrOfOneNameAreNotedOnceAndChangeNothing) {
  std::vector<std::string> arguments = {"rain.tb0", "-o", "rain.r2c"};
  const std::vector<std::string> geometry = GridArguments(TestGrid());
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun run = MetGrid(arguments, dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string place_note =
      "met-grid: rain.tb0: columns 1 and 4 (RIDGE, RIDGE_TWO) are at the same position "
      "(-114.07, 51.05)\n";
  const std::size_t at = run.err.find(place_note);
  ASSERT_NE(at, std::string::npos) << run.err;
  // The second search starts one character past the first hit, so it finds the note only if it was
  // printed again.
  EXPECT_EQ(run.err.find(place_note, at + 1), std::string::npos) << "noted once";
  EXPECT_EQ(run.err.find("the same name"), std::string::npos) << run.err;

  // HOLLOW and SHOAL renamed FEN: three columns of one name, the same frames.
  std::string renamed = Tb0Text("mm");
  // Only the names change, while places and values stay in their columns. Since one column is
  // called FEN already, three now share the name.
  for (const char* name : {"HOLLOW", "SHOAL"}) {
    renamed.replace(renamed.find(name), std::string(name).size(), "FEN");
  }
  dir_.Write("named.tb0", renamed);
  // Positions 0 and 2 are the input and the word after -o. The grid's options further on are
  // reused unchanged, so the two runs differ in nothing else.
  arguments[0] = "named.tb0";
  arguments[2] = "named.r2c";
  const ProgramRun named = MetGrid(arguments, dir_.path());
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_NE(named.err.find("met-grid: named.tb0: columns 2, 3 and 5 have the same name, FEN\n"),
            std::string::npos)
      << named.err;
  // Only the frames are compared, because the headers of the two files need not agree: the data
  // name comes from the tb0's file name.
  EXPECT_EQ(ReadR2c(dir_.path() / "named.r2c").frames, ReadR2c(dir_.path() / "rain.r2c").frames);
}

// One run takes two tb0 files and no -o, so each output is named after its input. The loop then
// checks that both headers share the grid but carry their own attribute and unit.
TEST_F(MetGridRun, WritesTheHeaderTheLibraryReads) {
  const ProgramRun run = MetGrid({"rain.tb0", "temperature.tb0", "--origin", "-114.8", "50.4",
                                  "--delta", "0.25", "0.2", "--count", "6", "5"},
                                 dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& [file, attribute, units] :
       {std::tuple{"rain.r2c", "Precipitation", "mm"}, {"temperature.r2c", "Temperature", "dC"}}) {
    SCOPED_TRACE(file);
    const std::string text = program_run::ReadFile(dir_.path() / file);
    // rfind with position 0 tests only the start of the text, so this asks whether the file begins
    // with these two lines.
    EXPECT_EQ(text.rfind("########################################\n"
                         ":FileType r2c  ASCII  EnSim 1.0\n",
                         0),
              0u);
    const R2cText r2c = ReadR2c(dir_.path() / file);
    const std::map<std::string, std::string> expected = {
        {":DataType", "2D Rect Cell"},
        {":Application", "EnSimHydrologic"},
        {":WrittenBy", "met-grid"},
        {":Name", std::string(file).substr(0, std::string(file).find('.'))},
        {":Projection", "LATLONG"},
        {":Ellipsoid", "WGS84"},
        {":xOrigin", "-114.8"},
        {":yOrigin", "50.4"},
        {":AttributeName", std::string("1 ") + attribute},
        {":AttributeUnits", units},
        {":xCount", "6"},
        {":yCount", "5"},
        {":xDelta", "0.25"},
        {":yDelta", "0.2"},
        {":EndHeader", ""},
    };
    // The count is asserted first, since `at` throws on a keyword that is not there.
    for (const auto& [keyword, value] : expected) {
      ASSERT_EQ(r2c.header.count(keyword), 1u) << keyword;
      EXPECT_EQ(r2c.header.at(keyword), value) << keyword;
    }
    // With the keywords above all found, the size shows that the header holds just two others. A
    // new header line must be added to the table or to this number.
    EXPECT_EQ(r2c.header.size(), expected.size() + 2);  // :FileType and :CreationDate
    EXPECT_EQ(r2c.header.count(":Zone"), 0u);
    EXPECT_EQ(r2c.frames.size(), 5u);
  }
}

// Elevations rise by 37.5 m from cell to cell, from 600 m at the south-west corner to 1687.5 m at
// the last of the 30 cells. No two cells share one, so a grid read in the wrong row order would
// give wrong temperatures.
TEST_F(MetGridRun, LapseRateBringsEachStationToTheCellsElevation) {
  const TestGrid grid;
  std::vector<double> elevations;
  for (int cell = 0; cell < grid.x_count * grid.y_count; ++cell) {
    elevations.push_back(600.0 + 37.5 * cell);
  }
  dir_.Write("dem.r2c", ElevationR2c(grid, elevations));
  // The word after the colon picks the attribute of the elevation grid by name.
  std::vector<std::string> arguments = {"temperature.tb0", "--lapse-rate", "-6.5", "--elevation",
                                        "dem.r2c:elevation"};
  const std::vector<std::string> geometry = GridArguments(grid);
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun run = MetGrid(arguments, dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const R2cText r2c = ReadR2c(dir_.path() / "temperature.r2c");
  // The settings are power, neighbours, radius and lapse rate, in that order. The elevations must
  // be in the same cell order as the distances, which ElevationR2c and LatLongDistances both get
  // from the same grid.
  CheckFrames(r2c, grid, LatLongDistances(grid), {2.0, 8, std::nullopt, -6.5}, elevations);
}

// Takes the geometry from a grid file instead of options, and checks that the output repeats its
// projection, zone and ellipsoid before it compares the values.
TEST_F(MetGridRun, UtmDistancesAreBetweenPointsProjectedIntoTheZone) {
  dir_.Write("basin.r2c", kUtmGrid);
  const ProgramRun run = MetGrid({"rain.tb0", "--grid", "basin.r2c"}, dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const R2cText r2c = ReadR2c(dir_.path() / "rain.r2c");
  EXPECT_EQ(r2c.header.at(":Projection"), "UTM");
  EXPECT_EQ(r2c.header.at(":Zone"), "11");
  EXPECT_EQ(r2c.header.at(":Ellipsoid"), "GRS80");
  EXPECT_EQ(r2c.header.at(":xOrigin"), "640000.0");
  EXPECT_EQ(r2c.header.at(":xDelta"), "15000.0");

  // The stations in zone 11 (EPSG:32611), projected here with PROJ.
  PJ_CONTEXT* context = proj_context_create();
  // EPSG:4326 has latitude first by its definition. The normalized transformation made below takes
  // longitude first and gives easting before northing, which is how the stations are passed and
  // read here.
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32611", nullptr);
  ASSERT_NE(raw, nullptr);
  PJ* projection = proj_normalize_for_visualization(context, raw);
  std::vector<PJ_COORD> places;
  for (const TestStation& station : kStations) {
    places.push_back(
        proj_trans(projection, PJ_FWD, proj_coord(station.longitude, station.latitude, 0, 0)));
  }
  // The normalized transformation is an object of its own, so both need destroying, and both
  // before their context.
  proj_destroy(projection);
  proj_destroy(raw);
  proj_context_destroy(context);

  // The same geometry as basin.r2c, written out again because the expected distances must not be
  // taken from the program's output: origin, steps, then 5 columns and 4 rows.
  const TestGrid grid{640000.0, 5590000.0, 15000.0, 12000.0, 5, 4};
  const CellDistances cells =
      DistancesFromCentres(grid, [&places](double x, double y, std::size_t s) {
        // Projected coordinates are in metres, so the straight-line distance is divided by 1000 to
        // give the kilometres that Expected works with.
        return std::hypot(places[s].xy.x - x, places[s].xy.y - y) / 1000.0;
      });
  // Default settings, since the run was given no options for the weighting.
  CheckFrames(r2c, grid, cells, {});
}

// Compares the two outputs of one run with each other. Whether the values themselves are right is
// left to the tests that use CheckFrames. One case is a LATLONG temperature and the other a UTM
// amount, so that both sets of names occur.
TEST_F(MetGridRun, NetcdfHoldsTheValuesOfTheR2c) {
  dir_.Write("basin.r2c", kUtmGrid);
  struct Case {
    std::vector<std::string> arguments;
    const char* r2c;
    const char* variable;
    const char* units;
    const char* y;
    const char* x;
  };
  std::vector<std::string> latlong = {"temperature.tb0", "-o", "t.r2c", "--netcdf", "t.nc"};
  const std::vector<std::string> geometry = GridArguments(TestGrid());
  latlong.insert(latlong.end(), geometry.begin(), geometry.end());
  const Case cases[] = {
      {latlong, "t.r2c", "tas", "degC", "lat", "lon"},
      {{"rain.tb0", "--grid", "basin.r2c", "--netcdf", "rain.nc"},
       "rain.r2c",
       "pr",
       "mm",
       "y",
       "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r2c);
    const ProgramRun run = MetGrid(c.arguments, dir_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const R2cText r2c = ReadR2c(dir_.path() / c.r2c);
    // The path is the word that follows --netcdf in the case's own arguments, so the table need
    // not repeat it.
    const fs::path nc_path =
        dir_.path() / c.arguments[std::find(c.arguments.begin(), c.arguments.end(), "--netcdf") -
                                  c.arguments.begin() + 1];
    int file = -1;
    ASSERT_EQ(nc_open(nc_path.c_str(), NC_NOWRITE, &file), NC_NOERR);
    EXPECT_EQ(TextAttribute(file, NC_GLOBAL, "Conventions"), "CF-1.8");

    int time_dim = -1, y_dim = -1, x_dim = -1, unlimited = -1;
    ASSERT_EQ(nc_inq_dimid(file, "time", &time_dim), NC_NOERR);
    ASSERT_EQ(nc_inq_dimid(file, c.y, &y_dim), NC_NOERR);
    ASSERT_EQ(nc_inq_dimid(file, c.x, &x_dim), NC_NOERR);
    // Time must be the unlimited dimension, the one along which a NetCDF file can be extended.
    nc_inq_unlimdim(file, &unlimited);
    EXPECT_EQ(unlimited, time_dim);
    std::size_t steps = 0, rows = 0, columns = 0;
    nc_inq_dimlen(file, time_dim, &steps);
    nc_inq_dimlen(file, y_dim, &rows);
    nc_inq_dimlen(file, x_dim, &columns);
    // These sizes are asserted because the loops below use them to index the r2c's rows and
    // values.
    ASSERT_EQ(steps, r2c.frames.size());
    ASSERT_EQ(rows, r2c.frames.front().rows.size());
    ASSERT_EQ(columns, r2c.frames.front().rows.front().size());

    int time_var = -1, y_var = -1, values = -1;
    ASSERT_EQ(nc_inq_varid(file, "time", &time_var), NC_NOERR);
    EXPECT_EQ(TextAttribute(file, time_var, "units"), "hours since 2016-02-27 06:00:00");
    std::vector<double> hours(steps);
    nc_get_var_double(file, time_var, hours.data());
    // Hours count from the first step, as the units above say, and the data are daily: the fifth
    // step is at 4 * 24 = 96.
    EXPECT_EQ(hours, (std::vector<double>{0, 24, 48, 72, 96}));
    ASSERT_EQ(nc_inq_varid(file, c.y, &y_var), NC_NOERR);
    std::vector<double> centres(rows);
    nc_get_var_double(file, y_var, centres.data());
    const double y0 = std::stod(r2c.header.at(":yOrigin"));
    const double dy = std::stod(r2c.header.at(":yDelta"));
    for (std::size_t j = 0; j < rows; ++j) {
      // The coordinate is the cell's centre, while the r2c's origin is its edge. For an origin of
      // 50.4 and a step of 0.2 the first centre is 50.5.
      EXPECT_DOUBLE_EQ(centres[j], y0 + (static_cast<double>(j) + 0.5) * dy);
    }

    ASSERT_EQ(nc_inq_varid(file, c.variable, &values), NC_NOERR);
    EXPECT_EQ(TextAttribute(file, values, "units"), c.units);
    int dims[3] = {};
    nc_inq_vardimid(file, values, dims);
    // The order of the dimensions is what makes the index (k * rows + j) * columns + i right
    // further down: time varies slowest and x fastest.
    EXPECT_EQ(std::vector<int>(dims, dims + 3), (std::vector<int>{time_dim, y_dim, x_dim}));
    float fill = 0.0f;
    // The fill value has to be the one the r2c writes, as an exact float, for readers to mask the
    // cells that no station reaches.
    EXPECT_EQ(nc_get_att_float(file, values, "_FillValue", &fill), NC_NOERR);
    EXPECT_EQ(fill, -999.0f);
    if (std::string(c.y) == "y") {
      EXPECT_EQ(TextAttribute(file, values, "grid_mapping"), "crs");
      int crs = -1;
      ASSERT_EQ(nc_inq_varid(file, "crs", &crs), NC_NOERR);
      EXPECT_EQ(TextAttribute(file, crs, "grid_mapping_name"), "transverse_mercator");
      double meridian = 0.0;
      nc_get_att_double(file, crs, "longitude_of_central_meridian", &meridian);
      // A UTM zone is 6 degrees wide and zone 1 is centred on -177, so zone 11 is centred on 6 *
      // 11 - 183 = -117.
      EXPECT_EQ(meridian, -117.0);
    }
    std::vector<float> grid(steps * rows * columns);
    ASSERT_EQ(nc_get_var_float(file, values, grid.data()), NC_NOERR);
    for (std::size_t k = 0; k < steps; ++k) {
      for (std::size_t j = 0; j < rows; ++j) {
        for (std::size_t i = 0; i < columns; ++i) {
          const std::string& written = r2c.frames[k].rows[j][i];
          // The comparison is exact. The NetCDF must hold the float nearest to the three decimals
          // written in the r2c, not the mean before rounding, so a value is the same number in
          // both files.
          EXPECT_EQ(grid[(k * rows + j) * columns + i], std::strtof(written.c_str(), nullptr))
              << k << " " << j << " " << i << " " << written;
        }
      }
    }
    nc_close(file);
  }
}

// nc_get_var_double reads the whole variable, so `count` must be at least its full size or the
// library writes past the buffer. On failure the test is marked as failed and zeros are returned,
// which lets the callers go on indexing.
std::vector<double> DoubleValues(int file, const char* name, std::size_t count) {
  std::vector<double> values(count);
  int variable = -1;
  if (nc_inq_varid(file, name, &variable) != NC_NOERR ||
      nc_get_var_double(file, variable, values.data()) != NC_NOERR) {
    ADD_FAILURE() << "no variable " << name;
  }
  return values;
}

// The longitude and latitude of points of UTM zone 11, by PROJ.
std::vector<PJ_COORD> Geographic(const std::vector<std::pair<double, double>>& points) {
  PJ_CONTEXT* context = proj_context_create();
  // The transformation is set up from longitude and latitude to UTM, as for the stations, and run
  // backwards with PJ_INV. In each result x is therefore the longitude and y the latitude.
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32611", nullptr);
  PJ* projection = proj_normalize_for_visualization(context, raw);
  std::vector<PJ_COORD> places;
  for (const auto& [x, y] : points) {
    places.push_back(proj_trans(projection, PJ_INV, proj_coord(x, y, 0, 0)));
  }
  proj_destroy(projection);
  proj_destroy(raw);
  proj_context_destroy(context);
  return places;
}

// What CDO, xarray and GDAL read beyond the values: the grid mapping with its WKT (on the
// GRS80 ellipsoid of the UTM grid), the steps' bounds of an amount (none for a temperature,
// an instant) and the cells' bounds, the cell methods, a UTM grid's latitudes and
// longitudes; only CF attributes; chunks of many frames of the whole small frame.
TEST_F(MetGridRun, NetcdfCarriesTheBoundsAndGridMappingOfCf) {
  dir_.Write("basin.r2c", kUtmGrid);
  std::vector<std::string> latlong = {"temperature.tb0", "-o", "t.r2c", "--netcdf", "t.nc"};
  const std::vector<std::string> geometry = GridArguments(TestGrid());
  latlong.insert(latlong.end(), geometry.begin(), geometry.end());
  const struct {
    std::vector<std::string> arguments;
    const char* nc;
    const char* variable;
    const char* cell_methods;
    const char* mapping;
    const char* epsg;  // as the WKT names it, or its ellipsoid
    double inverse_flattening;
    const char* y;
    const char* x;
    double x_origin, y_origin, x_delta, y_delta;
    std::size_t columns, rows;
  } cases[] = {
      {latlong, "t.nc", "tas", "time: point", "latitude_longitude", "ID[\"EPSG\",4326]",
       298.257223563, "lat", "lon", -114.8, 50.4, 0.25, 0.2, 6, 5},
      {{"rain.tb0", "--grid", "basin.r2c", "--netcdf", "rain.nc"},
       "rain.nc",
       "pr",
       "time: sum",
       "transverse_mercator",
       "ELLIPSOID[\"GRS 1980\"",
       298.257222101,
       "y",
       "x",
       640000.0,
       5590000.0,
       15000.0,
       12000.0,
       5,
       4},
  };
  // The complete list of attribute names that may occur in the file. A new attribute fails the
  // loop below until its name is added here.
  const std::set<std::string> cf = {"standard_name",
                                    "long_name",
                                    "units",
                                    "calendar",
                                    "axis",
                                    "bounds",
                                    "_FillValue",
                                    "grid_mapping",
                                    "coordinates",
                                    "cell_methods",
                                    "grid_mapping_name",
                                    "longitude_of_prime_meridian",
                                    "semi_major_axis",
                                    "inverse_flattening",
                                    "crs_wkt",
                                    "longitude_of_central_meridian",
                                    "latitude_of_projection_origin",
                                    "scale_factor_at_central_meridian",
                                    "false_easting",
                                    "false_northing",
                                    "reference_ellipsoid_name",
                                    "horizontal_datum_name",
                                    "geographic_crs_name",
                                    "projected_crs_name",
                                    "Conventions",
                                    "title",
                                    "source",
                                    "history"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nc);
    const ProgramRun run = MetGrid(c.arguments, dir_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    int file = -1;
    ASSERT_EQ(nc_open((dir_.path() / c.nc).c_str(), NC_NOWRITE, &file), NC_NOERR);
    const bool utm = std::string(c.y) == "y";

    int variables = 0;
    nc_inq_nvars(file, &variables);
    // NC_GLOBAL is -1, so one loop covers the file's own attributes first and then those of
    // variables 0 and up.
    for (int v = NC_GLOBAL; v < variables; ++v) {
      int count = 0;
      nc_inq_varnatts(file, v, &count);
      for (int a = 0; a < count; ++a) {
        // NC_MAX_NAME does not count the terminating zero, hence the extra character.
        char name[NC_MAX_NAME + 1] = {};
        nc_inq_attname(file, v, a, name);
        EXPECT_TRUE(cf.contains(name)) << v << " " << name;
      }
    }

    int values = -1, crs = -1, time = -1;
    ASSERT_EQ(nc_inq_varid(file, c.variable, &values), NC_NOERR);
    ASSERT_EQ(nc_inq_varid(file, "crs", &crs), NC_NOERR);
    ASSERT_EQ(nc_inq_varid(file, "time", &time), NC_NOERR);
    EXPECT_EQ(TextAttribute(file, values, "grid_mapping"), "crs");
    EXPECT_EQ(TextAttribute(file, values, "cell_methods"), c.cell_methods);
    // A UTM grid's x and y are metres, so the values point to two-dimensional latitudes and
    // longitudes as well. On a LATLONG grid the axes already are these coordinates.
    EXPECT_EQ(TextAttribute(file, values, "coordinates"), utm ? "lat lon" : "<none>");
    EXPECT_EQ(TextAttribute(file, crs, "grid_mapping_name"), c.mapping);
    EXPECT_EQ(DoubleAttribute(file, crs, "semi_major_axis"), 6378137.0);
    EXPECT_EQ(DoubleAttribute(file, crs, "inverse_flattening"), c.inverse_flattening);
    EXPECT_NE(TextAttribute(file, crs, "crs_wkt").find(c.epsg), std::string::npos);

    if (std::string(c.cell_methods) == "time: point") {
      int time_bounds = -1;
      EXPECT_EQ(TextAttribute(file, time, "bounds"), "<none>");
      EXPECT_EQ(nc_inq_varid(file, "time_bnds", &time_bounds), NC_ENOTVAR);
    } else {
      EXPECT_EQ(TextAttribute(file, time, "bounds"), "time_bnds");
      // Two bounds for each of the 5 steps. A step ends where the next begins, and the last,
      // having no next, ends one step length after its start: 96 + 24 = 120.
      EXPECT_EQ(DoubleValues(file, "time_bnds", 10),
                (std::vector<double>{0, 24, 24, 48, 48, 72, 72, 96, 96, 120}));
    }
    const std::string y_bounds = std::string(c.y) + "_bnds";
    const std::string x_bounds = std::string(c.x) + "_bnds";
    int y_var = -1, x_var = -1;
    nc_inq_varid(file, c.y, &y_var);
    nc_inq_varid(file, c.x, &x_var);
    EXPECT_EQ(TextAttribute(file, y_var, "bounds"), y_bounds);
    EXPECT_EQ(TextAttribute(file, x_var, "bounds"), x_bounds);
    // Each cell has a lower and an upper edge next to each other: 2 * j is the lower edge of row j
    // and 2 * j + 1 the upper.
    const std::vector<double> y_edges = DoubleValues(file, y_bounds.c_str(), 2 * c.rows);
    const std::vector<double> x_edges = DoubleValues(file, x_bounds.c_str(), 2 * c.columns);
    for (std::size_t j = 0; j < c.rows; ++j) {
      // Edges are computed from the origin rather than by adding steps up. For the LATLONG rows, j
      // = 1 has the edges 50.6 and 50.8.
      EXPECT_NEAR(y_edges[2 * j], c.y_origin + static_cast<double>(j) * c.y_delta, 1e-9);
      EXPECT_NEAR(y_edges[2 * j + 1], c.y_origin + static_cast<double>(j + 1) * c.y_delta, 1e-9);
    }
    for (std::size_t i = 0; i < c.columns; ++i) {
      EXPECT_NEAR(x_edges[2 * i], c.x_origin + static_cast<double>(i) * c.x_delta, 1e-9);
      EXPECT_NEAR(x_edges[2 * i + 1], c.x_origin + static_cast<double>(i + 1) * c.x_delta, 1e-9);
    }

    if (utm) {
      // Each cell's centre and corners (counterclockwise from the south-west) taken back
      // to longitude and latitude.
      const std::size_t cells = c.rows * c.columns;
      const std::vector<double> lat = DoubleValues(file, "lat", cells);
      const std::vector<double> lon = DoubleValues(file, "lon", cells);
      // Corners are stored four to a cell, so corner c of a cell is at 4 * cell + c.
      const std::vector<double> lat_corners = DoubleValues(file, "lat_bnds", 4 * cells);
      const std::vector<double> lon_corners = DoubleValues(file, "lon_bnds", 4 * cells);
      int lat_var = -1;
      nc_inq_varid(file, "lat", &lat_var);
      EXPECT_EQ(TextAttribute(file, lat_var, "standard_name"), "latitude");
      EXPECT_EQ(TextAttribute(file, lat_var, "bounds"), "lat_bnds");
      for (std::size_t j = 0; j < c.rows; ++j) {
        for (std::size_t i = 0; i < c.columns; ++i) {
          const double x = c.x_origin + static_cast<double>(i) * c.x_delta;
          const double y = c.y_origin + static_cast<double>(j) * c.y_delta;
          // The first point is the centre and the next four are the corners, which is why the
          // corner loop reads places[corner + 1]. All five are converted singly: lines of constant
          // x or y in UTM are not meridians or parallels, so corners cannot be derived from the
          // centre.
          const std::vector<PJ_COORD> places = Geographic({{x + c.x_delta / 2, y + c.y_delta / 2},
                                                           {x, y},
                                                           {x + c.x_delta, y},
                                                           {x + c.x_delta, y + c.y_delta},
                                                           {x, y + c.y_delta}});
          const std::size_t cell = j * c.columns + i;
          EXPECT_NEAR(lon[cell], places[0].xy.x, 1e-9);
          EXPECT_NEAR(lat[cell], places[0].xy.y, 1e-9);
          for (std::size_t corner = 0; corner < 4; ++corner) {
            EXPECT_NEAR(lon_corners[4 * cell + corner], places[corner + 1].xy.x, 1e-9);
            EXPECT_NEAR(lat_corners[4 * cell + corner], places[corner + 1].xy.y, 1e-9);
          }
        }
      }
    }

    // One chunk holds many frames of the whole small frame, compressed.
    int storage = -1;
    // The chunk's sizes follow the variable's dimensions: frames, rows, columns.
    std::size_t chunk[3] = {};
    ASSERT_EQ(nc_inq_var_chunking(file, values, &storage, chunk), NC_NOERR);
    EXPECT_EQ(storage, NC_CHUNKED);
    // With one frame per chunk, reading a cell's series would inflate a chunk for every step.
    EXPECT_GT(chunk[0], 1u);
    EXPECT_EQ(chunk[1], c.rows);
    EXPECT_EQ(chunk[2], c.columns);
    int shuffle = 0, deflate = 0, level = 0;
    nc_inq_var_deflate(file, values, &shuffle, &deflate, &level);
    EXPECT_EQ(deflate, 1);
    nc_close(file);
  }
}

// A grid whose frames are computed and written in bands of cells, the cells' nearest
// stations found band by band with each frame (the bands end within rows): the first
// step's frame read back line by line, every value of every third row the
// inverse-distance mean, and the NetCDF's frame gathered from the bands.
TEST_F(MetGridRun, LargeGridsAreWrittenInBandsOfCells) {
  // 1024 x 1024 is 1,048,576 cells in one frame, with steps small enough that the grid covers only
  // about 1.5 by 1 degrees near the stations.
  const TestGrid grid{-114.8, 50.4, 0.0015, 0.001, 1024, 1024};
  std::string tb0 = Tb0Text("mm");
  // `data` is the first character after the header's last line. Cutting at the next newline leaves
  // a series of a single step, which keeps the large run short.
  const std::size_t data = tb0.find('\n', tb0.find(":endHeader")) + 1;
  dir_.Write("first_day.tb0", tb0.substr(0, tb0.find('\n', data) + 1));
  std::vector<std::string> arguments = {"first_day.tb0", "-o", "day.r2c", "--netcdf", "day.nc"};
  const std::vector<std::string> geometry = GridArguments(grid);
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun run = MetGrid(arguments, dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "met-grid: wrote day.r2c and day.nc: 1 frame of 1024 x 1024 cells from 5 stations\n");
  const Settings settings;
  // Works out one cell at a time. Holding the distances of all cells, as CheckFrames needs them,
  // would take a vector for each of a million cells. The arguments are column first, then row.
  auto expected = [&](std::size_t i, std::size_t j) {
    std::vector<double> distances;
    for (const TestStation& station : kStations) {
      distances.push_back(Haversine(grid.x_origin + (static_cast<double>(i) + 0.5) * grid.x_delta,
                                    grid.y_origin + (static_cast<double>(j) + 0.5) * grid.y_delta,
                                    station.longitude, station.latitude));
    }
    return Expected(distances, 0, settings, 0.0);
  };
  std::ifstream r2c(dir_.path() / "day.r2c");
  const EF_Module::R2CFile header = EF_Module::ReadR2CHeader(r2c);
  // The header reader has used up the stream as far as the first frame, and the frame reader goes
  // on from there. It is told the number of header lines plus one, so the two belong together.
  EF_Module::R2CFrameReader frames(r2c, std::int64_t{header.headerLines} + 1);
  ASSERT_TRUE(frames.NextFrame());
  EXPECT_EQ(frames.FrameText(), ":Frame 1 1 \"" + kTimes[0] + "\"");
  std::istringstream rows(frames.ValuesText());
  std::string line;
  std::size_t wrong = 0;
  for (std::size_t j = 0; j < 1024; ++j) {
    ASSERT_TRUE(std::getline(rows, line));
    const char* at = line.c_str();
    // strtod skips the blanks and leaves `end` after the number. If it finds none, `end` equals
    // `at`, which would otherwise repeat the same place for the rest of the row.
    for (std::size_t i = 0; i < 1024; ++i) {
      char* end = nullptr;
      const double written = std::strtod(at, &end);
      ASSERT_NE(end, at) << "row " << j << " value " << i;
      // Written as "not within the tolerance" so that a NaN counts as wrong too. Wrong values are
      // counted rather than reported singly, and two rows of three are only parsed, which saves
      // most of the expected means.
      if (j % 3 == 0) wrong += !(std::abs(written - expected(i, j)) <= 0.0005 + 1e-9);
      at = end;
    }
    // After 1024 values the row must be at its end: no further value and no trailing blank.
    EXPECT_EQ(std::string(at), "") << "row " << j;
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_FALSE(std::getline(rows, line));
  EXPECT_TRUE(frames.Closed());
  // With the 1025th row ruled out and the frame closed, this shows that the file ends after its
  // only frame.
  EXPECT_FALSE(frames.NextFrame());

  int file = 0;
  ASSERT_EQ(nc_open((dir_.path() / "day.nc").c_str(), NC_NOWRITE, &file), NC_NOERR);
  int values = 0;
  ASSERT_EQ(nc_inq_varid(file, "pr", &values), NC_NOERR);
  for (const std::size_t cell : {std::size_t{0}, std::size_t{555555}, std::size_t{1048575}}) {
    // The three cells are the first, one inside and the last. 555555 is row 542 and column 547,
    // since 542 * 1024 = 555008; 1048575 is row and column 1023.
    const std::size_t at[3] = {0, cell / 1024, cell % 1024};
    float value = 0.0F;
    ASSERT_EQ(nc_get_var1_float(file, values, at, &value), NC_NOERR);
    // The stored float carries the rounding to three decimals, up to 0.0005, and the float's own
    // error, so the tolerance is wider than for the text. The index holds time, row, column, while
    // `expected` takes the column first.
    EXPECT_NEAR(value, expected(at[2], at[1]), 0.001) << cell;
  }
  nc_close(file);
}

// A series on a grid of bands is weighed several steps at a time, the later steps' frames
// kept until the first's is complete: each frame as a run of its step alone writes it.
TEST_F(MetGridRun, BandsOfSeveralStepsWriteEachFrameAsItsStepAlone) {
  const TestGrid grid{-114.8, 50.4, 0.0015, 0.001, 1024, 1024};
  const std::string tb0 = Tb0Text("mm");
  const std::size_t data = tb0.find('\n', tb0.find(":endHeader")) + 1;
  std::vector<std::string> lines;
  // Splits the data into lines that keep their newline, so they can be joined to a header again
  // without change. The text has to end in a newline, because the search for the next one sets
  // where the loop goes on.
  for (std::size_t at = data; at < tb0.size();) {
    const std::size_t end = tb0.find('\n', at) + 1;
    lines.push_back(tb0.substr(at, end - at));
    at = end;
  }
  ASSERT_GE(lines.size(), 3u);
  dir_.Write("steps.tb0", tb0.substr(0, data) + lines[0] + lines[1] + lines[2]);
  const std::vector<std::string> geometry = GridArguments(grid);
  // Returns the text of each frame's values. Every call writes the same out.r2c, so the text is
  // read into memory before the next run replaces it. Checks inside are EXPECT, since the lambda
  // returns a value; the callers assert the count before they index.
  auto values_of = [&](const std::string& input, std::size_t frames) {
    std::vector<std::string> arguments = {input, "-o", "out.r2c"};
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    const ProgramRun run = MetGrid(arguments, dir_.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::ifstream r2c(dir_.path() / "out.r2c");
    const EF_Module::R2CFile header = EF_Module::ReadR2CHeader(r2c);
    EF_Module::R2CFrameReader reader(r2c, std::int64_t{header.headerLines} + 1);
    std::vector<std::string> values;
    while (reader.NextFrame()) values.push_back(reader.ValuesText());
    EXPECT_EQ(values.size(), frames);
    return values;
  };
  // Three steps in one run, to be compared with three runs of one step. The third step has no
  // station with a value, so steps with and without values are weighed together.
  const std::vector<std::string> together = values_of("steps.tb0", 3);
  ASSERT_EQ(together.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    // Only the values are compared, not the frame's line: alone in a file, each step is frame 1.
    dir_.Write("step.tb0", tb0.substr(0, data) + lines[k]);
    const std::vector<std::string> alone = values_of("step.tb0", 1);
    ASSERT_EQ(alone.size(), 1u);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, each with a
    // million values.
    EXPECT_TRUE(alone[0] == together[k]) << "step " << k + 1;
  }
}

// Calls the program's functions directly rather than the binary, because Run takes the number of
// workers as an argument. The command line still goes through ParseCommandLine, so the options are
// set as in a real run.
TEST_F(MetGridRun, FramesDoNotDependOnTheNumberOfThreads) {
  const TestGrid grid;
  // The creation time is an argument too. One fixed value for all runs keeps the clock out of
  // files that are compared as whole texts.
  const std::tm created{};
  std::vector<std::string> outputs;
  for (unsigned workers : {0u, 1u, 3u}) {
    met_grid::Options options;
    // Each count of workers writes under its own name, and the r2c texts must still be equal. The
    // name in their headers therefore has to come from the tb0, as it does, and not from the
    // output.
    const std::string r2c = (dir_.path() / ("t" + std::to_string(workers) + ".r2c")).string();
    const std::string nc = (dir_.path() / ("t" + std::to_string(workers) + ".nc")).string();
    std::vector<std::string> arguments = {
        temperature_.string(), "-o", r2c, "--netcdf", nc, "--radius", "30"};
    const std::vector<std::string> geometry = GridArguments(grid);
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    ASSERT_EQ(met_grid::ParseCommandLine(arguments, options), std::nullopt);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(met_grid::Run(options, workers, created, out, err), 0) << err.str();
    outputs.push_back(program_run::ReadFile(r2c));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(outputs[0], outputs[2]);
}

// A quantity named as one of the file's dimensions ("bnds"): the NetCDF library keeps its
// values under another name, and met-grid writes their chunks there.
TEST_F(MetGridRun, NetcdfValuesNamedAsADimension) {
  // The unit "xx" leads to none of the standard variables such as "pr" or "tas", so the series'
  // own name becomes the variable's.
  std::string tb0 = Tb0Text("xx");
  tb0.replace(tb0.find("test_series"), std::string("test_series").size(), "bnds");
  dir_.Write("bnds.tb0", tb0);
  const ProgramRun run = MetGrid({"bnds.tb0", "--origin", "-114.8", "50.4", "--delta", "0.25",
                                  "0.2", "--count", "6", "5", "-o", "b.r2c", "--netcdf", "b.nc"},
                                 dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  int file = 0;
  ASSERT_EQ(nc_open((dir_.path() / "b.nc").c_str(), NC_NOWRITE, &file), NC_NOERR);
  int values = 0;
  // The variable is looked up by the plain name, as any reader would do, whatever name it is
  // stored under.
  ASSERT_EQ(nc_inq_varid(file, "bnds", &values), NC_NOERR);
  const R2cText r2c = ReadR2c(dir_.path() / "b.r2c");
  // 30 is the 6 x 5 cells of a frame, and the index below uses the same factor: value i of row j
  // in frame k is at k * 30 + j * 6 + i.
  std::vector<float> grid(r2c.frames.size() * 30);
  ASSERT_EQ(nc_get_var_float(file, values, grid.data()), NC_NOERR);
  nc_close(file);
  for (std::size_t k = 0; k < r2c.frames.size(); ++k) {
    for (std::size_t j = 0; j < 5; ++j) {
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(grid[k * 30 + j * 6 + i], std::stof(r2c.frames[k].rows[j][i]))
            << "frame " << k << ", cell " << i << ", " << j;
      }
    }
  }
}

// Every chunk of the values of the NetCDF `path` holds the bytes that met-grid's own
// deflating gives for the values the NetCDF library reads (the variable's chunks of
// `frames` frames of 64 x 64 cells or less, `rows` x `columns` cells): the HDF5 library's
// deflate filter gives other bytes, so a file whose values went through it fails.
void ExpectChunksDeflatedByMetGrid(const std::string& path, const char* variable,
                                   std::size_t frames, std::size_t rows, std::size_t columns) {
  int file = 0;
  ASSERT_EQ(nc_open(path.c_str(), NC_NOWRITE, &file), NC_NOERR);
  int values_id = 0;
  std::size_t steps = 0;
  int time_dim = 0;
  ASSERT_EQ(nc_inq_varid(file, variable, &values_id), NC_NOERR);
  ASSERT_EQ(nc_inq_dimid(file, "time", &time_dim), NC_NOERR);
  nc_inq_dimlen(file, time_dim, &steps);
  // The library inflates the values here, and further down they are shuffled and deflated again.
  // This tests both directions: bytes that could not be read back would fail before any
  // comparison.
  std::vector<float> values(steps * rows * columns);
  ASSERT_EQ(nc_get_var_float(file, values_id, values.data()), NC_NOERR);
  // Closed before the HDF5 library opens the same file by itself below.
  nc_close(file);

  // A tile is 64 cells a side, or the whole side where the grid is smaller. For 70 rows the tiles
  // start at 0 and 64, and the second reaches past the grid.
  const met_grid::ChunkShape shape = {frames,
                                      std::min<std::size_t>(rows, 64),
                                      std::min<std::size_t>(columns, 64),
                                      rows,
                                      columns,
                                      -999.0f,
                                      1};
  const hid_t h5 = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  ASSERT_GE(h5, 0);
  const hid_t dataset = H5Dopen2(h5, variable, H5P_DEFAULT);
  ASSERT_GE(dataset, 0);
  std::size_t chunks = 0;
  // Sized for a full chunk, since a chunk at the end of the series or at the grid's edge is stored
  // at full size as well. The buffer is reused from chunk to chunk.
  std::vector<unsigned char> shuffled(shape.ChunkValues() * sizeof(float));
  for (std::size_t t = 0; t < steps; t += frames) {
    // The last run may be shorter: at 40 steps and 16 frames the runs hold 16, 16 and 8. The span
    // covers only frames that exist, and ShuffleChunk is told how many there are.
    const std::size_t run_frames = std::min(frames, steps - t);
    const std::span<const float> run(values.data() + t * rows * columns,
                                     run_frames * rows * columns);
    for (std::size_t row = 0; row < rows; row += shape.tile_rows) {
      for (std::size_t column = 0; column < columns; column += shape.tile_columns, ++chunks) {
        met_grid::ShuffleChunk(shape, run, run_frames, row, column, shuffled.data());
        const std::vector<unsigned char> expected = met_grid::DeflateChunk(shuffled, 1);
        // HDF5 names a chunk by the position of its first value in the dataset, not by the chunk's
        // number.
        const hsize_t offset[3] = {t, row, column};
        hsize_t size = 0;
        // Deflated chunks differ in length, so the stored size is asked for before the buffer is
        // made.
        ASSERT_GE(H5Dget_chunk_storage_size(dataset, offset, &size), 0);
        std::vector<unsigned char> stored(size);
        // A bit set in this mask means that a filter was skipped for the chunk. It starts at 1 so
        // that only a mask really read as 0 passes.
        std::uint32_t filters = 1;
        ASSERT_GE(H5Dread_chunk(dataset, H5P_DEFAULT, offset, &filters, stored.data()), 0);
        EXPECT_EQ(filters, 0u) << "shuffled and deflated";
        // Equal bytes mean equal length too, because the vectors are compared whole.
        EXPECT_TRUE(stored == expected) << "the chunk at " << t << ", " << row << ", " << column;
      }
    }
  }
  // Shows that the loops really visited the chunks. The number holds for the one grid this is
  // called with: 40 steps, 70 rows and 130 columns, the columns in tiles starting at 0, 64 and
  // 128.
  EXPECT_EQ(chunks, 18u);  // 3 runs of frames, 2 rows and 3 columns of tiles
  H5Dclose(dataset);
  H5Fclose(h5);
}

// The NetCDF's chunks are deflated ahead by the threads that compute the frames: the file
// is the same, byte for byte, as the one thread writes, over several runs of frames (the
// chunks of a 64 x 64 tile hold 16 frames: 40 frames are runs of 16, 16 and 8) and tiles
// that reach past the grid.
TEST_F(MetGridRun, NetcdfDoesNotDependOnTheNumberOfThreads) {
  // 40 steps are more than two runs of 16 frames and end in a short one, so full chunks and a
  // partly filled one both occur.
  constexpr int kSteps = 40;
  std::ostringstream tb0;
  tb0 << ":FileType tb0  ASCII  EnSim 1.0\n:Projection LATLONG\n:StartDate 2016/01/01\n"
         ":StartTime 00:00:00.0\n:DeltaT 24\n:ColumnMetaData\n   :ColumnUnits mm mm mm\n"
         "   :ColumnName A B C\n   :ColumnLocationX -114.9 -114.1 -113.9\n"
         "   :ColumnLocationY 49.1 49.6 49.3\n:EndColumnMetaData\n:EndHeader\n";
  for (int k = 0; k < kSteps; ++k) {
    // The first column repeats every 7 steps and the third every 11, so no two of the 40 steps
    // hold the same values and a frame in the wrong place would show. The second is missing at
    // every fifth step. Step k = 5 reads 7.5, -999.0 and 6.75.
    tb0 << k % 7 * 1.5 << ' ' << (k % 5 == 0 ? "-999.0" : std::to_string(k * 0.125)) << ' '
        << (k * 37 % 11) * 0.75 << '\n';
  }
  const std::string series = dir_.Write("runs.tb0", tb0.str()).string();
  // 130 columns and 70 rows: neither is a multiple of 64, so the last tile reaches past the grid
  // in both directions.
  const std::vector<std::string> geometry = {"--origin", "-115",    "49",  "--delta", "0.01",
                                             "0.01",     "--count", "130", "70"};
  // One creation time for the three runs, as the NetCDF files are compared byte for byte.
  const std::tm created{};
  std::vector<std::string> files;
  // Under one name each time: the history line names the command.
  const std::string name = (dir_.path() / "runs").string();
  for (unsigned workers : {0u, 1u, 3u}) {
    std::vector<std::string> arguments = {series, "-o", name + ".r2c", "--netcdf", name + ".nc"};
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    met_grid::Options options;
    ASSERT_EQ(met_grid::ParseCommandLine(arguments, options), std::nullopt);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(met_grid::Run(options, workers, created, out, err), 0) << err.str();
    // Read into memory at once, since the next count of workers writes to the same path.
    files.push_back(program_run::ReadFile(name + ".nc"));
  }
  // Three empty files would be equal as well, so the comparison means something only after this
  // check.
  ASSERT_FALSE(files[0].empty());
  EXPECT_TRUE(files[0] == files[1]);
  EXPECT_TRUE(files[0] == files[2]);
  // Examines the file of the last run, with 3 workers. It stands for the other two because their
  // bytes were just found equal. The numbers are frames per chunk, rows and columns.
  ExpectChunksDeflatedByMetGrid(name + ".nc", "pr", 16, 70, 130);
}

}  // namespace
}  // namespace met_grid_test
