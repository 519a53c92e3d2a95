// met-sta-list choosing stations by a model's grid (--grid, --margin) and by distance from
// a point (--near), end to end: the distances are worked out here, independently of the
// program (the nearest point of a LATLONG grid's box found by search along its edges on
// the sphere of 6371.0 km, a UTM grid's rectangle in the plane with the stations projected
// by PROJ), and every station just inside a margin is listed while every one just
// outside is not; bad grids and bad values are refused with their status and message.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "great_circle.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ScratchDir;

constexpr char kTitleLine[] =
    "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
    "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n";

struct InventoryStation {
  std::int32_t id;
  const char* longitude;  // as the inventory writes it; "" for none
  const char* latitude;
};

// Around the LATLONG grid of kLatLongGrid (75-76 W, 45-45.6 N) and the UTM grid of
// kUtmGrid (zone 18, 420-480 km E, 5000-5050 km N, about 76 W 45 N): inside, on the edges,
// beyond each edge and corner, far away, and one without a position.
const std::vector<InventoryStation> kStations = {
    {1, "-75.5", "45.3"},
    {2, "-76", "45.1"},
    {3, "-75.4", "45.66"},
    {4, "-75.3", "44.93"},
    {5, "-74.91", "45.2"},
    {6, "-76.12", "45.5"},
    {7, "-74.95", "45.64"},
    {8, "-76.05", "44.97"},
    {9, "-74.5", "46.1"},
    {10, "-72", "44"},
    {11, "", ""},
    {12, "-75.98", "45.45"},
    {13, "-76.8", "45.2"},
    {14, "-76.2", "45.48"},
    {15, "-75.2", "45.02"},
    {16, "-76.31", "45.38"},
    {17, "-75.62", "45.22"},
    {18, "-119.5", "49.9"},
};

std::string InventoryText() {
  std::string text = kTitleLine;
  for (const InventoryStation& station : kStations) {
    text += "STATION " + std::to_string(station.id) + ",ONTARIO,6" + std::to_string(station.id) +
            "," + std::to_string(station.id) + "," + station.latitude + "," + station.longitude +
            ",100,2000,2010\n";
  }
  return text;
}

// A station's position as met-sta-list reads it: in single precision.
double AsRead(const char* text) {
  return static_cast<double>(std::stof(text));
}

using great_circle::Haversine;

// The least of `f` on [a, b], where it falls and then rises (or only does one of both).
double LeastAlong(const std::function<double(double)>& f, double a, double b) {
  for (int round = 0; round < 200; ++round) {
    const double m1 = a + (b - a) / 3;
    const double m2 = b - (b - a) / 3;
    if (f(m1) < f(m2)) {
      b = m2;
    } else {
      a = m1;
    }
  }
  return std::min({f(a), f(b), f((a + b) / 2)});
}

// The distance from a place to the box of longitudes west..east and latitudes
// south..north: 0 inside, else the least distance to a point of its four edges.
double BoxDistance(double lon, double lat, double west, double south, double east, double north) {
  if (lon >= west && lon <= east && lat >= south && lat <= north) return 0.0;
  return std::min({
      LeastAlong([&](double x) { return Haversine(lon, lat, x, south); }, west, east),
      LeastAlong([&](double x) { return Haversine(lon, lat, x, north); }, west, east),
      LeastAlong([&](double y) { return Haversine(lon, lat, west, y); }, south, north),
      LeastAlong([&](double y) { return Haversine(lon, lat, east, y); }, south, north),
  });
}

constexpr char kLatLongGrid[] =
    ":FileType r2c  ASCII  EnSim 1.0\n"
    ":Projection LATLONG\n"
    ":Ellipsoid WGS84\n"
    ":xOrigin -76.0\n"
    ":yOrigin 45.0\n"
    ":xCount 4\n"
    ":yCount 3\n"
    ":xDelta 0.25\n"
    ":yDelta 0.2\n"
    ":EndHeader\n";

constexpr char kUtmGrid[] =
    ":FileType r2c  ASCII  EnSim 1.0\n"
    ":Projection UTM\n"
    ":Zone 18\n"
    ":Ellipsoid NAD83\n"
    ":xOrigin 420000.0\n"
    ":yOrigin 5000000.0\n"
    ":xCount 30\n"
    ":yCount 25\n"
    ":xDelta 2000.0\n"
    ":yDelta 2000.0\n"
    ":EndHeader\n";

// The distance in km from each station with a position to the UTM grid of kUtmGrid: in
// the zone's plane, PROJ projecting the stations.
std::vector<double> UtmDistances() {
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32618", nullptr);
  PJ* projection = proj_normalize_for_visualization(context, raw);
  std::vector<double> distances;
  for (const InventoryStation& station : kStations) {
    if (*station.longitude == '\0') {
      distances.push_back(NAN);
      continue;
    }
    const PJ_COORD place = proj_trans(
        projection, PJ_FWD, proj_coord(AsRead(station.longitude), AsRead(station.latitude), 0, 0));
    const double dx = std::max({420000.0 - place.xy.x, place.xy.x - 480000.0, 0.0});
    const double dy = std::max({5000000.0 - place.xy.y, place.xy.y - 5050000.0, 0.0});
    distances.push_back(std::hypot(dx, dy) / 1000.0);
  }
  proj_destroy(projection);
  proj_destroy(raw);
  proj_context_destroy(context);
  return distances;
}

