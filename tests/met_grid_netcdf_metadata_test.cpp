// What met-grid's NetCDF says about itself, read back: the coordinate reference system of
// the grid's own datum (WGS84, NAD83, the GRS80 ellipsoid; longitude and latitude or a
// UTM zone), checked by PROJ reading the WKT back; the history line of the run that made
// it; time bounds for amounts and none for temperatures, which are instants.
#include <gtest/gtest.h>
#include <netcdf.h>
#include <proj.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "met_grid_files.h"
#include "netcdf_history.h"
#include "program_run.h"

namespace met_grid_test {
namespace {

using program_run::ProgramRun;
using program_run::ScratchDir;

// kUtmGrid (zone 11) on the ellipsoid `ellipsoid`.
std::string UtmGrid(const std::string& ellipsoid, const std::string& zone = "11") {
  // Each call starts from a fresh copy of kUtmGrid, so one test can write several grids that
  // differ only in ellipsoid and zone. The replacement needs "GRS80" to stand in that text:
  // std::string::replace throws when find returns npos.
  std::string text = kUtmGrid;
  text.replace(text.find("GRS80"), 5, ellipsoid);
  const std::size_t at = text.find(":Zone               11");
  // ":Zone" and the blanks after it take 20 characters, so the replacement starts at the first
  // digit of 11. Keep the padding here and in kUtmGrid the same.
  text.replace(at + 20, 2, zone);
  return text;
}

// The authority code that PROJ reads from `wkt` ("EPSG:26911"), or "" when it names none;
// "<unreadable>" when PROJ cannot read it.
std::string CodeOfWkt(const std::string& wkt) {
  PJ_CONTEXT* context = proj_context_create();
  // WKT that PROJ cannot read is a result to report here, not an error, so its messages are kept
  // off the test's output.
  proj_log_level(context, PJ_LOG_NONE);
  PJ* crs = proj_create(context, wkt.c_str());
  std::string code = "<unreadable>";
  if (crs != nullptr) {
    // Both strings belong to the PROJ object and are null when the system has no identifier. They
    // are copied into `code` before proj_destroy ends their life.
    const char* authority = proj_get_id_auth_name(crs, 0);
    const char* number = proj_get_id_code(crs, 0);
    code = authority != nullptr && number != nullptr ? std::string(authority) + ":" + number : "";
    proj_destroy(crs);
  }
  proj_context_destroy(context);
  return code;
}

// Runs the program once for each pairing of a grid with a tb0 file, then reads the attributes of
// the "crs" variable and the time variable. The grid decides the datum and the projection, the
// tb0's unit decides whether there are time bounds, so the two are varied together rather than in
// separate runs.
TEST(MetGridNetcdfMetadata, TheGridsOwnCoordinateSystemAndTimeBoundsOnlyForAmounts) {
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0Text("mm"));
  dir.Write("temperature.tb0", Tb0Text("dC"));
  dir.Write("wgs84.r2c", UtmGrid("WGS84"));
  dir.Write("nad83.r2c", UtmGrid("NAD83"));
  dir.Write("grs80.r2c", UtmGrid("GRS80"));
  // A zone the EPSG database has no NAD83 system for: PROJ's own description of it.
  dir.Write("nad83_zone31.r2c", UtmGrid("NAD83", "31"));
  // A LATLONG grid of 6 x 5 cells that names NAD83, given as a file. The WGS84 longitude and
  // latitude case below passes its geometry as options instead.
  dir.Write("nad83_latlong.r2c",
            ":FileType r2c ASCII\n:Projection LATLONG\n:Ellipsoid NAD83\n:AttributeName 1 a\n"
            ":xOrigin -114.8\n:yOrigin 50.4\n:xCount 6\n:yCount 5\n:xDelta 0.25\n:yDelta 0.2\n"
            ":EndHeader\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n");
  std::vector<std::string> latlong = GridArguments(TestGrid());
  const struct {
    const char* what;
    std::vector<std::string> grid;
    const char* tb0;
    const char* code;  // of the WKT, read back by PROJ
    const char* projected_name;
    const char* geographic_name;
    const char* datum;
    double inverse_flattening;
  } cases[] = {
      {"LATLONG, WGS84", latlong, "temperature.tb0", "EPSG:4326", "<none>", "WGS 84",
       "World Geodetic System 1984", 298.257223563},
      {"LATLONG, NAD83",
       {"--grid", "nad83_latlong.r2c"},
       "rain.tb0",
       "EPSG:4269",
       "<none>",
       "NAD83",
       "North American Datum 1983",
       298.257222101},
      {"UTM, WGS84",
       {"--grid", "wgs84.r2c"},
       "rain.tb0",
       "EPSG:32611",
       "WGS 84 / UTM zone 11N",
       "WGS 84",
       "World Geodetic System 1984",
       298.257223563},
      {"UTM, NAD83",
       {"--grid", "nad83.r2c"},
       "temperature.tb0",
       "EPSG:26911",
       "NAD83 / UTM zone 11N",
       "NAD83",
       "North American Datum 1983",
       298.257222101},
      {"UTM zone 31, NAD83",
       {"--grid", "nad83_zone31.r2c"},
       "rain.tb0",
       "",
       "<none>",
       "<none>",
       "North American Datum 1983",
       298.257222101},
      {"UTM, GRS80",
       {"--grid", "grs80.r2c"},
       "temperature.tb0",
       "",
       "<none>",
       "<none>",
       "Unknown based on GRS80 ellipsoid",
       298.257222101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scratch folder and the same output names, so each run replaces the files
    // of the one before. The status is asserted before the NetCDF is opened, or an older file
    // could be read in its place.
    std::vector<std::string> arguments = {c.tb0, "-o", "out.r2c", "--netcdf", "out.nc"};
    arguments.insert(arguments.end(), c.grid.begin(), c.grid.end());
    const ProgramRun run = MetGrid(arguments, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    int file = -1;
    ASSERT_EQ(nc_open((dir.path() / "out.nc").c_str(), NC_NOWRITE, &file), NC_NOERR);
    int crs = -1;
    ASSERT_EQ(nc_inq_varid(file, "crs", &crs), NC_NOERR);
    EXPECT_EQ(CodeOfWkt(TextAttribute(file, crs, "crs_wkt")), c.code);
    EXPECT_EQ(TextAttribute(file, crs, "projected_crs_name"), c.projected_name);
    EXPECT_EQ(TextAttribute(file, crs, "geographic_crs_name"), c.geographic_name);
    EXPECT_EQ(TextAttribute(file, crs, "horizontal_datum_name"), c.datum);
    // The ellipsoid's name follows from its flattening: 298.257223563 is WGS 84 and 298.257222101
    // is GRS 1980. Comparing doubles exactly works because the table holds the very same literal.
    EXPECT_EQ(TextAttribute(file, crs, "reference_ellipsoid_name"),
              c.inverse_flattening == 298.257223563 ? "WGS 84" : "GRS 1980");
    // Both ellipsoids have this semi-major axis in metres, so only the inverse flattening on the
    // next line tells them apart.
    EXPECT_EQ(DoubleAttribute(file, crs, "semi_major_axis"), 6378137.0);
    EXPECT_EQ(DoubleAttribute(file, crs, "inverse_flattening"), c.inverse_flattening);

    // An amount is the sum over its step, from its time to the next; a temperature is an
    // instant: no bounds.
    const bool temperature = std::string(c.tb0) == "temperature.tb0";
    int time = -1;
    int bounds = -1;
    ASSERT_EQ(nc_inq_varid(file, "time", &time), NC_NOERR);
    // For a temperature the lookup itself must fail with NC_ENOTVAR. A missing "bounds" attribute
    // alone would not show that the variable was left out.
    EXPECT_EQ(nc_inq_varid(file, "time_bnds", &bounds), temperature ? NC_ENOTVAR : NC_NOERR);
    EXPECT_EQ(TextAttribute(file, time, "bounds"), temperature ? "<none>" : "time_bnds");
    int values = -1;
    ASSERT_EQ(nc_inq_varid(file, temperature ? "tas" : "pr", &values), NC_NOERR);
    EXPECT_EQ(TextAttribute(file, values, "cell_methods"),
              temperature ? "time: point" : "time: sum");
    nc_close(file);
  }
}

// The history: the time in UTC within the run, the command as the shell takes it again,
// the version that --version prints.
TEST(MetGridNetcdfMetadata, ASeriesNamedAsOneOfTheFilesOwnNamesGetsAVariableOfItsOwn) {
  // The UTM grid is used because its NetCDF has more names of its own than a LATLONG one, among
  // them "lat" and "x_bnds". "flow" clashes with none and shows that an ordinary name is kept.
  const ScratchDir dir;
  dir.Write("utm.r2c", kUtmGrid);
  for (const std::string name : {"nv4", "time", "lat", "x_bnds", "crs", "flow"}) {
    SCOPED_TRACE(name);
    std::string tb0 = Tb0Text("cms");
    // 11 is the length of "test_series", the name that Tb0Text gives the quantity.
    tb0.replace(tb0.find("test_series"), 11, name);
    dir.Write("series.tb0", tb0);
    const ProgramRun run = MetGrid(
        {"series.tb0", "--grid", "utm.r2c", "-o", "out.r2c", "--netcdf", "out.nc"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    int file = -1;
    ASSERT_EQ(nc_open((dir.path() / "out.nc").c_str(), NC_NOWRITE, &file), NC_NOERR);
    // A clashing name gets the prefix "v_", so "time" becomes "v_time". The name from the tb0
    // survives in long_name, checked below.
    const std::string variable = name == "flow" ? name : "v_" + name;
    int values = -1;
    EXPECT_EQ(nc_inq_varid(file, variable.c_str(), &values), NC_NOERR) << variable;
    EXPECT_EQ(TextAttribute(file, values, "long_name"), name);
    nc_close(file);
  }
}

TEST(MetGridNetcdfMetadata, HistoryNamesTheTimeTheCommandAndTheVersion) {
  const ScratchDir dir;
  dir.Write("my rain.tb0", Tb0Text("mm"));
  // The blank in one name and the apostrophe in the other make the program quote words in the
  // history, in an input as well as in an output.
  std::vector<std::string> arguments = {"my rain.tb0", "--netcdf", "rain's.nc", "-o", "r.r2c"};
  const std::vector<std::string> grid = GridArguments(TestGrid());
  arguments.insert(arguments.end(), grid.begin(), grid.end());
  // The clock is read on both sides of the run, since the second in which the program writes its
  // history cannot be known beforehand.
  const std::time_t before = std::time(nullptr);
  const ProgramRun run = MetGrid(arguments, dir.path());
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(run.status, 0) << run.err;
  const ProgramRun version = MetGrid({"--version"}, dir.path());
  ASSERT_EQ(version.status, 0);

  int file = -1;
  ASSERT_EQ(nc_open((dir.path() / "rain's.nc").c_str(), NC_NOWRITE, &file), NC_NOERR);
  const std::string history = TextAttribute(file, NC_GLOBAL, "history");
  nc_close(file);
  std::smatch match;
  // Groups 1 to 6 are the time, 7 the command and 8 the text in the closing parentheses. The whole
  // line must match, so nothing may come before the time or after the last parenthesis.
  ASSERT_TRUE(std::regex_match(
      history, match, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)Z: (.*) \((.*)\))")))
      << history;
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0: 2016-02 becomes 116 and 1.
  utc.tm_year = std::stoi(match[1]) - 1900;
  utc.tm_mon = std::stoi(match[2]) - 1;
  utc.tm_mday = std::stoi(match[3]);
  utc.tm_hour = std::stoi(match[4]);
  utc.tm_min = std::stoi(match[5]);
  utc.tm_sec = std::stoi(match[6]);
  // timegm takes the fields as UTC. mktime would take them as local time and shift the result by
  // the zone of the machine that runs the test.
  const std::time_t written = timegm(&utc);
  EXPECT_GE(written, before - 1);
  EXPECT_LE(written, after + 1);
  // Inside single quotes the shell has no escape, so an apostrophe closes the quotes, stands
  // escaped by a backslash, and opens them again: rain's.nc becomes 'rain'\''s.nc'. The backslash
  // is doubled here only for C++.
  std::string command = "met-grid 'my rain.tb0' --netcdf 'rain'\\''s.nc' -o r.r2c";
  for (const std::string& word : grid) command += " " + word;
  EXPECT_EQ(match[7], command);
  // --version ends its output with a newline, which the history leaves out.
  EXPECT_EQ(match[8].str() + "\n", version.out);
}

TEST(MetGridNetcdfMetadata, WordsAreQuotedWhereTheShellWouldReadThemOtherwise) {
  // The first four words hold only characters that the shell takes as they are, such as "=", ":"
  // and "/", and must stay bare. An empty word needs quotes too, or the shell would drop it from
  // the command.
  const struct {
    const char* word;
    const char* shown;
  } cases[] = {
      {"rain.tb0", "rain.tb0"},
      {"../grids/rain_2016.nc", "../grids/rain_2016.nc"},
      {"--origin=-118", "--origin=-118"},
      {"watershed.r2c:Elevation", "watershed.r2c:Elevation"},
      {"", "''"},
      {"my rain.tb0", "'my rain.tb0'"},
      {"it's", "'it'\\''s'"},
      {"$HOME/x", "'$HOME/x'"},
      {"a*b", "'a*b'"},
      {"a;b", "'a;b'"},
      {"tab\there", "'tab\there'"},
  };
  for (const auto& c : cases) EXPECT_EQ(met_grid::ShellWord(c.word), c.shown) << c.word;
}

}  // namespace
}  // namespace met_grid_test
