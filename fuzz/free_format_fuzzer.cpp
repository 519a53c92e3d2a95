// Fuzz target: the free-format reader of the text-format unit and the number conversions
// under it. The input is read once item by item, once by typed reads chosen by the
// input's first byte, and once as a read that continues over the input's lines. Every
// unquoted value is converted with ParseInteger and ParseReal, whose results are checked
// against the C library's conversions of the same text.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz_support.h"
#include "text_format/free_format_reader.h"
#include "text_format/numbers.h"

namespace {

using fuzz_support::Check;
using text_format::FreeFormatReader;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// ParseInteger against std::from_chars, which takes the same digits but no leading '+'.
void CheckInteger(std::string_view token) {
  std::int32_t value = 77;
  const bool read = text_format::ParseInteger(token, value);
  std::string_view plain = token;
  if (plain.size() >= 2 && plain[0] == '+' && IsDigit(plain[1])) plain.remove_prefix(1);
  std::int32_t expected = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
  const bool valid = !plain.empty() && ec == std::errc() && end == plain.data() + plain.size();
  Check(read == valid, "ParseInteger accepts exactly the 32-bit decimal integers");
  Check(read ? value == expected : value == 77, "ParseInteger gives the value or leaves it");
}

// ParseReal against strtof, for the tokens that strtof reads whole and that are decimal
// numbers (no blank or control character in front, no hexadecimal, no inf or nan): the
// exponent letters d and D are spelled e for it. A magnitude too large for single
// precision is no value; one too small reads as zero or as the nearest small value.
void CheckReal(std::string_view token) {
  float value = 77.0f;
  const bool read = text_format::ParseReal(token, value);
  if (read)
    Check(std::isfinite(value), "ParseReal gives finite values");
  else
    Check(value == 77.0f, "ParseReal leaves the value when it does not read");

  if (token.empty() || token.find_first_not_of("0123456789+-.eEdD") != std::string_view::npos) {
    Check(!read, "ParseReal takes only digits, signs, points and exponent letters");
    return;
  }
  std::string spelled(token);
  for (char& c : spelled) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  errno = 0;
  char* end = nullptr;
  const float expected = std::strtof(spelled.c_str(), &end);
  const bool whole = end == spelled.c_str() + spelled.size();
  const bool range_error = errno == ERANGE;
  if (!whole) {
    Check(!read, "ParseReal rejects what is not a number");
    return;
  }
  if (range_error && std::isinf(expected)) {
    Check(!read, "ParseReal rejects a magnitude beyond single precision");
    return;
  }
  Check(read, "ParseReal reads every decimal number within single precision");
  if (range_error) {
    Check(value == 0.0f || value == expected, "a tiny number reads as zero or its nearest value");
  } else {
    Check(value == expected, "ParseReal rounds like strtof");
  }
}

void CheckValue(const FreeFormatReader& reader) {
  if (reader.quoted()) return;
  const std::string_view value = reader.value();
  Check(!value.empty(), "an unquoted value is not empty");
  Check(value.find_first_of(" ,/\t\r") == std::string_view::npos,
        "an unquoted value holds no separator");
  CheckInteger(value);
  CheckReal(value);
}

// Reads items until the read ends; every call consumes text, so the number of items is
// bounded by the length of the text.
void ReadItems(std::string_view text) {
  FreeFormatReader reader(text);
  for (std::size_t items = 0;; ++items) {
    Check(items <= text.size() + 1, "a read of a text ends");
    const FreeFormatReader::Item item = reader.Next();
    if (item == FreeFormatReader::Item::kEnd || item == FreeFormatReader::Item::kSlash) {
      Check(reader.Next() == item, "an ended read stays ended");
      return;
    }
    if (item == FreeFormatReader::Item::kValue) CheckValue(reader);
  }
}

void ReadTyped(std::string_view text, unsigned selector) {
  FreeFormatReader reader(text);
  for (std::size_t reads = 0;; ++reads) {
    Check(reads <= text.size() + 1, "typed reads of a text end");
    std::int32_t integer = 0;
    float real = 0.0f;
    std::string_view word;
    FreeFormatReader::Status status;
    switch ((selector >> (reads % 8)) % 3) {
      case 0:
        status = reader.ReadInteger(integer);
        break;
      case 1:
        status = reader.ReadReal(real);
        if (status == FreeFormatReader::Status::kStored) {
          Check(std::isfinite(real), "a real read gives a finite value");
        }
        break;
      default:
        status = reader.ReadText(word);
        break;
    }
    if (status == FreeFormatReader::Status::kEnd || status == FreeFormatReader::Status::kSlash) {
      return;
    }
  }
}

// A read that goes on over the following lines when one is used up.
void ReadOverLines(std::string_view text) {
  std::vector<std::string> lines;
  fuzz_support::ForEachLine(text, [&lines](std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
  if (lines.empty()) return;
  std::size_t next = 1;
  FreeFormatReader reader(lines[0], [&lines, &next](std::string& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
  });
  for (std::size_t items = 0;; ++items) {
    Check(items <= text.size() + 1, "a read over lines ends");
    const FreeFormatReader::Item item = reader.Next();
    if (item == FreeFormatReader::Item::kEnd || item == FreeFormatReader::Item::kSlash) return;
    if (item == FreeFormatReader::Item::kValue) CheckValue(reader);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  ReadItems(text);
  ReadTyped(text, size == 0 ? 0 : data[0]);
  ReadOverLines(text);
  return 0;
}
