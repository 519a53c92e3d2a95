#include "three_decimals.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace met_grid {
namespace {

// Below this many thousandths the value times 1000 is rounded in double precision with
// an error far below the 0.001 that tells a tie apart (its spacing is 2^-10 at most).
constexpr double kFastLimit = 4398046511104.0;  // 2^42
// Adding and taking away 1.5 x 2^52 rounds a double below 2^51 to the nearest whole
// number, ties to even, as printf does.
constexpr double kRoundingShift = 6755399441055744.0;
// A value times 1000 this close to a half is rounded from its exact decimal expansion.
constexpr double kNearHalf = 0.499;

// "000" to "999".
struct ThreeDigits {
  char digits[1000][3];
  constexpr ThreeDigits() : digits() {
    for (int i = 0; i < 1000; ++i) {
      digits[i][0] = static_cast<char>('0' + i / 100);
      digits[i][1] = static_cast<char>('0' + i / 10 % 10);
      digits[i][2] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr ThreeDigits kThreeDigits;

// The whole numbers 0 to 999 as written, "0" to "999", each in 4 characters, with their
// length; and the decimals ".000" to ".999".
struct SmallNumbers {
  char whole[1000][4];
  unsigned char length[1000];
  char decimals[1000][4];
  constexpr SmallNumbers() : whole(), length(), decimals() {
    for (int i = 0; i < 1000; ++i) {
      const int digits = i >= 100 ? 3 : i >= 10 ? 2 : 1;
      length[i] = static_cast<unsigned char>(digits);
      for (int d = 0; d < digits; ++d) whole[i][d] = kThreeDigits.digits[i][3 - digits + d];
      decimals[i][0] = '.';
      for (int d = 0; d < 3; ++d) decimals[i][d + 1] = kThreeDigits.digits[i][d];
    }
  }
};
constexpr SmallNumbers kSmall;
// Values below 1000 in magnitude take the table's way.
constexpr std::uint64_t kSmallLimit = 1000000;

// The value in thousandths, rounded, when the fast way is exact.
bool Thousandths(double value, std::int64_t& thousandths) {
  const double scaled = value * 1000.0;
  if (!(std::fabs(scaled) < kFastLimit)) return false;
  const double rounded = (scaled + kRoundingShift) - kRoundingShift;
  if (std::fabs(scaled - rounded) > kNearHalf) return false;
  thousandths = static_cast<std::int64_t>(rounded);
  return true;
}

// Writes a whole number below 10^13 without leading zeros.
char* AppendWhole(char* out, std::uint64_t whole) {
  if (whole < 10) {
    *out++ = static_cast<char>('0' + whole);
    return out;
  }
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  while (whole >= 1000) {
    p -= 3;
    std::memcpy(p, kThreeDigits.digits[whole % 1000], 3);
    whole /= 1000;
  }
  const char* top = kThreeDigits.digits[whole];
  const int skip = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
  p -= 3 - skip;
  std::memcpy(p, top + skip, static_cast<std::size_t>(3 - skip));
  const std::size_t length = static_cast<std::size_t>(end - p);
  std::memcpy(out, p, length);
  return out + length;
}

// The slow way, exact for every finite double: the decimal expansion rounded by to_chars.
[[gnu::noinline]] char* AppendExact(char* out, double value) {
  const std::to_chars_result written =
      std::to_chars(out, out + kMaxThreeDecimalsChars, value, std::chars_format::fixed, 3);
  char* end = written.ptr;
  if (end - out == 6 && std::memcmp(out, "-0.000", 6) == 0) {
    std::memcpy(out, "0.000", 5);
    end = out + 5;
  }
  return end;
}

// Values outside the fast way, and those in it that are not below 1000, are written by
// functions of their own, so that the common case stays small enough to be inlined.
[[gnu::noinline]] char* AppendLarge(char* out, std::uint64_t magnitude) {
  out = AppendWhole(out, magnitude / 1000);
  *out++ = '.';
  std::memcpy(out, kThreeDigits.digits[magnitude % 1000], 3);
  return out + 3;
}

inline char* Append(char* out, double value) {
  std::int64_t thousandths = 0;
  if (!Thousandths(value, thousandths)) return AppendExact(out, value);
  // The sign without a branch: temperatures change sign too often to guess it.
  const bool negative = thousandths < 0;
  *out = '-';
  out += negative;
  const std::uint64_t magnitude = static_cast<std::uint64_t>(negative ? -thousandths : thousandths);
  if (magnitude >= kSmallLimit) return AppendLarge(out, magnitude);
  const std::size_t whole = magnitude / 1000;
  std::memcpy(out, kSmall.whole[whole], 4);
  out += kSmall.length[whole];
  std::memcpy(out, kSmall.decimals[magnitude - whole * 1000], 4);
  return out + 4;
}

}  // namespace

char* AppendThreeDecimals(char* out, double value) {
  return Append(out, value);
}

char* AppendThreeDecimalsRow(char* out, std::span<const double> values) {
  if (values.empty()) return out;
  for (const double value : values) {
    out = Append(out, value);
    *out++ = ' ';
  }
  return out - 1;  // no blank after the last
}

float ThreeDecimalsValue(double value) {
  std::int64_t thousandths = 0;
  if (Thousandths(value, thousandths)) {
    // Exact: thousandths / 1000 in double lies far from any midpoint of two floats.
    return static_cast<float>(static_cast<double>(thousandths) / 1000.0);
  }
  char text[kMaxThreeDecimalsChars];
  const char* end = AppendExact(text, value);
  float number = 0.0f;
  if (std::from_chars(text, end, number).ec == std::errc::result_out_of_range) {
    number = value < 0.0 ? -HUGE_VALF : HUGE_VALF;
  }
  return number;
}

}  // namespace met_grid
