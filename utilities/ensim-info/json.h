// A small JSON document model and its writer, for the --json report of ensim-info.
//
// A Value is null, a logical value, a number or a text, or an array or an object of
// further values; object members keep the order in which they were added, so a report
// always lists its keys in the same order.
//
// Texts are byte strings, as read from the files. Written out, every valid UTF-8
// sequence is passed through unchanged, and every byte that is not part of a valid UTF-8
// sequence is written as \u00XX, its Latin-1 reading (the byte 0xFF becomes \u00ff, that
// is "ÿ"). Quotes, backslashes and control characters (and DEL) are escaped. The output
// is therefore valid JSON in UTF-8 for any input bytes.
#ifndef TARNVALE_ENSIM_INFO_JSON_H_
#define TARNVALE_ENSIM_INFO_JSON_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ensim_info::json {

class Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>;

class Value {
 public:
  using Storage =
      std::variant<std::nullptr_t, bool, std::int64_t, float, double, std::string, Array, Object>;

  Value() : storage_(nullptr) {}
  Value(std::nullptr_t) : storage_(nullptr) {}  // NOLINT: values convert like literals
  Value(bool value) : storage_(value) {}        // NOLINT
  template <std::integral Int>
  requires(!std::same_as<Int, bool> && !std::same_as<Int, char>) Value(Int value)
      : storage_(static_cast<std::int64_t>(value)) {}            // NOLINT
  Value(float value) : storage_(value) {}                        // NOLINT
  Value(double value) : storage_(value) {}                       // NOLINT
  Value(std::string text) : storage_(std::move(text)) {}         // NOLINT
  Value(std::string_view text) : storage_(std::string(text)) {}  // NOLINT
  Value(const char* text) : storage_(std::string(text)) {}       // NOLINT
  Value(Array array) : storage_(std::move(array)) {}             // NOLINT
  Value(Object object) : storage_(std::move(object)) {}          // NOLINT

  const Storage& storage() const { return storage_; }

 private:
  Storage storage_;
};

// Appends `text` to `out` as a JSON string, quotes included, escaped as described above.
void AppendString(std::string& out, std::string_view text);

// Appends `value` as the shortest decimal text that reads back as the same number
// (1.0 gives 1, -114.07f gives -114.07); a value that is not finite gives null.
void AppendNumber(std::string& out, float value);
void AppendNumber(std::string& out, double value);

// Returns `value` as indented JSON text ending in a newline: an array or object that
// holds no arrays or objects is written on one line, any other one with each element or
// member on a line of its own, indented by two blanks per level.
std::string Write(const Value& value);

}  // namespace ensim_info::json

#endif  // TARNVALE_ENSIM_INFO_JSON_H_
