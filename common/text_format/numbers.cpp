#include "text_format/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace text_format {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Length of the run of digits at the start of `text`.
std::size_t DigitRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && IsDigit(text[n])) ++n;
  return n;
}

// Whether the magnitude of `number`, a nonzero decimal number of the grammar of ParseReal
// without a leading '+' and with its exponent letter (if any) at `exponent_at`, is below
// 1: the decimal exponent of its leading nonzero digit, once the written exponent has
// moved it, is negative. Works on the text alone, so that no exponent is too large for it.
bool BelowOne(std::string_view number, std::size_t exponent_at) {
  std::string_view mantissa = number.substr(0, exponent_at);
  if (mantissa.front() == '-') mantissa.remove_prefix(1);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::string_view whole = mantissa.substr(0, point);
  std::int64_t lead = 0;  // decimal exponent of the leading nonzero digit as written
  if (const std::size_t digit = whole.find_first_not_of('0'); digit != std::string_view::npos) {
    lead = static_cast<std::int64_t>(whole.size() - digit) - 1;
  } else {
    const std::string_view fraction = mantissa.substr(std::min(point + 1, mantissa.size()));
    lead = -static_cast<std::int64_t>(fraction.find_first_not_of('0')) - 1;
  }
  std::int64_t exponent = 0;
  if (exponent_at != std::string_view::npos) {
    std::string_view digits = number.substr(exponent_at + 1);
    const bool negative = digits.front() == '-';
    if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
    constexpr std::int64_t kSaturation = std::int64_t{1} << 40;  // far beyond any float
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), kSaturation);
    if (negative) exponent = -exponent;
  }
  return lead + exponent < 0;
}

// Reads a plain decimal of at most seven digits, such as "-12.5", "0.0" or "3" (an
// optional sign, digits, an optional point and digits, no exponent), as the exact quotient
// of two floats: its digits as a whole number, below 2^24, and a power of ten up to 10^7,
// both exact in single precision, so that one correctly rounded division rounds the
// decimal once, as the general conversion does. Returns false for anything else.
bool ParseShortDecimal(std::string_view token, float& value) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  constexpr int kMostDigits = 7;
  std::size_t pos = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) ++pos;
  std::uint32_t digits = 0;
  int count = 0;
  int decimals = -1;  // digits after the point; -1 without a point
  for (; pos < token.size(); ++pos) {
    const char c = token[pos];
    if (IsDigit(c)) {
      if (++count > kMostDigits) return false;
      digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  const float magnitude = static_cast<float>(digits) / kPowers[std::max(decimals, 0)];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseInteger(std::string_view token, std::int32_t& value) {
  std::string_view digits = token;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || DigitRun(digits) != digits.size()) return false;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{1} << 31) return false;
  }
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT32_MAX || signed_value < INT32_MIN) return false;
  value = static_cast<std::int32_t>(signed_value);
  return true;
}

bool ParseReal(std::string_view token, float& value) {
  if (ParseShortDecimal(token, value)) return true;
  // Check the grammar first; from_chars alone would accept "inf", "nan" and stop early.
  std::size_t pos = 0;
  if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
  const std::size_t int_digits = DigitRun(token.substr(pos));
  pos += int_digits;
  std::size_t frac_digits = 0;
  if (pos < token.size() && token[pos] == '.') {
    ++pos;
    frac_digits = DigitRun(token.substr(pos));
    pos += frac_digits;
  }
  if (int_digits + frac_digits == 0) return false;
  std::size_t exponent_at = std::string_view::npos;
  if (pos < token.size()) {
    const char e = token[pos];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
    exponent_at = pos++;
    if (pos < token.size() && (token[pos] == '+' || token[pos] == '-')) ++pos;
    const std::size_t exp_digits = DigitRun(token.substr(pos));
    if (exp_digits == 0) return false;
    pos += exp_digits;
    if (pos != token.size()) return false;
  }

  // from_chars takes neither a leading '+' nor the exponent letter D.
  std::string_view text = token;
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (exponent_at != std::string_view::npos) --exponent_at;
  }
  std::string spelled;
  if (exponent_at != std::string_view::npos && (text[exponent_at] | 0x20) == 'd') {
    spelled.assign(text);
    spelled[exponent_at] = 'e';
    text = spelled;
  }
  const char* const first = text.data();
  const char* const last = first + text.size();
  float result = 0.0f;
  const std::from_chars_result parsed = std::from_chars(first, last, result);
  if (parsed.ptr != last) return false;
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too small for single precision reads as zero; too large is not a value.
    if (!BelowOne(text, exponent_at)) return false;
    result = text.front() == '-' ? -0.0f : 0.0f;
  } else if (parsed.ec != std::errc() || std::isinf(result)) {
    return false;
  }
  value = result;
  return true;
}

namespace {

// Appends `value` with the fewest decimals, up to two, that read back as the same float,
// and returns true; returns false when it needs more (or lies outside 0.01 to 1e5, where
// the shortest form may be written with an exponent). Most values of the climate files
// and logs have one decimal: this spares them the general shortest-digits search.
bool AppendFewDecimals(std::string& out, float value) {
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 0.01f && magnitude < 1e5f)) return false;
  std::uint32_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  int exponent = 0;
  const double fraction = std::frexp(static_cast<double>(magnitude), &exponent);
  // A decimal reads back as `magnitude` when it lies closer to it than to its neighbours:
  // within half the gap above, or half the gap below (which is half as wide at a power of
  // two); exactly half a gap away only when the float's last bit is even.
  const double half_gap_above = std::ldexp(1.0, exponent - 25);
  const double half_gap_below = fraction == 0.5 ? half_gap_above / 2 : half_gap_above;
  const bool even = (bits & 1u) == 0;
  constexpr double kScale[] = {1.0, 10.0, 100.0};
  for (int decimals = 0; decimals <= 2; ++decimals) {
    // Both products and the difference are exact in double precision.
    const double scaled = static_cast<double>(magnitude) * kScale[decimals];
    const double nearest = std::nearbyint(scaled);
    const double distance = std::fabs(nearest - scaled);
    const double limit = (nearest >= scaled ? half_gap_above : half_gap_below) * kScale[decimals];
    if (distance < limit || (distance == limit && even)) {
      std::uint64_t units = static_cast<std::uint64_t>(nearest);
      char buffer[32];
      char* const end = buffer + sizeof buffer;
      char* p = end;
      if (decimals == 0) *--p = '0';  // a whole number is written with ".0"
      for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
      }
      *--p = '.';
      do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
      } while (units != 0);
      if (std::signbit(value)) *--p = '-';
      out.append(p, end);
      return true;
    }
  }
  return false;
}

}  // namespace

void AppendNatural(std::string& out, float value) {
  if (AppendFewDecimals(out, value)) return;
  std::array<char, 48> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  const std::string_view text =
      ec == std::errc() ? std::string_view(buffer.data(), end) : std::string_view();
  out += text;
  if (std::isfinite(value) && text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendNatural(std::string& out, std::int64_t value) {
  std::array<char, 24> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), ec == std::errc() ? end : buffer.data());
}

}  // namespace text_format
