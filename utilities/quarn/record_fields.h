// The first fields of a daily record in the shape the archive writes it: fields separated
// by commas, each bare or between double quotes, with no blank, tab, quote or slash inside
// (a slash only in the first field, the date text). Such a record is split in one pass,
// into the very items the free-format read of its cleaned text gives (see
// ReadDailyRecord), without cleaning it first; any other record is left to that read.
#ifndef TARNVALE_QUARN_RECORD_FIELDS_H_
#define TARNVALE_QUARN_RECORD_FIELDS_H_

#include <array>
#include <string_view>

#include "text_format/free_format_reader.h"

namespace quarn {

class RecordFields {
 public:
  using Item = text_format::FreeFormatReader::Item;
  // The fields a daily record is read for.
  static constexpr int kMostFields = 21;

  // Splits the first kMostFields fields of `record` (which must outlive this object).
  // Returns false, and holds nothing, when a field is not of the archive's shape.
  bool Split(std::string_view record);

  // The items one after another, as FreeFormatReader::Next gives them: kValue (an empty
  // quoted field is the value "a", as in the cleaned text), kNull (an empty bare field
  // before a comma), then kEnd. The first field's text keeps its slashes.
  Item Next() {
    if (next_ == count_) return Item::kEnd;
    const Field& field = fields_[static_cast<std::size_t>(next_++)];
    value_ = field.text;
    return field.item;
  }
  std::string_view value() const { return value_; }

 private:
  struct Field {
    Item item;
    std::string_view text;
  };
  std::array<Field, kMostFields> fields_;
  int count_ = 0;
  int next_ = 0;
  std::string_view value_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_RECORD_FIELDS_H_
