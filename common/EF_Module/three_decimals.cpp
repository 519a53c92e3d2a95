#include "EF_Module/three_decimals.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace EF_Module {
namespace {

// Whether the processor has AVX2 (asked once); false on other processors than x86-64.
bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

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

// Rows are written four values at a time where the processor has AVX2 (an x86-64 with its
// intrinsics, compiled for them in that function only): the four are split into signed whole parts
// and decimals side by side, then each is written by two table look-ups. Four values of which one
// is not below 1000 in magnitude or lies near a tie at the third decimal are written by Append;
// both ways give the same text.
constexpr std::size_t kLanes = 4;

// Values that times 1000 round to at most 999999 in magnitude.
constexpr double kSmallScaledLimit = 999999.5;

// The signed whole parts "-999" to "999" in 4 characters, with their length in the fifth
// byte: entry w for w from 0 to 999, entry 1000 + w for -w (a value in (-1, 0) that does
// not round to 0 has "-0").
struct SignedWholes {
  std::uint64_t entry[2000];
  constexpr SignedWholes() : entry() {
    for (int i = 0; i < 2000; ++i) {
      const int whole = i % 1000;
      const bool negative = i >= 1000;
      std::uint64_t text = negative ? '-' : 0;
      int length = negative ? 1 : 0;
      for (int d = 0; d < kSmall.length[whole]; ++d, ++length) {
        text |= static_cast<std::uint64_t>(static_cast<unsigned char>(kSmall.whole[whole][d]))
                << (8 * length);
      }
      entry[i] = text | static_cast<std::uint64_t>(length) << 32;
    }
  }
};
constexpr SignedWholes kSignedWholes;

// ".000 " to ".999 ": the decimals and the blank after them, in 8 bytes.
struct DecimalsAndBlank {
  std::uint64_t entry[1000];
  constexpr DecimalsAndBlank() : entry() {
    for (int i = 0; i < 1000; ++i) {
      std::uint64_t text = static_cast<std::uint64_t>(' ') << 32;
      for (int d = 0; d < 4; ++d) {
        text |= static_cast<std::uint64_t>(static_cast<unsigned char>(kSmall.decimals[i][d]))
                << (8 * d);
      }
      entry[i] = text;
    }
  }
};
constexpr DecimalsAndBlank kDecimalsAndBlank;

// Writes `values` as Append does, each followed by a blank.
char* AppendEach(char* out, const double* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out = Append(out, values[i]);
    *out++ = ' ';
  }
  return out;
}

// Writes a value below 1000 in magnitude, followed by a blank (in 8 bytes at most past
// the end), from the entry of its signed whole part in kSignedWholes and its decimals.
inline char* AppendSmall(char* out, std::uint64_t whole, std::uint64_t decimals) {
  const std::uint64_t text = kSignedWholes.entry[whole];
  std::memcpy(out, &text, sizeof text);
  out += text >> 32;
  std::memcpy(out, &kDecimalsAndBlank.entry[decimals], sizeof(std::uint64_t));
  return out + 5;
}

