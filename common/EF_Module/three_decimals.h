// The values of r2c frames written with three decimals: fixed point, rounded as printf's
// "%.3f" rounds, except that a value that rounds to zero is written "0.000", never
// "-0.000". Fast enough for tens of millions of values a run. Internal to the library
// (its r2c writer uses it), not installed; met-grid's cross-validation table and NetCDF
// values take it too, so that they say what its r2c frames say.
#ifndef TARNVALE_EF_MODULE_THREE_DECIMALS_H_
#define TARNVALE_EF_MODULE_THREE_DECIMALS_H_

#include <cstddef>
#include <span>

namespace EF_Module {

// The most characters AppendThreeDecimals writes (the largest double has 309 digits).
inline constexpr std::size_t kMaxThreeDecimalsChars = 320;

// Writes `value` at `out`, which has room for kMaxThreeDecimalsChars characters (it may
// write past the text it leaves), and returns the end of the text it wrote: "12.346",
// "-0.500", "0.000", "-999.000"; a value that is not finite as printf writes it ("inf",
// "-nan").
char* AppendThreeDecimals(char* out, double value);

// How AppendThreeDecimalsRow goes about it: the fastest way the processor allows, or value
// by value as AppendThreeDecimals (for the tests that compare the two).
enum class RowWay { kFastest, kEachValue };

// Writes `values` at `out` as AppendThreeDecimals does, separated by one blank; `out` has
// room for kMaxThreeDecimalsChars + 1 characters per value (it may write past the text it
// leaves). Returns the end. Both ways give the same text.
char* AppendThreeDecimalsRow(char* out, std::span<const double> values,
                             RowWay way = RowWay::kFastest);

// The single-precision number that the text AppendThreeDecimals writes for `value` reads
// as (correctly rounded).
float ThreeDecimalsValue(double value);

// ThreeDecimalsValue of each of `values` into `out` (of the same size), the fastest way the
// processor allows or value by value; both ways give the same numbers.
void ThreeDecimalsValues(std::span<const double> values, std::span<float> out,
                         RowWay way = RowWay::kFastest);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_THREE_DECIMALS_H_
