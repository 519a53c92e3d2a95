// Fuzz target: the station-list line reader. Every line of the input goes through one
// StationLineReader, as the lines of "met_sta_list.txt" do; the whole input is also read
// as one integer field. The number read from a field is checked against a plain
// conversion of the field with its blanks removed.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_support.h"
#include "station_list.h"

namespace {

using fuzz_support::Check;
using Kind = quarn::StationLineReader::Line::Kind;

constexpr std::size_t kLineLimit = 80;
constexpr std::size_t kKeyStart = 43;  // column 44

// The value of an integer field by the plain rule: blanks removed, nothing left reads as
// 0, otherwise an optional sign and decimal digits that fit 32 bits.
std::optional<std::int32_t> FieldValue(std::string_view field) {
  std::string packed;
  for (char c : field) {
    if (c != ' ') packed += c;
  }
  if (packed.empty()) return 0;
  std::string_view digits = packed;
  const bool negative = digits.front() == '-';
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::string spelled = (negative ? "-" : "") + std::string(digits);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(spelled.data(), spelled.data() + spelled.size(), value);
  if (ec != std::errc() || end != spelled.data() + spelled.size()) return std::nullopt;
  return value;
}

void CheckField(std::string_view field) {
  std::int32_t value = -12345;
  const bool read = quarn::ReadIntegerField(field, value);
  const std::optional<std::int32_t> expected = FieldValue(field);
  Check(read == expected.has_value(), "ReadIntegerField accepts exactly the integer fields");
  if (read) Check(value == *expected, "ReadIntegerField gives the field's value");
  if (!read) Check(value == -12345, "a field that does not read leaves the value");
}

void CheckLine(const quarn::StationLineReader::Line& taken, std::string_view line) {
  const std::string_view text = taken.text;
  Check(text.empty() || text.data() == line.data(), "the line's text is the start of the line");
  Check(text.size() <= line.size() && text.size() <= kLineLimit,
        "the line's text is at most 80 characters");
  Check(text.empty() || text.back() != ' ', "the line's text has no trailing blank");
  const bool station_length = text.size() >= 55 && text.size() <= 57;
  switch (taken.kind) {
    case Kind::kBlank:
      Check(text.empty(), "only an empty text is a blank line");
      break;
    case Kind::kWrongLength:
      Check(!text.empty() && !station_length, "a skipped line is not 55 to 57 long");
      break;
    case Kind::kSameStation:
      Check(station_length, "a station line is 55 to 57 long");
      break;
    case Kind::kNewStation:
    case Kind::kUnreadable: {
      Check(station_length, "a station line is 55 to 57 long");
      const std::string_view field = text.substr(kKeyStart, text.size() - 9 - kKeyStart);
      const std::optional<std::int32_t> expected = FieldValue(field);
      Check((taken.kind == Kind::kNewStation) == expected.has_value(),
            "a new station's number field reads exactly when it is an integer field");
      if (expected) Check(taken.number == *expected, "a new station carries its number");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  CheckField(text);
  quarn::StationLineReader reader;
  fuzz_support::ForEachLine(text, [&reader](std::string_view line) {
    CheckLine(reader.Take(line), line);
    return true;
  });
  return 0;
}
