// The library reads the numbers of a header (positions, origins, deltas, elevations) and
// of a data line into single precision. The grid's tools compute with the decimal numbers
// the file holds: -114.07 as -114.07, not as the single-precision -114.06999969..., so that
// distances are those between the places the file gives.
#ifndef TARNVALE_GRID_GEOMETRY_DECIMAL_VALUE_H_
#define TARNVALE_GRID_GEOMETRY_DECIMAL_VALUE_H_

namespace grid_geometry {

// Returns the shortest decimal number that reads back as `value` in single precision, as a
// double: the number the file wrote whenever it wrote at most seven significant digits.
// Infinities and NaN are returned as they are.
double DecimalOf(float value);

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_DECIMAL_VALUE_H_
