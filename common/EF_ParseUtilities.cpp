#include "EF_ParseUtilities.h"

#include <algorithm>

#include "text_format/fixed_text.h"
#include "text_format/letter_case.h"

namespace EF_ParseUtilities {
namespace {

using text_format::TrimLeft;
using text_format::TrimRight;

constexpr char kFileSeparator = 28;

// Replaces every character of `line` for which `matches` holds by `replacement`.
// Returns true if some character was replaced.
template <class Predicate>
bool ReplaceAll(std::string& line, Predicate matches, char replacement) {
  bool replaced = false;
  for (char& c : line) {
    if (matches(c)) {
      c = replacement;
      replaced = true;
    }
  }
  return replaced;
}

// The first `length` characters of `text` with tabs as blanks, without leading and
// trailing blanks: the part of a line that the splitting helpers look at.
std::string WorkCopy(std::string_view text, std::size_t length) {
  std::string work(text.substr(0, length));
  Detab(work);
  return std::string(TrimRight(TrimLeft(work)));
}

}  // namespace

int SplitLine(std::string_view line, std::string& first, std::string& rest) {
  std::string work = WorkCopy(line, kLineWorkLength);
  const std::size_t n = work.size();
  if (n == 0) return 0;
  const std::size_t blank = work.find(' ');

  if (work.front() == '"') {
    const std::size_t close = work.find('"', 1);
    if (close != std::string::npos) {
      std::string_view text = work;
      if (close == n - 1) {
        first = TrimRight(text.substr(1, n - 2));
        rest.clear();
        return 1;
      }
      first = TrimRight(text.substr(1, close - 1));
      rest = TrimLeft(text.substr(close + 1));
      return 2;
    }
    // Never closed: the quote is dropped and the line splits at its first blank as
    // found before, so the first item starts with the blank left by the quote.
    work.front() = ' ';
  }

  if (blank == std::string::npos) {
    first = TrimRight(work);  // a lone quote leaves nothing but its blank
    rest.clear();
    return 1;
  }
  const std::string_view text = work;
  first = TrimRight(text.substr(0, blank));
  rest = TrimLeft(text.substr(blank + 1));
  return 2;
}

int CountWords(std::string_view line) {
  const std::string work = WorkCopy(line, kLineWorkLength);
  int count = 0;
  bool in_word = false;
  for (char c : work) {
    if (c == ' ') {
      in_word = false;
    } else if (!in_word) {
      in_word = true;
      ++count;
    }
  }
  return count;
}

int ExtractFileNameRoot(std::string_view path, std::string& root) {
  std::string work(path.substr(0, kPathWorkLength));
  Deslash(work);
  const std::string_view text = TrimRight(TrimLeft(work));
  if (text.empty()) return 0;
  const std::size_t last_blank = text.rfind(' ');
  root = last_blank == std::string_view::npos ? text : text.substr(last_blank + 1);
  return 1;
}

bool Detab(std::string& line) {
  return ReplaceAll(
      line, [](char c) { return c == '\t'; }, ' ');
}

bool Deslash(std::string& line) {
  return ReplaceAll(
      line, [](char c) { return c == '/' || c == kFileSeparator; }, ' ');
}

bool ToLowerCase(std::string& line) {
  bool changed = false;
  for (char& c : line) {
    const char lower = text_format::AsciiLower(c);
    changed = changed || lower != c;
    c = lower;
  }
  return changed;
}

bool IsNumber(std::string_view text) {
  const std::string_view significant = TrimRight(text);
  return std::all_of(significant.begin(), significant.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
  });
}

// The day-number formulas are evaluated in 64 bits so that no input can overflow them;
// within the calendar's range the results equal those of 32-bit arithmetic.
std::int32_t JDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  const std::int64_t y = year;
  const std::int64_t m = month;
  const std::int64_t d = day;
  const std::int64_t t = (m - 14) / 12;
  const std::int64_t number = d - 32075 + 1461 * (y + 4800 + t) / 4 + 367 * (m - 2 - 12 * t) / 12 -
                              3 * ((y + 4900 + t) / 100) / 4;
  return static_cast<std::int32_t>(number);
}

void GDate(std::int32_t julianDay, std::int32_t& year, std::int32_t& month, std::int32_t& day) {
  std::int64_t l = std::int64_t{julianDay} + 68569;
  const std::int64_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const std::int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int64_t k = 80 * l / 2447;
  day = static_cast<std::int32_t>(l - 2447 * k / 80);
  l = k / 11;
  month = static_cast<std::int32_t>(k + 2 - 12 * l);
  year = static_cast<std::int32_t>(100 * (n - 49) + i + l);
}

}  // namespace EF_ParseUtilities
