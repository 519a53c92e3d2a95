#include "csv_fields.h"

namespace csv {
namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

// The closing quote of the quoted field whose opening quote is at `open` of `text`: its
// position, or npos when the field is never closed ("" inside is an escaped quote).
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
  std::size_t pos = open + 1;
  while (true) {
    const std::size_t quote = text.find(kQuote, pos);
    if (quote == std::string_view::npos) return quote;
    if (quote + 1 < text.size() && text[quote + 1] == kQuote) {
      pos = quote + 2;  // an escaped quote
    } else {
      return quote;
    }
  }
}

// The end of the field that starts at `begin` of `line`: the position of the comma that
// ends it, or the end of the line.
std::size_t FieldEnd(std::string_view line, std::size_t begin) {
  std::size_t pos = begin;
  if (pos < line.size() && line[pos] == kQuote) {
    pos = ClosingQuote(line, pos);
    if (pos == std::string_view::npos) return line.size();
  }
  const std::size_t comma = line.find(kComma, pos);
  return comma == std::string_view::npos ? line.size() : comma;
}

}  // namespace

std::size_t SplitRawFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = FieldEnd(line, begin);
    fields.push_back(line.substr(begin, end - begin));
    if (end == line.size()) break;
    begin = end + 1;
  }
  return fields.size();
}

std::string_view FieldsFrom(std::string_view line, std::size_t first) {
  std::size_t begin = 0;
  for (std::size_t field = 0; field < first; ++field) {
    const std::size_t end = FieldEnd(line, begin);
    if (end == line.size()) return {};
    begin = end + 1;
  }
  return line.substr(begin);
}

std::string FieldValue(std::string_view raw) {
  if (raw.empty() || raw.front() != kQuote) return std::string(raw);
  const std::size_t close = ClosingQuote(raw, 0);
  std::string_view inside = raw.substr(1, close == std::string_view::npos ? close : close - 1);
  std::string value;
  value.reserve(raw.size());
  // Each escaped quote "" of the inside gives one quote.
  for (std::size_t quote = inside.find(kQuote); quote != std::string_view::npos;
       quote = inside.find(kQuote)) {
    value.append(inside.substr(0, quote + 1));
    inside.remove_prefix(quote + 2);
  }
  value.append(inside);
  if (close != std::string_view::npos) {
    value.append(raw.substr(close + 1));  // whatever follows the closing quote
  }
  return value;
}

}  // namespace csv