std::vector<double> LatLongDistances() {
  std::vector<double> distances;
  for (const InventoryStation& station : kStations) {
    distances.push_back(*station.longitude == '\0'
                            ? NAN
                            : BoxDistance(AsRead(station.longitude), AsRead(station.latitude),
                                          -76.0, 45.0, -75.0, 45.6));
  }
  return distances;
}

std::vector<double> NearDistances(double lon, double lat) {
  std::vector<double> distances;
  for (const InventoryStation& station : kStations) {
    distances.push_back(*station.longitude == '\0' ? NAN
                                                   : Haversine(lon, lat, AsRead(station.longitude),
                                                               AsRead(station.latitude)));
  }
  return distances;
}

std::string Km(double km) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", km);
  return text;
}

// The Station IDs of a station list, in its order: after the name (40 characters), the
// province code, then the number.
std::vector<std::int32_t> Listed(const std::string& list) {
  std::vector<std::int32_t> ids;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line.substr(40));
    std::string province;
    std::int32_t id = 0;
    fields >> province >> id;
    ids.push_back(id);
  }
  return ids;
}

class MetStaListGrid : public testing::Test {
 protected:
  MetStaListGrid() {
    dir_.Write("Station Inventory EN.csv", InventoryText());
    dir_.Write("basin.r2c", kLatLongGrid);
    dir_.Write("watershed.r2c", kUtmGrid);
  }
  ProgramRun Run(const std::vector<std::string>& arguments) const {
    return program_run::Run(MET_STA_LIST_PATH, arguments, {.directory = dir_.path()});
  }

  // Runs met-sta-list with the distance of every station's own up to `up_to_km`, a little
  // more and a little less, and checks that exactly the stations within that distance
  // are listed, in inventory order. `with_km` gives the arguments for a distance.
  void ChecksMargins(const std::vector<double>& distances, double up_to_km,
                     const std::function<std::vector<std::string>(double)>& with_km) const {
    std::set<double> margins;
    for (const double d : distances) {
      if (std::isnan(d) || d > up_to_km) continue;
      if (d > 0.001) margins.insert(d - 0.0005);
      margins.insert(d + 0.0005);
    }
    for (const double margin : margins) {
      SCOPED_TRACE("within " + Km(margin) + " km");
      std::vector<std::int32_t> expected;
      for (std::size_t s = 0; s < kStations.size(); ++s) {
        if (distances[s] <= margin) expected.push_back(kStations[s].id);
      }
      const ProgramRun run = Run(with_km(margin));
      if (expected.empty()) {
        EXPECT_EQ(run.status, 1) << run.err;
        continue;
      }
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Listed(run.out), expected);
    }
  }

  ScratchDir dir_;
};

TEST_F(MetStaListGrid, TakesTheStationsWithinTheMarginOfALatLongGrid) {
  const std::vector<double> distances = LatLongDistances();
  // Without a margin: the stations inside, and on the west edge (station 2).
  const ProgramRun inside = Run({"--grid", "basin.r2c"});
  ASSERT_EQ(inside.status, 0) << inside.err;
  EXPECT_EQ(Listed(inside.out), (std::vector<std::int32_t>{1, 2, 12, 15, 17}));
  EXPECT_EQ(inside.err, "met-sta-list: 5 of 18 stations of Station Inventory EN.csv listed\n");
  ChecksMargins(distances, 2000.0, [](double km) {
    return std::vector<std::string>{"--grid", "basin.r2c", "--margin", Km(km)};
  });
}

TEST_F(MetStaListGrid, TakesTheStationsWithinTheMarginOfAUtmGridInItsPlane) {
  const std::vector<double> distances = UtmDistances();
  EXPECT_GT(std::count(distances.begin(), distances.end(), 0.0), 0);
  ChecksMargins(distances, 60.0, [](double km) {  // each run sets PROJ up
    return std::vector<std::string>{"--margin=" + Km(km), "--grid", "watershed.r2c"};
  });
  // The grid narrows the named stations like any criterion.
  const ProgramRun named = Run({"--id", "1", "--id", "10", "--grid", "watershed.r2c", "--margin",
                                "1000", "--name", "STATION 1"});
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(Listed(named.out), (std::vector<std::int32_t>{1, 10}));
}

