/*
 * Writes the network's input files: a tb0 with a column per station and a line per day, and a grid
 * given as an r2c header alone. Station positions and then daily values come from one generator
 * with a fixed seed, so an added or removed draw changes all that follows it.
 */
#include "network_tb0.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include "bench_run.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

constexpr double kMissingShare = 0.1;

}  // namespace

void WriteNetworkTb0(const fs::path& path, bool gaps, int days) {
  Lcg random(20160101);
  std::vector<double> x(kNetworkStations);
  std::vector<double> y(kNetworkStations);
  for (int s = 0; s < kNetworkStations; ++s) {
    if (s < kNetworkStations / 2) {
      // Ten towns, each with its stations within about 10 km.
      Lcg town(static_cast<std::uint64_t>(s % 10) + 7);
      // Stations with the same s % 10 seed `town` alike and so share a centre: 3 and 13 both use
      // seed 10. `random` then moves each by up to 0.125 degrees of longitude and 0.09 of
      // latitude.
      x[s] = -83.4 + 7.2 * town.Uniform() + 0.25 * (random.Uniform() - 0.5);
      y[s] = 43.4 + 5.2 * town.Uniform() + 0.18 * (random.Uniform() - 0.5);
    } else {
      x[s] = -83.7 + 7.8 * random.Uniform();
      y[s] = 43.2 + 5.6 * random.Uniform();
    }
  }
  std::ofstream out(path);
  out << "########################################\n"
         ":FileType tb0  ASCII  EnSim 1.0\n"
         ":Name               precipitation\n"
         ":Projection         LATLONG\n"
         ":Ellipsoid          WGS84\n"
         ":StartDate          2016/01/01\n"
         ":StartTime          00:00:00.0\n"
         ":DeltaT              24\n"
         ":ColumnMetaData\n";
  char cell[64];
  out << "   :ColumnUnits     ";
  for (int s = 0; s < kNetworkStations; ++s) out << "       mm ";
  out << "\n   :ColumnName      ";
  for (int s = 0; s < kNetworkStations; ++s) {
    std::snprintf(cell, sizeof cell, "NET_%05d ", s + 1);
    out << cell;
  }
  for (const auto& [keyword, values] :
       {std::pair{"   :ColumnLocationX ", &x}, std::pair{"   :ColumnLocationY ", &y}}) {
    out << '\n' << keyword;
    for (int s = 0; s < kNetworkStations; ++s) {
      std::snprintf(cell, sizeof cell, "%10.4f", (*values)[s]);
      out << cell;
    }
  }
  out << "\n:EndColumnMetaData\n:endHeader\n";
  for (int day = 0; day < days; ++day) {
    out << "                    ";
    for (int s = 0; s < kNetworkStations; ++s) {
      // Station 11 has no values on days 0 to 40 (30 + 11 = 41), and station 12 none from day 162
      // on (150 + 12).
      const bool starts_late = s % 10 == 1 && day < 30 + s % 200;
      const bool ends_early = s % 10 == 2 && day >= 150 + s % 200;
      const bool outage = s % 10 == 3 && day >= 200 && day < 214;
      const bool missing = random.Uniform() < kMissingShare || starts_late || ends_early || outage;
      const double rain = random.Uniform() < 0.6 ? 0.0 : 25.0 * random.Uniform();
      // `gaps` is looked at only here, after the draws, which keeps the sequence the same with and
      // without gaps.
      std::snprintf(cell, sizeof cell, "%10.2f", gaps && missing ? -99.0 : rain);
      out << cell;
    }
    out << '\n';
  }
}

// The grid is square: 400 cells of 1500 m reach 600 km east and north of the corner.
void WriteNetworkGrid(const fs::path& path, int cells, double delta) {
  char geometry[160];
  std::snprintf(geometry, sizeof geometry,
                ":xOrigin %.1f\n:yOrigin %.1f\n:xCount %d\n:yCount %d\n:xDelta %.1f\n"
                ":yDelta %.1f\n",
                kNetworkWest, kNetworkSouth, cells, cells, delta, delta);
  std::ofstream(path) << ":FileType r2c  ASCII  EnSim 1.0\n:Projection UTM\n:Ellipsoid WGS84\n"
                      << ":Zone " << kNetworkZone << '\n'
                      << geometry << ":EndHeader\n";
}

}  // namespace bench
