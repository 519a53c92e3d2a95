#include "text_format/free_format_reader.h"

#include <array>

#include "text_format/numbers.h"

namespace text_format {
namespace {

// Character classes of the reader: blanks separate values; blanks, commas and slashes end
// an unquoted value.
constexpr unsigned char kBlank = 1;
constexpr unsigned char kEndsValue = 2;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (char c : {' ', '\t', '\r'}) classes[static_cast<unsigned char>(c)] = kBlank | kEndsValue;
  for (char c : {',', '/'}) classes[static_cast<unsigned char>(c)] = kEndsValue;
  return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool IsBlank(char c) {
  return kClasses[static_cast<unsigned char>(c)] & kBlank;
}
bool EndsValue(char c) {
  return kClasses[static_cast<unsigned char>(c)] & kEndsValue;
}

// The outcome of a typed read that found `item`: for a value, kStored when `store()`
// converts it into the target and kBad when it does not; otherwise what the item means
// for a target that is left as it is.
template <class Store>
FreeFormatReader::Status Outcome(FreeFormatReader::Item item, Store store) {
  using Item = FreeFormatReader::Item;
  using Status = FreeFormatReader::Status;
  switch (item) {
    case Item::kValue:
      return store() ? Status::kStored : Status::kBad;
    case Item::kNull:
      return Status::kUnchanged;
    case Item::kSlash:
      return Status::kSlash;
    case Item::kEnd:
      break;
  }
  return Status::kEnd;
}

}  // namespace

FreeFormatReader::Item FreeFormatReader::Next() {
  if (ended_ != Item::kValue) return ended_;
  for (;;) {
    while (pos_ < record_.size() && IsBlank(record_[pos_])) ++pos_;
    if (pos_ == record_.size()) {
      if (more_ && more_(line_)) {
        record_ = line_;
        pos_ = 0;
        continue;
      }
      return ended_ = Item::kEnd;
    }
    const char c = record_[pos_];
    if (c == ',') {
      ++pos_;
      if (after_value_) {  // the separator after the value just taken
        after_value_ = false;
        continue;
      }
      return Item::kNull;
    }
    if (c == '/') {
      ++pos_;
      return ended_ = Item::kSlash;
    }
    after_value_ = true;
    if ((c == '\'' || c == '"') && quotes_ == Quotes::kOpenValue) return ReadQuoted(c);
    const std::size_t start = pos_;
    while (pos_ < record_.size() && !EndsValue(record_[pos_])) ++pos_;
    value_ = record_.substr(start, pos_ - start);
    quoted_ = false;
    return Item::kValue;
  }
}

FreeFormatReader::Item FreeFormatReader::ReadQuoted(char quote) {
  unquoted_.clear();
  ++pos_;
  for (;;) {
    const std::size_t close = record_.find(quote, pos_);
    if (close == std::string_view::npos) return ended_ = Item::kEnd;  // never closed
    unquoted_.append(record_.substr(pos_, close - pos_));
    pos_ = close + 1;
    if (pos_ < record_.size() && record_[pos_] == quote) {  // a doubled quote
      unquoted_ += quote;
      ++pos_;
      continue;
    }
    value_ = unquoted_;
    quoted_ = true;
    return Item::kValue;
  }
}

FreeFormatReader::Status FreeFormatReader::ReadInteger(std::int32_t& target) {
  return Outcome(Next(), [&] { return !quoted_ && ParseInteger(value_, target); });
}

FreeFormatReader::Status FreeFormatReader::ReadReal(float& target) {
  return Outcome(Next(), [&] { return !quoted_ && ParseReal(value_, target); });
}

FreeFormatReader::Status FreeFormatReader::ReadText(std::string_view& target) {
  return Outcome(Next(), [&] {
    target = value_;
    return true;
  });
}

}  // namespace text_format