TEST_F(MetStaListGrid, TakesTheStationsNearAPointAndListsTheirDistances) {
  const std::vector<double> distances = NearDistances(-75.5, 45.25);
  ChecksMargins(distances, 2000.0, [](double km) {
    return std::vector<std::string>{"--near", "-75.5", "45.25", Km(km)};
  });

  const ProgramRun run = Run({"--near", "-75.5", "45.25", "40"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::size_t> by_distance;
  for (std::size_t s = 0; s < kStations.size(); ++s) {
    if (distances[s] <= 40.0) by_distance.push_back(s);
  }
  std::vector<std::int32_t> in_order;
  for (const std::size_t s : by_distance) in_order.push_back(kStations[s].id);
  EXPECT_EQ(Listed(run.out), in_order);  // the list keeps inventory order
  std::stable_sort(by_distance.begin(), by_distance.end(),
                   [&](std::size_t a, std::size_t b) { return distances[a] < distances[b]; });
  std::string expected = "met-sta-list: distances from -75.5 45.25, nearest first:\n";
  for (const std::size_t s : by_distance) {
    char line[64];
    std::snprintf(line, sizeof line, "%10.1f km  ", distances[s]);
    expected += line + std::string("STATION ") + std::to_string(kStations[s].id) + " (Station ID " +
                std::to_string(kStations[s].id) + ")\n";
  }
  EXPECT_EQ(run.err, expected + "met-sta-list: " + std::to_string(by_distance.size()) +
                         " of 18 stations of Station Inventory EN.csv listed\n");
}

TEST_F(MetStaListGrid, RefusesGridsThatMetGridRefusesAndBadValues) {
  dir_.Write("flat.r2c", ":FileType r2c  ASCII  EnSim 1.0\n:Projection LATLONG\n:EndHeader\n");
  dir_.Write("zoneless.r2c",
             ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:xCount 2\n:yCount 2\n"
             ":xDelta 1000\n:yDelta 1000\n:EndHeader\n");
  dir_.Write("lambert.r2c",
             ":FileType r2c  ASCII  EnSim 1.0\n:Projection LAMBERT\n:xCount 2\n:yCount 2\n"
             ":xDelta 1000\n:yDelta 1000\n:EndHeader\n");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{"--grid", "flat.r2c"},
       1,
       "flat.r2c: no :xCount line: the grid needs :xCount, :yCount, :xDelta and :yDelta\n"},
      {{"--grid", "zoneless.r2c"}, 1, "zoneless.r2c: a UTM grid without a :Zone line\n"},
      {{"--grid", "lambert.r2c"},
       1,
       "lambert.r2c: projection \"LAMBERT\" is not one met-sta-list knows (LATLONG or UTM)\n"},
      {{"--grid", "missing.r2c"}, 1, "missing.r2c: cannot open: No such file or directory\n"},
      {{"--grid", "basin.r2c", "--margin", "-1"},
       2,
       "--margin: '-1' is not a distance of 0 km or more\n"
       "Run with --help for more information.\n"},
      {{"--id", "1", "--margin", "5"},
       2,
       "--margin needs --grid FILE\nRun with --help for more information.\n"},
      {{"--near", "200", "45", "10"},
       2,
       "--near: LON '200' is not a longitude (-180 to 180); the order is --near LON LAT KM\n"
       "Run with --help for more information.\n"},
      {{"--near", "-75", "-95", "10"},
       2,
       "--near: LAT '-95' is not a latitude (-90 to 90); the order is --near LON LAT KM\n"
       "Run with --help for more information.\n"},
      {{"--near", "-75", "45", "0"},
       2,
       "--near: KM '0' is not a positive distance; the order is --near LON LAT KM\n"
       "Run with --help for more information.\n"},
      {{"--near", "-75", "45", "ten"},
       2,
       "--near: 'ten' is not a number\nRun with --help for more information.\n"},
      {{"--grid", "basin.r2c", "--margin", "0.5", "--near", "-119.5", "49.9", "10"},
       1,
       "no station selected: no station of Station Inventory EN.csv meets all of: --grid "
       "basin.r2c --margin 0.5 (5 stations), --near -119.5 49.9 10 (LON LAT KM) (1 station)\n"},
      {{"--near", "0", "0", "100"},
       1,
       "no station selected: no station of Station Inventory EN.csv meets --near 0 0 100 "
       "(LON LAT KM)\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "met-sta-list: " + c.err);
  }
  dir_.Write("ellipsoidless.r2c",
             ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:Zone 18\n:xOrigin 420000\n"
             ":yOrigin 5000000\n:xCount 2\n:yCount 2\n:xDelta 1000\n:yDelta 1000\n:EndHeader\n");
  const ProgramRun noted = Run({"--grid", "ellipsoidless.r2c", "--margin", "100"});
  EXPECT_EQ(noted.status, 0);
  EXPECT_TRUE(noted.err.starts_with(
      "met-sta-list: ellipsoidless.r2c: no :Ellipsoid line: UTM zone 18 taken on WGS84\n"))
      << noted.err;

  const ProgramRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"\n  --grid FILE ", "\n  --margin KM ", "\n  --near LON LAT KM ",
                           "--grid reads the model's r2c grid as met-grid does"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
