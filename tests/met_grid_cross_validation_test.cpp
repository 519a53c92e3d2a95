// met-grid --cross-validate end to end, on a small network with gaps (markers at some
// steps, a step at which one station alone has a value), ties (two stations at one place,
// two at equal distances from a third) and a station out of reach of a radius: every line
// of the CSV equals a leave-one-out computed here, independently of the program
// (haversine on a sphere of 6371.0 km, or PROJ for a UTM grid, weights
// 1 / max(d, 0.1 km)^P over the N nearest other stations with a value within the radius,
// the lapse rate to the station's own elevation); the summary line, the grids written or
// not, and the command lines refused.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "great_circle.h"
#include "met_grid_files.h"
#include "program_run.h"

namespace met_grid_test {
namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;

// One station of the small network, from which both the program's input and the expected results
// are built. The column numbers skip 4, because NetworkTb0 writes a column there that has no entry
// in kNetwork: D is fourth in the table but column 5 of the file and of the CSV.
struct NetworkStation {
  std::size_t column;  // in the tb0, from 1
  const char* name;
  double longitude;
  double latitude;
  double elevation;
  std::vector<double> values;
};

// Column 4 has no position (latitude -89.9) and is left out. TWIN stands where A stands;
// B and C lie at equal distances from A, and from D. FAR_AWAY is some 200 km from the
// others. At step 7 C alone has a value; -98.5 counts as a value.
const std::vector<NetworkStation> kNetwork = {
    {1, "A", -75.5, 45.25, 100.0, {1.0, 2.0, -99.0, 4.0, 0.0, 3.5, -99.0}},
    {2, "B", -75.25, 45.25, 150.0, {2.0, -999.0, 1.5, 3.0, 0.5, -99.9, -99.0}},
    {3, "C", -75.75, 45.25, 80.0, {0.5, 1.0, 2.5, -9999.9, 1.0, 2.0, 5.0}},
    {5, "D", -75.5, 45.5, 300.0, {3.0, 2.5, 0.0, 1.0, -99.0, 4.0, -99.0}},
    {6, "FAR_AWAY", -73.0, 46.75, 50.0, {10.0, -99.0, 8.0, 9.0, 7.5, 6.0, -99.0}},
    {7, "TWIN", -75.5, 45.25, 110.0, {-99.0, -99.0, -99.0, 4.4, 0.2, -98.5, -99.0}},
};
// Must equal the length of every station's values, since NetworkTb0 and LeaveOneOut index them up
// to this count without a check. The "7 frames" in the expected messages follow it too.
constexpr std::size_t kSteps = 7;

// Renders kNetwork as tb0 text, so that the program reads the same numbers as LeaveOneOut. The
// file has seven columns: the six stations and NOWHERE.
std::string NetworkTb0() {
  std::ostringstream out;
  out << ":FileType tb0  ASCII  EnSim 1.0\n:Name network\n:Projection LATLONG\n"
         ":StartDate 2016/01/01\n:StartTime 00:00:00.0\n:DeltaT 24\n:ColumnMetaData\n"
         "   :ColumnUnits mm mm mm mm mm mm mm\n   :ColumnName A B C NOWHERE D FAR_AWAY TWIN\n";
  // Writes one metadata line: the keyword, then a field of each station, with `nowhere` put in
  // just before index 3. The extra column thus becomes the fourth, and D and the stations after it
  // move one to the right, as their column numbers say.
  const auto line = [&out](const char* keyword, auto field, const char* nowhere) {
    out << "   " << keyword;
    for (std::size_t s = 0; s < kNetwork.size(); ++s) {
      if (s == 3) out << ' ' << nowhere;
      out << ' ' << field(kNetwork[s]);
    }
    out << '\n';
  };
  line(
      ":ColumnLocationX", [](const NetworkStation& s) { return s.longitude; }, "0.0");
  line(
      ":ColumnLocationY", [](const NetworkStation& s) { return s.latitude; }, "-89.9");
  line(
      ":Elevation", [](const NetworkStation& s) { return s.elevation; }, "0.");
  out << ":EndColumnMetaData\n:endHeader\n";
  // The data rows need the same insertion before index 3 as the metadata lines, or the values from
  // D on would fall under the wrong station.
  for (std::size_t k = 0; k < kSteps; ++k) {
    for (std::size_t s = 0; s < kNetwork.size(); ++s) {
      if (s == 3) out << " 1000.0";
      out << ' ' << kNetwork[s].values[k];
    }
    out << '\n';
  }
  return out.str();
}

using great_circle::Haversine;

// What one station's line, or the line of all, holds.
struct Measures {
  // The fields below are sums over the compared values, not means; CheckCsv divides them by steps.
  std::size_t steps = 0;
  double observed = 0.0;
  double estimated = 0.0;
  double absolute = 0.0;
  double squared = 0.0;
};

// The leave-one-out of kNetwork with distances[s][t] between its stations.
std::vector<Measures> LeaveOneOut(const std::vector<std::vector<double>>& distances,
                                  const Settings& settings, std::size_t& not_served) {
  std::vector<Measures> result(kNetwork.size() + 1);  // the last: all
  not_served = 0;
  for (std::size_t s = 0; s < kNetwork.size(); ++s) {
    for (std::size_t k = 0; k < kSteps; ++k) {
      const double observed = kNetwork[s].values[k];
      // A value counts when it is above -99.0: -98.5 of TWIN is compared, while -99.0, -99.9 and
      // -9999.9 are gaps. The same bound decides below whether another station can serve.
      if (!(observed > -99.0)) continue;
      std::vector<std::size_t> others;
      for (std::size_t t = 0; t < kNetwork.size(); ++t) {
        // Leaving out `s` by index, not by place, keeps TWIN as a neighbour of A at distance 0.
        // The radius is inclusive.
        if (t != s && kNetwork[t].values[k] > -99.0 &&
            (!settings.radius || distances[s][t] <= *settings.radius)) {
          others.push_back(t);
        }
      }
      // The sort must be stable, so that stations at equal distances stay in column order and a
      // cut between them is definite. At the first step TWIN has no value, so with one neighbour A
      // is estimated from B (2.0) and not from C (0.5), which is as near.
      std::stable_sort(others.begin(), others.end(), [&](std::size_t a, std::size_t b) {
        return distances[s][a] < distances[s][b];
      });
      // Cutting after the gaps are filtered out means that the N neighbours are chosen anew at
      // each step; a near station without a value does not use up a place.
      if (others.size() > settings.neighbours) others.resize(settings.neighbours);
      // A value without any neighbour is counted apart and enters no sum. C at step 7 is one such
      // value; under a radius of 30 km the five values of FAR_AWAY are others.
      if (others.empty()) {
        ++not_served;
        continue;
      }
      double weighted = 0.0;
      double weights = 0.0;
      for (const std::size_t t : others) {
        // The floor of 0.1 km keeps the weight finite for stations at one place: A and TWIN, at
        // distance 0, get 1 / 0.1^2 = 100 with power 2.
        const double weight = 1.0 / std::pow(std::max(distances[s][t], 0.1), settings.power);
        double value = kNetwork[t].values[k];
        if (settings.lapse_rate) {
          // The rate is per 1000 m and moves the neighbour's value to the elevation of the station
          // left out. With -6.5, B (150 m) serving A (100 m) gains -6.5 * (100 - 150) / 1000 =
          // 0.325, so its 2.0 counts as 2.325.
          value += *settings.lapse_rate * (kNetwork[s].elevation - kNetwork[t].elevation) / 1000.0;
        }
        weighted += weight * value;
        weights += weight;
      }
      const double estimated = weighted / weights;
      // Adding to the total value by value makes the last line a mean over values, so a station
      // with many values weighs more there than one with few.
      for (Measures* m : {&result[s], &result.back()}) {
        ++m->steps;
        m->observed += observed;
        m->estimated += estimated;
        m->absolute += std::abs(estimated - observed);
        m->squared += (estimated - observed) * (estimated - observed);
      }
    }
  }
  return result;
}

// The fields of a CSV line; a field in quotes may hold commas and doubled quotes.
std::vector<std::string> CsvFields(const std::string& line) {
  // Starting with one field makes n separating commas give n + 1 fields, with empty ones kept,
  // also at the end of the line. CheckCsv relies on this to find ten fields in lines whose
  // measures are empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // A doubled quote has to be tested before a single one, which would end the quoted part.
    // Inside quotes, a""b gives a"b, and the second quote is skipped.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Checks the CSV `csv` against `expected` (per station, then all); `places` are the
// stations' places as the CSV writes them.
void CheckCsv(const std::string& csv, const std::vector<Measures>& expected,
              const std::vector<std::pair<std::string, std::string>>& places) {
  // Expects the header, the stations in the order of kNetwork, the line of all and then the end of
  // the file. A failed ASSERT here leaves this function but not the test that called it.
  std::istringstream lines(csv);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "column,name,x,y,steps,mean_observed,mean_estimated,bias,mae,rmse");
  for (std::size_t s = 0; s <= kNetwork.size(); ++s) {
    ASSERT_TRUE(std::getline(lines, line)) << "line " << s + 2;
    const std::vector<std::string> fields = CsvFields(line);
    ASSERT_EQ(fields.size(), 10u) << line;
    if (s < kNetwork.size()) {
      EXPECT_EQ(fields[0], std::to_string(kNetwork[s].column)) << line;
      EXPECT_EQ(fields[1], kNetwork[s].name) << line;
      EXPECT_EQ(fields[2], places[s].first) << line;
      EXPECT_EQ(fields[3], places[s].second) << line;
    } else {
      // "all" and four commas are seven characters: name, x and y are empty, and the count of
      // steps comes next, in the same field as for a station.
      EXPECT_EQ(line.substr(0, 7), "all,,,,") << line;
    }
    const Measures& m = expected[s];
    EXPECT_EQ(fields[4], std::to_string(m.steps)) << line;
    // Without a compared value there is no mean, so the five measures are empty and the line ends
    // in five commas. The `continue` also keeps the divisions below from a zero count.
    if (m.steps == 0) {
      EXPECT_EQ(line.substr(line.size() - 5), ",,,,,") << line;
      continue;
    }
    const double n = static_cast<double>(m.steps);
    // In the order of the CSV's last five columns. The bias is estimated minus observed, so an
    // estimate of 2.0 for an observed 1.0 gives +1.0.
    const double values[] = {m.observed / n, m.estimated / n, (m.estimated - m.observed) / n,
                             m.absolute / n, std::sqrt(m.squared / n)};
    for (std::size_t f = 0; f < 5; ++f) {
      const std::string& written = fields[5 + f];
      EXPECT_EQ(written.size() - written.find('.'), 4u) << written;  // three decimals
      // Half a unit of the third decimal is the most that rounding can take away; the 1e-9 allows
      // for differences in the floating-point sums.
      EXPECT_NEAR(std::stod(written), values[f], 0.0005 + 1e-9) << line << " field " << 5 + f;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

// A square matrix in km whose rows and columns both follow kNetwork, as LeaveOneOut expects.
std::vector<std::vector<double>> LatLongDistances() {
  std::vector<std::vector<double>> distances;
  for (const NetworkStation& a : kNetwork) {
    distances.emplace_back();
    for (const NetworkStation& b : kNetwork) {
      distances.back().push_back(Haversine(a.longitude, a.latitude, b.longitude, b.latitude));
    }
  }
  return distances;
}

// Formats one double as the CSV writes places: -75.5 with "%.4f" gives -75.5000. The format must
// take exactly one double, and the result is cut at 63 characters.
std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// GoogleTest constructs the fixture anew for each test, so each begins with a freshly written
// net.tb0.
class MetGridCrossValidation : public testing::Test {
 protected:
  MetGridCrossValidation() { dir_.Write("net.tb0", NetworkTb0()); }
  ScratchDir dir_;
  // The cells span one degree each way from -76, 45. FAR_AWAY lies outside them and is still among
  // the 6 stations checked.
  const TestGrid grid_{-76.0, 45.0, 0.25, 0.25, 4, 4};
};

TEST_F(MetGridCrossValidation, CsvIsTheLeaveOneOutOfTheNetwork) {
  // No station stands at 200 m, so an estimate made with the cells' elevation in place of the
  // station's own would differ from the expected one.
  const std::vector<double> cell_elevations(16, 200.0);
  dir_.Write("elevation.r2c", ElevationR2c(grid_, cell_elevations));
  // The options and the settings beside them must be changed together: settings are power,
  // neighbours, radius and lapse rate. Where an option is not given, the settings hold the
  // program's default, such as power 2 in the second case and 8 neighbours in the last.
  const struct {
    std::vector<std::string> options;
    Settings settings;
  } cases[] = {
      {{}, {}},
      {{"--neighbours", "1"}, {2.0, 1, std::nullopt, std::nullopt}},
      {{"--radius", "30", "--power", "1", "--neighbours", "2"}, {1.0, 2, 30.0, std::nullopt}},
      {{"--lapse-rate", "-6.5", "--elevation", "elevation.r2c:Elevation", "--power", "3"},
       {3.0, 8, std::nullopt, -6.5}},
  };
  std::vector<std::pair<std::string, std::string>> places;
  for (const NetworkStation& s : kNetwork) {
    places.emplace_back(Fixed("%.4f", s.longitude), Fixed("%.4f", s.latitude));
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> arguments = {"net.tb0", "--cross-validate", "check.csv"};
    const std::vector<std::string> geometry = GridArguments(grid_);
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProgramRun run = MetGrid(arguments, dir_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t not_served = 0;
    const std::vector<Measures> expected = LeaveOneOut(LatLongDistances(), c.settings, not_served);
    CheckCsv(ReadFile(dir_.path() / "check.csv"), expected, places);
    // The count is of values compared. Without a radius the network has 28 values above -99.0; C
    // at step 7 has no neighbour, which leaves 27.
    EXPECT_EQ(run.out, "met-grid: wrote check.csv: " + std::to_string(expected.back().steps) +
                           " values of 6 stations checked\n");
    const std::string summary = "met-grid: net.tb0: leave-one-out at 6 stations, " +
                                std::to_string(expected.back().steps) + " values: bias ";
    // The figures after "bias" are not compared here. The search for the not-served count goes on
    // from this point, so it cannot match text printed earlier.
    const std::size_t at = run.err.find(summary);
    ASSERT_NE(at, std::string::npos) << run.err;
    const std::string tail = run.err.substr(at);
    EXPECT_NE(
        tail.find(" mm; " + std::to_string(not_served) + (not_served == 1 ? " value" : " values") +
                  " that no other station serves not compared\n"),
        std::string::npos)
        << tail;
    EXPECT_GE(not_served, 1u);  // C alone at step 7
    EXPECT_FALSE(fs::exists(dir_.path() / "net.r2c")) << "no grid without -o or --netcdf";
  }
}

TEST_F(MetGridCrossValidation, UtmDistancesAreBetweenTheStationsProjectedPlaces) {
  // The header alone is enough for --grid. Zone 18 on WGS84 has to agree with EPSG:32618 below, or
  // the expected places would be in another projection.
  dir_.Write("watershed.r2c",
             ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:Zone 18\n:Ellipsoid WGS84\n"
             ":xOrigin 420000.0\n:yOrigin 5000000.0\n:xCount 3\n:yCount 2\n:xDelta 2000.0\n"
             ":yDelta 2000.0\n:EndHeader\n");
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32618", nullptr);
  // EPSG:4326 puts latitude first; the normalized transformation takes longitude first, as the
  // coordinates are passed below. It is a new object, so both it and `raw` are destroyed, before
  // their context.
  PJ* projection = proj_normalize_for_visualization(context, raw);
  std::vector<PJ_XY> xy;
  for (const NetworkStation& s : kNetwork) {
    xy.push_back(proj_trans(projection, PJ_FWD, proj_coord(s.longitude, s.latitude, 0, 0)).xy);
  }
  proj_destroy(projection);
  proj_destroy(raw);
  proj_context_destroy(context);
  std::vector<std::vector<double>> distances;
  std::vector<std::pair<std::string, std::string>> places;
  for (const PJ_XY& a : xy) {
    places.emplace_back(Fixed("%.1f", a.x), Fixed("%.1f", a.y));
    distances.emplace_back();
    // Projected coordinates are in metres; dividing by 1000 gives the km that the radius and the
    // 0.1 km floor of LeaveOneOut are in.
    for (const PJ_XY& b : xy) distances.back().push_back(std::hypot(a.x - b.x, a.y - b.y) / 1000);
  }
  const ProgramRun run =
      MetGrid({"net.tb0", "--grid", "watershed.r2c", "--cross-validate", "check.csv", "--power",
               "2.5", "--neighbours", "3", "--radius", "40", "-o", "grid.r2c"},
              dir_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t not_served = 0;
  const std::vector<Measures> expected =
      LeaveOneOut(distances, {2.5, 3, 40.0, std::nullopt}, not_served);
  CheckCsv(ReadFile(dir_.path() / "check.csv"), expected, places);
  // With -o the grid is written as well, and its line comes before that of the CSV.
  EXPECT_EQ(run.out,
            "met-grid: wrote grid.r2c: 7 frames of 3 x 2 cells from 6 stations\n"
            "met-grid: wrote check.csv: " +
                std::to_string(expected.back().steps) + " values of 6 stations checked\n");
  EXPECT_EQ(ReadR2c(dir_.path() / "grid.r2c").frames.size(), kSteps);
}

TEST_F(MetGridCrossValidation, WritesTheGridsAskedForAndRefusesWhatCannotBe) {
  const std::vector<std::string> geometry = GridArguments(grid_);
  std::vector<std::string> arguments = {"net.tb0", "--cross-validate", "check.csv", "--netcdf",
                                        "net.nc"};
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun netcdf = MetGrid(arguments, dir_.path());
  ASSERT_EQ(netcdf.status, 0) << netcdf.err;
  EXPECT_TRUE(
      netcdf.out.starts_with("met-grid: wrote net.nc: 7 frames of 4 x 4 cells from 6 stations\n"))
      << netcdf.out;
  EXPECT_TRUE(fs::exists(dir_.path() / "net.nc"));
  // Asking for NetCDF alone must not bring the r2c along under its default name.
  EXPECT_FALSE(fs::exists(dir_.path() / "net.r2c"));

  // The second file has to exist, so that the refusal is for the number of files and not for a
  // missing one.
  dir_.Write("other.tb0", NetworkTb0());
  // Status 2 stands for a command line that makes no sense and comes with the hint at --help;
  // status 1 is for files that cannot be used. An empty `err` means that the text is not compared.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"net.tb0", "other.tb0", "--cross-validate", "check.csv"},
       2,
       "met-grid: --cross-validate names the CSV of one TB0FILE; check one at a time\n"
       "Run with --help for more information.\n"},
      {{"net.tb0", "--cross-validate", "x.csv", "-o", "x.csv"},
       2,
       "met-grid: --cross-validate and the grid would both be 'x.csv'; name them apart\n"
       "Run with --help for more information.\n"},
      {{"net.tb0", "--cross-validate", "net.tb0"},
       1,
       "met-grid: net.tb0: is the tb0 file; name another output\n"},
      {{"net.tb0", "--cross-validate", "no folder/check.csv"}, 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> all = c.arguments;
    all.insert(all.end(), geometry.begin(), geometry.end());
    const ProgramRun run = MetGrid(all, dir_.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
  }
  // The run that named net.tb0 as its CSV must have been refused before the file was opened for
  // writing.
  EXPECT_EQ(ReadFile(dir_.path() / "net.tb0"), NetworkTb0());

  const ProgramRun help = MetGrid({"--help"}, dir_.path());
  EXPECT_NE(help.out.find("\n  --cross-validate FILE.csv "), std::string::npos) << help.out;
}

}  // namespace
}  // namespace met_grid_test
