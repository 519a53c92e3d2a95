/*
 * Turns JSON text into a tree of Node values by recursive descent and answers lookups on that
 * tree. Parse hands the text to a Parser, whose single cursor only moves forward: Value picks the
 * kind of value from its first byte and calls itself for nested members and elements. The first
 * breach of the grammar throws std::runtime_error with the byte offset, so a tree that is returned
 * covers the whole text. Node's index operators throw as well when the key or index is not there.
 */
#include "json_test_reader.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace json_test {
namespace {

// The lead byte carries the length mark and the top bits, each later byte six more bits: 0x20AC
// becomes E2 82 AC. Surrogates must be combined or refused before the call, as nothing here checks
// for them.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Node Document() {
    Node node = Value();
    SkipSpace();
    // Value stops right after one value, so without this check "1 2" would pass as 1.
    if (at_ != text_.size()) Fail("text after the value");
    return node;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("invalid JSON at byte " + std::to_string(at_) + ": " + what);
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // Gives 0 at the end, so comparing with a syntax character needs no bounds check of its own. The
  // unsigned type keeps bytes from 0x80 up from turning negative in range tests.
  unsigned char Peek() const { return AtEnd() ? 0 : static_cast<unsigned char>(text_[at_]); }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }
  void Expect(char c) {
    if (AtEnd() || text_[at_] != c) Fail(std::string("expected '") + c + "'");
    ++at_;
  }
  // Moves the cursor only on a full match, so Value can try one word after another from the same
  // place.
  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  Node Value() {
    SkipSpace();
    Node node;
    if (AtEnd()) Fail("value expected");
    const char c = text_[at_];
    if (c == '{') {
      node.type = Node::Type::kObject;
      ++at_;
      SkipSpace();
      if (Peek() == '}') {
        ++at_;
        return node;
      }
      for (;;) {
        SkipSpace();
        if (Peek() != '"') Fail("key expected");
        std::string key = String();
        SkipSpace();
        Expect(':');
        // Members stay in document order and a repeated key is kept as a further entry.
        node.members.emplace_back(std::move(key), Value());
        SkipSpace();
        if (Peek() == ',') {
          ++at_;
          continue;
        }
        Expect('}');
        return node;
      }
    }
    if (c == '[') {
      node.type = Node::Type::kArray;
      ++at_;
      SkipSpace();
      if (Peek() == ']') {
        ++at_;
        return node;
      }
      for (;;) {
        node.elements.push_back(Value());
        SkipSpace();
        if (Peek() == ',') {
          ++at_;
          continue;
        }
        Expect(']');
        return node;
      }
    }
    if (c == '"') {
      node.type = Node::Type::kString;
      node.text = String();
      return node;
    }
    // A null leaves the node just as it was default-constructed.
    if (Literal("null")) return node;
    if (Literal("true")) {
      node.type = Node::Type::kBool;
      node.boolean = true;
      return node;
    }
    if (Literal("false")) {
      node.type = Node::Type::kBool;
      return node;
    }
    // Whatever is left must be a number, so a misspelt word such as "nul" fails there with "number
    // expected".
    return Number();
  }

  // Walks the JSON grammar first and converts afterwards, because strtod alone would also take
  // forms JSON forbids, such as "+1", "0x10" or "inf".
  Node Number() {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t from = at_;
      while (Peek() >= '0' && Peek() <= '9') ++at_;
      return at_ - from;
    };
    if (Peek() == '-') ++at_;
    // A leading zero stands alone: for "01" the number ends after the 0, and the caller then fails
    // on the 1.
    if (Peek() == '0') {
      ++at_;
    } else if (digits() == 0) {
      Fail("number expected");
    }
    if (Peek() == '.') {
      ++at_;
      if (digits() == 0) Fail("digit expected after the point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (digits() == 0) Fail("digit expected in the exponent");
    }
    Node node;
    node.type = Node::Type::kNumber;
    // The exact spelling is kept beside the double, and the copy gives strtod the terminated
    // string that a view lacks.
    node.text = std::string(text_.substr(start, at_ - start));
    node.number = std::strtod(node.text.c_str(), nullptr);
    return node;
  }

  // Shifts in four bits per digit: "20AC" grows through 0x2, 0x20 and 0x20A to 0x20AC. Text that
  // ends early yields 0 from Peek and fails as a bad digit.
  std::uint32_t Hex4() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const unsigned char c = Peek();
      ++at_;
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= c - '0';
      } else if (c >= 'a' && c <= 'f') {
        value |= c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        value |= c - 'A' + 10;
      } else {
        Fail("hex digit expected");
      }
    }
    return value;
  }

  // A valid UTF-8 sequence of raw bytes, copied to `out`.
  void RawUtf8(std::string& out) {
    const unsigned char lead = Peek();
    std::size_t length = 0;
    // Bounds for the second byte, narrowed below for four leads: E0 and F0 raise the low end to
    // refuse overlong forms, ED lowers the high end to refuse surrogates, and F4 does so to stop
    // at 0x10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      Fail("invalid UTF-8 lead byte");
    }
    // Must come before the loop, which indexes the text without a bounds check.
    if (text_.size() - at_ < length) Fail("UTF-8 sequence cut short");
    for (std::size_t i = 1; i < length; ++i) {
      const auto c = static_cast<unsigned char>(text_[at_ + i]);
      if (i == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80) Fail("invalid UTF-8 sequence");
    }
    out.append(text_.substr(at_, length));
    at_ += length;
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (AtEnd()) Fail("string not closed");
      const unsigned char c = Peek();
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c < 0x20) Fail("control character in a string");
      if (c >= 0x80) {
        RawUtf8(out);
        continue;
      }
      ++at_;
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      const unsigned char e = Peek();
      ++at_;
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = Hex4();
          if (code >= 0xDC00 && code <= 0xDFFF) Fail("lone low surrogate");
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (!Literal("\\u")) Fail("high surrogate without its low one");
            const std::uint32_t low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("high surrogate without its low one");
            // Each half gives ten bits: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        // Text ending right after the backslash lands here too, with e as 0.
        default:
          Fail("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool Node::Has(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key) return true;
  }
  return false;
}

// With a repeated key the first entry wins. The reference points into this node and lasts no
// longer than it.
const Node& Node::operator[](std::string_view key) const {
  if (type != Type::kObject) throw std::runtime_error("not an object: " + std::string(key));
  for (const auto& member : members) {
    if (member.first == key) return member.second;
  }
  throw std::runtime_error("no member \"" + std::string(key) + "\"");
}

const Node& Node::operator[](std::size_t index) const {
  if (type != Type::kArray || index >= elements.size()) {
    throw std::runtime_error("no element " + std::to_string(index));
  }
  return elements[index];
}

// Counts members for every type but an array, so a scalar from the parser has size 0.
std::size_t Node::size() const {
  return type == Type::kArray ? elements.size() : members.size();
}

// Document order, repeated keys included.
std::vector<std::string> Node::Keys() const {
  std::vector<std::string> keys;
  for (const auto& member : members) keys.push_back(member.first);
  return keys;
}

Node Parse(std::string_view text) {
  return Parser(text).Document();
}

}  // namespace json_test
