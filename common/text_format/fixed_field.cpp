#include "text_format/fixed_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace text_format {
namespace {

// Appends `digits` right-aligned in `width`, or asterisks when they are too many.
void AppendRightAligned(std::string& out, std::string_view digits, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (digits.size() > w) {
    out.append(w, '*');
    return;
  }
  out.append(w - digits.size(), ' ');
  out += digits;
}

}  // namespace

void AppendFixed(std::string& out, double value, int width, int decimals) {
  if (!std::isfinite(value)) {
    out.append(static_cast<std::size_t>(std::max(width, 0)), '*');
    return;
  }
  // 309 integer digits at most for a double, plus sign, point and decimals.
  std::array<char, 400> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1,
                                       value, std::chars_format::fixed, std::max(decimals, 0));
  if (ec != std::errc()) {
    out.append(static_cast<std::size_t>(std::max(width, 0)), '*');
    return;
  }
  char* last = end;
  if (decimals <= 0) *last++ = '.';
  AppendRightAligned(out, std::string_view(buffer.data(), last - buffer.data()), width);
}

void AppendFixed(std::string& out, float value, int width, int decimals) {
  // A float has 24 significant bits and 10^decimals at most 24 more for up to 7 decimals,
  // so value x 10^decimals is exact in a double below 2^53: rounding that product to the
  // nearest integer (ties to even) is exactly the rounding of the decimal conversion.
  constexpr double kScale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (decimals < 0 || decimals > 7 || !(std::fabs(value) < 1e8f)) {
    AppendFixed(out, static_cast<double>(value), width, decimals);
    return;
  }
  const double scaled = std::nearbyint(static_cast<double>(value) * kScale[decimals]);
  std::uint64_t units = static_cast<std::uint64_t>(std::fabs(scaled));
  std::array<char, 32> buffer;
  char* p = buffer.data() + buffer.size();
  if (decimals == 0) *--p = '.';
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (std::signbit(value)) *--p = '-';
  AppendRightAligned(out, std::string_view(p, buffer.data() + buffer.size() - p), width);
}

void AppendInteger(std::string& out, std::int64_t value, int width) {
  std::array<char, 24> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  AppendRightAligned(out, std::string_view(buffer.data(), end - buffer.data()), width);
}

void AppendText(std::string& out, std::string_view text, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t n = std::min(text.size(), w);
  out.append(text.data(), n);
  out.append(w - n, ' ');
}

}  // namespace text_format
