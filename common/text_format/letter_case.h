// The case of letters in the texts of the modelling system's files: keywords, column
// titles, province names and Climate IDs are ASCII, so only A to Z have a small letter
// here, whatever the locale; every other byte is left as it is.
#ifndef TARNVALE_TEXT_FORMAT_LETTER_CASE_H_
#define TARNVALE_TEXT_FORMAT_LETTER_CASE_H_

namespace text_format {

// True when `c` is one of the ASCII capitals A to Z.
constexpr bool IsAsciiUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// `c` as a small letter when it is an ASCII capital (A gives a); any other character as
// it is.
constexpr char AsciiLower(char c) {
  return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_LETTER_CASE_H_
