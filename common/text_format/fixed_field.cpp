#include "text_format/fixed_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace text_format {
namespace {

// Writes `digits` right-aligned in `width`, or asterisks when they are too many.
char* WriteRightAligned(char* out, std::string_view digits, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (digits.size() > w) return std::fill_n(out, w, '*');
  out = std::fill_n(out, w - digits.size(), ' ');
  return std::copy(digits.begin(), digits.end(), out);
}

// The powers of ten that a std::uint64_t holds: 10^n is the least number of n + 1 digits.
constexpr std::uint64_t kPowers[] = {1,
                                     10,
                                     100,
                                     1000,
                                     10000,
                                     100000,
                                     1000000,
                                     10000000,
                                     100000000,
                                     1000000000,
                                     10000000000,
                                     100000000000,
                                     1000000000000,
                                     10000000000000,
                                     100000000000000,
                                     1000000000000000,
                                     10000000000000000,
                                     100000000000000000,
                                     1000000000000000000,
                                     10000000000000000000u};
constexpr int kMostDigits = 20;  // of a std::uint64_t

// Whether `units` has at most `room` digits.
bool FitsIn(std::uint64_t units, int room) {
  return room > 0 && (room >= kMostDigits || units < kPowers[room]);
}

// Fits any field the writers use; wider fields take the general path.
constexpr int kShortField = 48;

// Appends a field of `width` characters written by `write`.
template <typename Write>
void AppendWritten(std::string& out, int width, Write write) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (w <= kShortField) {
    char field[kShortField];
    write(field);
    out.append(field, w);
  } else {
    const std::size_t old = out.size();
    out.resize(old + w);
    write(out.data() + old);
  }
}

}  // namespace

char* WriteFixed(char* out, double value, int width, int decimals) {
  if (!std::isfinite(value)) return std::fill_n(out, std::max(width, 0), '*');
  // 309 integer digits at most for a double, plus sign, point and decimals.
  std::array<char, 400> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value,
                                       std::chars_format::fixed, std::max(decimals, 0));
  if (ec != std::errc()) return std::fill_n(out, std::max(width, 0), '*');
  char* last = end;
  if (decimals <= 0) *last++ = '.';
  return WriteRightAligned(out, std::string_view(buffer.data(), last), width);
}

char* WriteFixed(char* out, float value, int width, int decimals) {
  // A float has 24 significant bits and 10^decimals at most 24 more for up to 7 decimals,
  // so value x 10^decimals is exact in a double below 2^53: rounding that product to the
  // nearest integer (ties to even) is exactly the rounding of the decimal conversion.
  static constexpr double kScale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  if (decimals < 0 || decimals > 7 || !(std::fabs(value) < 1e8f) || width > kShortField) {
    return WriteFixed(out, static_cast<double>(value), width, decimals);
  }
  const double scaled = std::nearbyint(std::fabs(static_cast<double>(value)) * kScale[decimals]);
  std::uint64_t units = static_cast<std::uint64_t>(scaled);
  // The digits are those of `units`, at least decimals + 1 of them; they fit when the
  // field keeps room for them, the point and a sign.
  const bool negative = std::signbit(value);
  const int room = width - 1 - (negative ? 1 : 0);
  if (decimals + 1 > room || !FitsIn(units, room)) return std::fill_n(out, std::max(width, 0), '*');
  char* const end = out + width;
  std::fill(out, end, ' ');
  char* p = end;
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
  if (negative) *--p = '-';
  return end;
}

char* WriteInteger(char* out, std::int64_t value, int width) {
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint64_t units =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (!FitsIn(units, width - (value < 0 ? 1 : 0))) return std::fill_n(out, std::max(width, 0), '*');
  char* const end = out + width;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  if (value < 0) *--p = '-';
  while (p != out) *--p = ' ';
  return end;
}

void AppendFixed(std::string& out, double value, int width, int decimals) {
  AppendWritten(out, width, [&](char* field) { WriteFixed(field, value, width, decimals); });
}

void AppendFixed(std::string& out, float value, int width, int decimals) {
  AppendWritten(out, width, [&](char* field) { WriteFixed(field, value, width, decimals); });
}

void AppendInteger(std::string& out, std::int64_t value, int width) {
  AppendWritten(out, width, [&](char* field) { WriteInteger(field, value, width); });
}

void AppendText(std::string& out, std::string_view text, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t n = std::min(text.size(), w);
  out.append(text.data(), n);
  out.append(w - n, ' ');
}

}  // namespace text_format
