// The network of real archives the bench grids, and the grids it grids it onto: 300 stations over
// southern Ontario (UTM zone 17), half of them in clusters (towns), the rest anywhere, with a leap
// year of daily precipitation (2016) as a tb0 file; 10% of the values missing at random, a tenth of
// the stations starting late, a tenth ending early, a two-week outage of a tenth.
#ifndef TARNVALE_BENCH_NETWORK_TB0_H_
#define TARNVALE_BENCH_NETWORK_TB0_H_

#include <filesystem>

namespace bench {

inline constexpr int kNetworkStations = 300;
inline constexpr int kNetworkDays = 366;

// Writes the tb0 of the network to `path`, `days` long (the first days of the same series
// for fewer); with `gaps` false every value is present (the same values where the other
// file has one).
void WriteNetworkTb0(const std::filesystem::path& path, bool gaps, int days = kNetworkDays);

// The zone and the south-west corner of the grids the network is gridded onto.
inline constexpr int kNetworkZone = 17;
inline constexpr double kNetworkWest = 300000.0;
inline constexpr double kNetworkSouth = 4800000.0;

// Writes the r2c header of a grid of `cells` x `cells` UTM cells of `delta` metres from the
// network's corner to `path`.
void WriteNetworkGrid(const std::filesystem::path& path, int cells, double delta);

}  // namespace bench

#endif  // TARNVALE_BENCH_NETWORK_TB0_H_
