/*
 * Prints a float as the shortest text that reads back to it, then parses that text as a double.
 */
#include "grid_geometry/decimal_value.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace grid_geometry {

double DecimalOf(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  // Stands if the printing fails.
  double decimal = static_cast<double>(value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, decimal);
  return decimal;
}

}  // namespace grid_geometry