#if defined(__x86_64__)
// Writes `count` values (a multiple of kLanes) as AppendEach does, kLanes at a time. Each
// value is worked along short independent paths, so that the processor overlaps many.
[[gnu::target("avx2")]] char* AppendLanes(char* out, const double* values, std::size_t count) {
  const __m256d thousand = _mm256_set1_pd(1000.0);
  const __m256d shift = _mm256_set1_pd(kRoundingShift);
  const __m256i shift_bits = _mm256_castpd_si256(shift);
  const __m256d magnitude_bits = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
  for (std::size_t i = 0; i < count; i += kLanes) {
    const __m256d scaled = _mm256_mul_pd(_mm256_loadu_pd(values + i), thousand);
    const __m256d size = _mm256_and_pd(scaled, magnitude_bits);
    // Whether Append writes the value by the table's way: below 1000 in magnitude and
    // away from a tie, with the rounding that Thousandths does.
    const __m256d rounded = _mm256_sub_pd(_mm256_add_pd(scaled, shift), shift);
    const __m256d rounding = _mm256_and_pd(_mm256_sub_pd(scaled, rounded), magnitude_bits);
    const __m256d other_way =
        _mm256_or_pd(_mm256_cmp_pd(size, _mm256_set1_pd(kSmallScaledLimit), _CMP_NLT_UQ),
                     _mm256_cmp_pd(rounding, _mm256_set1_pd(kNearHalf), _CMP_GT_OQ));
    if (_mm256_movemask_pd(other_way) != 0) {
      out = AppendEach(out, values + i, kLanes);
      continue;
    }
    // The thousandths rounded, ties to even, as the low bits of size + kRoundingShift;
    // rounding is symmetric, so that this is the magnitude of the rounded value, which is
    // negative exactly when the value is below -0.5.
    const __m256i magnitude =
        _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(size, shift)), shift_bits);
    const __m256i negative =
        _mm256_castpd_si256(_mm256_cmp_pd(scaled, _mm256_set1_pd(-0.5), _CMP_LT_OQ));
    // size / 1000 lies within 0.4995 of the whole part of magnitude / 1000 plus a half, as
    // size is within 0.499 of magnitude, and the error of multiplying by 0.001 is far
    // smaller: rounding size / 1000 - 0.4995 gives the whole part exactly.
    const __m256d whole_shifted = _mm256_add_pd(
        _mm256_sub_pd(_mm256_mul_pd(size, _mm256_set1_pd(0.001)), _mm256_set1_pd(0.4995)), shift);
    const __m256i whole = _mm256_sub_epi64(_mm256_castpd_si256(whole_shifted), shift_bits);
    const __m256i decimals =
        _mm256_sub_epi64(magnitude, _mm256_mul_epu32(whole, _mm256_set1_epi64x(1000)));
    const __m256i entry =
        _mm256_add_epi64(whole, _mm256_and_si256(negative, _mm256_set1_epi64x(1000)));
    // Per value, the entry in the low half and the decimals in the high half.
    alignas(32) std::uint64_t split[kLanes];
    _mm256_store_si256(reinterpret_cast<__m256i*>(split),
                       _mm256_or_si256(entry, _mm256_slli_epi64(decimals, 32)));
    out = AppendSmall(out, split[0] & 0xffffffffu, split[0] >> 32);
    out = AppendSmall(out, split[1] & 0xffffffffu, split[1] >> 32);
    out = AppendSmall(out, split[2] & 0xffffffffu, split[2] >> 32);
    out = AppendSmall(out, split[3] & 0xffffffffu, split[3] >> 32);
  }
  return out;
}

// Rounds `count` values (a multiple of kLanes) as ThreeDecimalsValue does, kLanes at a
// time; four of which one is not on the fast way are rounded by ThreeDecimalsValue.
[[gnu::target("avx2")]] void RoundLanes(const double* values, std::size_t count, float* out) {
  const __m256d thousand = _mm256_set1_pd(1000.0);
  const __m256d shift = _mm256_set1_pd(kRoundingShift);
  const __m256d magnitude_bits = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
  for (std::size_t i = 0; i < count; i += kLanes) {
    const __m256d scaled = _mm256_mul_pd(_mm256_loadu_pd(values + i), thousand);
    const __m256d rounded = _mm256_sub_pd(_mm256_add_pd(scaled, shift), shift);
    const __m256d rounding = _mm256_and_pd(_mm256_sub_pd(scaled, rounded), magnitude_bits);
    const __m256d other_way =
        _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(scaled, magnitude_bits),
                                   _mm256_set1_pd(kFastLimit), _CMP_NLT_UQ),
                     _mm256_cmp_pd(rounding, _mm256_set1_pd(kNearHalf), _CMP_GT_OQ));
    if (_mm256_movemask_pd(other_way) != 0) {
      for (std::size_t k = i; k < i + kLanes; ++k) out[k] = ThreeDecimalsValue(values[k]);
      continue;
    }
    _mm_storeu_ps(out + i, _mm256_cvtpd_ps(_mm256_div_pd(rounded, thousand)));
  }
}

#else
char* AppendLanes(char* out, const double*, std::size_t) {
  return out;
}
void RoundLanes(const double*, std::size_t, float*) {}
#endif

}  // namespace

char* AppendThreeDecimals(char* out, double value) {
  return Append(out, value);
}

char* AppendThreeDecimalsRow(char* out, std::span<const double> values, RowWay way) {
  if (values.empty()) return out;
  std::size_t lanes = 0;
  if (way == RowWay::kFastest && HasAvx2()) {
    lanes = values.size() / kLanes * kLanes;
    out = AppendLanes(out, values.data(), lanes);
  }
  out = AppendEach(out, values.data() + lanes, values.size() - lanes);
  return out - 1;  // no blank after the last
}

void ThreeDecimalsValues(std::span<const double> values, std::span<float> out, RowWay way) {
  std::size_t lanes = 0;
  if (way == RowWay::kFastest && HasAvx2()) {
    lanes = values.size() / kLanes * kLanes;
    RoundLanes(values.data(), lanes, out.data());
  }
  for (std::size_t i = lanes; i < values.size(); ++i) out[i] = ThreeDecimalsValue(values[i]);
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

}  // namespace EF_Module
