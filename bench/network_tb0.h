// The network of real archives the bench grids: 300 stations over southern Ontario (UTM
// zone 17), half of them in clusters (towns), the rest anywhere, with a leap year of daily
// precipitation (2016) as a tb0 file; 10% of the values missing at random, a tenth of the
// stations starting late, a tenth ending early, a two-week outage of a tenth.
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

}  // namespace bench

#endif  // TARNVALE_BENCH_NETWORK_TB0_H_
