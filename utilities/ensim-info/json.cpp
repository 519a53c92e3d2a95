/*
 * Turns a JSON document into text with a fixed layout. Write starts a Writer at depth 0, which
 * calls itself for nested values and appends everything to one string. Texts go through
 * AppendString and floating-point values through AppendNumber. Number works earlier, while the
 * document is being built, and gives floats a double whose shortest text is also short.
 */
#include "json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "text_format/utf8.h"

namespace ensim_info::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscapedByte(std::string& out, unsigned char byte) {
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Write(const Json& value, int depth) {
    switch (value.type()) {
      case Json::value_t::boolean:
        out_ += value.get<bool>() ? "true" : "false";
        return;
      case Json::value_t::number_integer:
        AppendInteger(value.get<std::int64_t>());
        return;
      case Json::value_t::number_unsigned:
        // Unsigned values are read as such because those above the int64 maximum would not survive
        // the signed reading.
        AppendInteger(value.get<std::uint64_t>());
        return;
      case Json::value_t::number_float:
        AppendNumber(out_, value.get<double>());
        return;
      case Json::value_t::string:
        AppendString(out_, value.get_ref<const std::string&>());
        return;
      case Json::value_t::array:
        WriteContainer(value, '[', ']', depth,
                       [&](const auto& element) { Write(element.value(), depth + 1); });
        return;
      case Json::value_t::object:
        WriteContainer(value, '{', '}', depth, [&](const auto& member) {
          AppendString(out_, member.key());
          out_ += ": ";
          Write(member.value(), depth + 1);
        });
        return;
      default:  // null; the report holds no binary values
        out_ += "null";
        return;
    }
  }

 private:
  template <class Integer>
  void AppendInteger(Integer value) {
    char buffer[24];
    // to_chars writes no terminating zero, so the returned pointer marks the end. The longest
    // 64-bit values take 20 characters.
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }

  // Writes the items of an array or object with `write_item`: on one line when none of
  // them is an array or object, else one per line.
  template <class WriteItemFn>
  void WriteContainer(const Json& container, char open, char close, int depth,
                      WriteItemFn write_item) {
    const auto items = container.items();
    // Looks at direct items alone. In {"a": 1, "b": [2]} the object is spread over lines, while
    // [2] stays on one. An empty container counts as flat and gives [] or {}.
    const bool flat = std::none_of(items.begin(), items.end(), [](const auto& item) {
      return item.value().is_array() || item.value().is_object();
    });
    out_ += open;
    bool first = true;
    for (const auto& item : items) {
      // No blank follows the comma before a line break, which keeps trailing blanks out of the
      // output.
      if (!first) out_ += flat ? ", " : ",";
      first = false;
      if (!flat) NewLine(depth + 1);
      write_item(item);
    }
    if (!flat && !container.empty()) NewLine(depth);
    out_ += close;
  }

  void NewLine(int depth) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  std::string& out_;
};

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t at = 0;
  while (at < text.size()) {
    // Where char is signed, bytes from 0x80 up would be negative and would pass the test against
    // 0x20 and index kHex wrongly.
    const auto byte = static_cast<unsigned char>(text[at]);
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Comes before the UTF-8 test, since control characters are valid one-byte UTF-8 too.
        if (byte < 0x20 || byte == 0x7F) {
          AppendEscapedByte(out, byte);
        } else if (const std::size_t length = text_format::Utf8SequenceLength(text.substr(at));
                   length > 0) {
          out.append(text.substr(at, length));
          at += length;
          continue;
        } else {
          AppendEscapedByte(out, byte);  // not UTF-8: its Latin-1 reading
        }
    }
    ++at;
  }
  out += '"';
}

Json Number(float value) {
  if (!std::isfinite(value)) return nullptr;
  char buffer[64];
  // Widening 0.1f directly would give 0.10000000149011612; going through its shortest text "0.1"
  // gives the double 0.1.
  const std::to_chars_result shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  double decimal = 0.0;
  std::from_chars(buffer, shortest.ptr, decimal);
  return decimal;
}

void AppendNumber(std::string& out, double value) {
  // JSON has no notation for infinities or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Write(const Json& value) {
  std::string out;
  Writer(out).Write(value, 0);
  out += '\n';
  return out;
}

}  // namespace ensim_info::json
