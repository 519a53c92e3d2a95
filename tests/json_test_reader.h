// A strict reader of JSON text for the tests of ensim-info. It accepts exactly the JSON
// grammar (UTF-8 text; no control characters, invalid UTF-8 or unknown escapes inside
// strings; no trailing commas or text after the value), so a test both proves that a
// report is valid JSON and looks at its values. Strings are decoded to UTF-8.
#ifndef TARNVALE_TESTS_JSON_TEST_READER_H_
#define TARNVALE_TESTS_JSON_TEST_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json_test {

struct Node {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0.0;
  std::string text;  // a string's decoded value, or a number as written
  std::vector<Node> elements;
  std::vector<std::pair<std::string, Node>> members;

  bool is_null() const { return type == Type::kNull; }
  bool Has(std::string_view key) const;
  // The member `key` of an object, the element `index` of an array; throws
  // std::runtime_error naming what is missing.
  const Node& operator[](std::string_view key) const;
  const Node& operator[](std::size_t index) const;
  std::size_t size() const;  // elements of an array, members of an object
  // The keys of an object in their order.
  std::vector<std::string> Keys() const;
};

// Parses `text`; throws std::runtime_error, with the byte offset, on any fault.
Node Parse(std::string_view text);

}  // namespace json_test

#endif  // TARNVALE_TESTS_JSON_TEST_READER_H_
