// The values of an r2c frame as met-grid writes them: fixed point with three decimals,
// rounded as printf's "%.3f" rounds, except that a value that rounds to zero is written
// "0.000", never "-0.000". Fast enough for tens of millions of values a run.
#ifndef TARNVALE_MET_GRID_THREE_DECIMALS_H_
#define TARNVALE_MET_GRID_THREE_DECIMALS_H_

#include <cstddef>
#include <span>

namespace met_grid {

// The most characters AppendThreeDecimals writes (the largest double has 309 digits).
inline constexpr std::size_t kMaxThreeDecimalsChars = 320;

// Writes `value` (finite) at `out`, which has room for kMaxThreeDecimalsChars characters
// (it may write past the text it leaves), and returns the end of the text it wrote: "12.346",
// "-0.500", "0.000", "-999.000".
char* AppendThreeDecimals(char* out, double value);

// How AppendThreeDecimalsRow goes about it: the fastest way the processor allows, or value
// by value as AppendThreeDecimals (for the tests that compare the two).
enum class RowWay { kFastest, kEachValue };

// Writes `values` (finite) at `out` as AppendThreeDecimals does, separated by one blank;
// `out` has room for kMaxThreeDecimalsChars + 1 characters per value (it may write past the
// text it leaves). Returns the end. Both ways give the same text.
char* AppendThreeDecimalsRow(char* out, std::span<const double> values,
                             RowWay way = RowWay::kFastest);

// The single-precision number that the text AppendThreeDecimals writes for `value` reads
// as (correctly rounded), so that a NetCDF holds exactly what the r2c says.
float ThreeDecimalsValue(double value);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_THREE_DECIMALS_H_
