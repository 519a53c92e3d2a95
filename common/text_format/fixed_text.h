// A FixedText<N> is a text field of exactly N characters, padded with blanks on the
// right, as the station table and the EnSim header records store their texts. A longer
// text assigned to it keeps its first N characters; trailing blanks carry no meaning, so
// two texts compare equal when they differ only in trailing blanks.
#ifndef TARNVALE_TEXT_FORMAT_FIXED_TEXT_H_
#define TARNVALE_TEXT_FORMAT_FIXED_TEXT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace text_format {

// Returns `text` without its trailing blanks.
inline std::string_view TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Returns `text` without its leading blanks.
inline std::string_view TrimLeft(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : text.substr(begin);
}

// Returns `text` without its leading and trailing blanks.
inline std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kWidth = N;

  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit like a literal
  FixedText(const char* text) { Assign(text); }       // NOLINT

  FixedText& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  FixedText& operator=(const char* text) {
    Assign(text);
    return *this;
  }
  FixedText& operator=(const std::string& text) {
    Assign(text);
    return *this;
  }

  // Takes the first N characters of `text` and pads the rest with blanks.
  void Assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), N);
    std::copy_n(text.data(), n, chars_.data());
    std::fill(chars_.begin() + n, chars_.end(), ' ');
  }

  // All N characters, blanks included.
  std::string_view view() const { return std::string_view(chars_.data(), N); }
  // The text without its trailing blanks.
  std::string_view trimmed() const { return TrimRight(view()); }
  std::string str() const { return std::string(trimmed()); }

  char& operator[](std::size_t i) { return chars_[i]; }
  char operator[](std::size_t i) const { return chars_[i]; }
  static constexpr std::size_t size() { return N; }

  friend bool operator==(const FixedText& a, std::string_view b) {
    return a.trimmed() == TrimRight(b);
  }
  template <std::size_t M>
  friend bool operator==(const FixedText& a, const FixedText<M>& b) {
    return a.trimmed() == b.trimmed();
  }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) {
    return out << text.view();
  }

 private:
  std::array<char, N> chars_;
};

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_FIXED_TEXT_H_
