/*
 * Writes a tree of JSON values as text by appending to one string. Writer visits the type stored
 * in a Value and picks the matching WriteItem; arrays and objects call Write again for their items
 * with a depth one higher, which sets the indentation. AppendString and AppendNumber produce the
 * single texts and numbers, and also serve callers outside the Writer.
 */
#include "json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <type_traits>

#include "text_format/utf8.h"

namespace ensim_info::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscapedByte(std::string& out, unsigned char byte) {
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

template <class Number>
void AppendFloatingPoint(std::string& out, Number value) {
  // JSON has no notation for infinities or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  // The shortest text depends on the type, so a float must not be widened first: 0.1f gives 0.1,
  // but the same value as a double gives 0.10000000149011612.
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Write(const Value& value, int depth) {
    std::visit([&](const auto& v) { WriteItem(v, depth); }, value.storage());
  }

 private:
  void WriteItem(std::nullptr_t, int) { out_ += "null"; }
  void WriteItem(bool value, int) { out_ += value ? "true" : "false"; }
  void WriteItem(std::int64_t value, int) {
    // The longest 64-bit integer takes 20 characters, sign included.
    char buffer[24];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
  void WriteItem(float value, int) { AppendNumber(out_, value); }
  void WriteItem(double value, int) { AppendNumber(out_, value); }
  void WriteItem(const std::string& text, int) { AppendString(out_, text); }

  void WriteItem(const Array& array, int depth) {
    WriteContainer(array, '[', ']', depth,
                   [&](const Value& element) { Write(element, depth + 1); });
  }

  void WriteItem(const Object& object, int depth) {
    WriteContainer(object, '{', '}', depth, [&](const auto& member) {
      AppendString(out_, member.first);
      out_ += ": ";
      Write(member.second, depth + 1);
    });
  }

  static bool IsContainer(const Value& value) {
    return std::holds_alternative<Array>(value.storage()) ||
           std::holds_alternative<Object>(value.storage());
  }
  static bool IsContainer(const std::pair<std::string, Value>& member) {
    return IsContainer(member.second);
  }

  // Writes the items of an array or object with `write_item`: on one line when none of
  // them is an array or object, else one per line.
  template <class Items, class WriteItemFn>
  void WriteContainer(const Items& items, char open, char close, int depth,
                      WriteItemFn write_item) {
    // An empty container counts as flat and comes out as [] or {}.
    const bool flat = std::none_of(items.begin(), items.end(),
                                   [](const auto& item) { return IsContainer(item); });
    out_ += open;
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Without the blank when a line break follows, so that lines do not end in a blank.
      if (i > 0) out_ += flat ? ", " : ",";
      if (!flat) NewLine(depth + 1);
      write_item(items[i]);
    }
    // The closing bracket stands at the container's own depth, one level left of its items.
    if (!flat && !items.empty()) NewLine(depth);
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
        // Control characters without a short escape, and DEL, which would otherwise pass as valid
        // UTF-8.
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

void AppendNumber(std::string& out, float value) {
  AppendFloatingPoint(out, value);
}
void AppendNumber(std::string& out, double value) {
  AppendFloatingPoint(out, value);
}

std::string Write(const Value& value) {
  std::string out;
  Writer(out).Write(value, 0);
  out += '\n';
  return out;
}

}  // namespace ensim_info::json
