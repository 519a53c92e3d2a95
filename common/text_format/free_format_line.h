// A FreeFormatLine is a console or log line made of items separated by blanks, in the
// way an unformatted list output writes them: the line begins with one blank, texts are
// written as given, numbers in their natural form (57, 1.5, -89.9), logical values as T
// or F. A line without items is an empty line.
#ifndef TARNVALE_TEXT_FORMAT_FREE_FORMAT_LINE_H_
#define TARNVALE_TEXT_FORMAT_FREE_FORMAT_LINE_H_

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace text_format {

// The integer types that a FreeFormatLine writes as numbers: bool is written as T or F,
// and char is no number.
template <class Int>
concept FreeFormatInteger =
    std::integral<Int> && !std::same_as<Int, bool> && !std::same_as<Int, char>;

class FreeFormatLine {
 public:
  FreeFormatLine& operator<<(std::string_view text) {
    out_ += ' ';
    out_ += text;
    return *this;
  }
  FreeFormatLine& operator<<(const char* text) { return *this << std::string_view(text); }
  FreeFormatLine& operator<<(const std::string& text) { return *this << std::string_view(text); }
  FreeFormatLine& operator<<(bool value) { return *this << (value ? "T" : "F"); }
  FreeFormatLine& operator<<(float value);
  template <FreeFormatInteger Int>
  FreeFormatLine& operator<<(Int value) {
    return AppendInteger(static_cast<std::int64_t>(value));
  }

  // The line without its line end.
  const std::string& str() const { return out_; }

 private:
  FreeFormatLine& AppendInteger(std::int64_t value);

  std::string out_;
};

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_FREE_FORMAT_LINE_H_
