// How texts of the station inventory compare: blanks (spaces and tabs) around a text carry
// no meaning, and letters match in either case. Column titles, province names and Climate
// IDs are ASCII, so only the ASCII letters have a case here.
#ifndef TARNVALE_INVENTORY_TEXT_H_
#define TARNVALE_INVENTORY_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text_format/letter_case.h"

namespace station_inventory {

// The blanks that may surround a text of the inventory.
inline constexpr std::string_view kBlanks = " \t";

// Returns `text` without the blanks around it (empty when it holds nothing else).
inline std::string_view TrimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

// Whether `a` and `b` are the same character, an ASCII letter in either case.
inline bool SameInAnyCase(char a, char b) {
  return text_format::AsciiLower(a) == text_format::AsciiLower(b);
}

// Whether `a` and `b` are the same text but for the case of their letters.
inline bool EqualInAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, SameInAnyCase);
}

}  // namespace station_inventory

#endif  // TARNVALE_INVENTORY_TEXT_H_
