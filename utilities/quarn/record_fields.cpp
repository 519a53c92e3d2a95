#include "record_fields.h"

#include <array>

namespace quarn {
namespace {

// The characters that end a field's text: a quote, a comma, the blanks of the free-format
// read and a slash.
constexpr std::array<bool, 256> MakeEnds() {
  std::array<bool, 256> ends{};
  for (char c : {'"', ',', ' ', '\t', '\r', '/'}) ends[static_cast<unsigned char>(c)] = true;
  return ends;
}
constexpr std::array<bool, 256> kEnds = MakeEnds();

// The position of the first character from `pos` on that ends a field's text (a slash
// does not in the date text), or the record's size.
std::size_t TextEnd(std::string_view record, std::size_t pos, bool date_text) {
  for (; pos < record.size(); ++pos) {
    const char c = record[pos];
    if (kEnds[static_cast<unsigned char>(c)] && !(c == '/' && date_text)) break;
  }
  return pos;
}

}  // namespace

bool RecordFields::Split(std::string_view record) {
  count_ = 0;
  next_ = 0;
  const auto not_shaped = [this] {
    count_ = 0;
    return false;
  };
  std::size_t pos = 0;
  while (count_ < kMostFields && pos < record.size()) {
    const bool date_text = count_ == 0;
    Field field{Item::kValue, {}};
    if (record[pos] == '"') {
      const std::size_t close = TextEnd(record, pos + 1, date_text);
      if (close == record.size() || record[close] != '"') return not_shaped();
      field.text =
          close == pos + 1 ? std::string_view("a") : record.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      const std::size_t end = TextEnd(record, pos, date_text);
      if (end == pos) {
        if (record[pos] != ',') return not_shaped();
        field.item = Item::kNull;
      }
      field.text = record.substr(pos, end - pos);
      pos = end;
    }
    if (pos < record.size()) {
      if (record[pos] != ',') return not_shaped();
      ++pos;  // the comma after the field
    }
    fields_[static_cast<std::size_t>(count_++)] = field;
  }
  return true;
}

}  // namespace quarn
