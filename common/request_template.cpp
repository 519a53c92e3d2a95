/*
 * Checks request templates and fills them in. Both jobs walk the text from one '{' to the next and
 * look the name up in the same table, so they agree on what a placeholder is. TemplateError is
 * meant to run first, because FillTemplate reports no error of its own.
 */
#include "request_template.h"

#include <array>

namespace archive_request {
namespace {

enum class Placeholder { kClimateId, kStationId, kYear, kMonth, kTimeframe };

struct Name {
  std::string_view text;
  Placeholder placeholder;
};

// Each text includes its closing brace, so none is the start of another and the order of the
// entries does not matter.
constexpr std::array<Name, 5> kNames = {{
    {"{climate_id}", Placeholder::kClimateId},
    {"{station_id}", Placeholder::kStationId},
    {"{year}", Placeholder::kYear},
    {"{month}", Placeholder::kMonth},
    {"{timeframe}", Placeholder::kTimeframe},
}};

// The placeholder at the start of `text`, which begins with '{'; nullptr for none.
const Name* PlaceholderAt(std::string_view text) {
  for (const Name& name : kNames) {
    if (text.starts_with(name.text)) return &name;
  }
  return nullptr;
}

bool Unreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    if (Unreserved(c)) {
      encoded += c;
    } else {
      // A char may be negative, which would make a bad index into kHex; as an unsigned byte, 0xE9
      // becomes "%E9" and a space "%20".
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string Value(Placeholder placeholder, const Request& request) {
  switch (placeholder) {
    case Placeholder::kClimateId:
      return PercentEncoded(request.climate_id);
    case Placeholder::kStationId:
      return std::to_string(request.station_id);
    case Placeholder::kYear:
      return std::to_string(request.year);
    case Placeholder::kMonth:
      return std::to_string(request.month);
    case Placeholder::kTimeframe:
      return std::to_string(request.timeframe);
  }
  return {};
}

}  // namespace

std::optional<std::string> TemplateError(std::string_view text) {
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at)) {
    if (const Name* name = PlaceholderAt(text.substr(at))) {
      // The search resumes behind the whole placeholder. A '}' with no '{' before it is ordinary
      // text.
      at += name->text.size();
      continue;
    }
    const std::size_t close = text.find('}', at);
    // The quote ends at the next '}', or runs to the end of the text when there is none.
    const std::string_view bad =
        text.substr(at, close == std::string_view::npos ? std::string_view::npos : close - at + 1);
    return "unknown placeholder \"" + std::string(bad) + "\"; the placeholders are " +
           std::string(kPlaceholders);
  }
  return std::nullopt;
}

std::string FillTemplate(std::string_view text, const Request& request) {
  std::string filled;
  std::size_t from = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', from)) {
    const Name* name = PlaceholderAt(text.substr(at));
    if (name == nullptr) break;  // not a good template: the rest as it stands
    filled += text.substr(from, at - from);
    // Only the template is searched, not what was filled in, so a value is never expanded again.
    filled += Value(name->placeholder, request);
    from = at + name->text.size();
  }
  // The text behind the last placeholder, or the whole template when it has none: "a{year}b" for
  // 2020 has "a2020" by now and from = 7, which adds "b".
  filled += text.substr(from);
  return filled;
}

}  // namespace archive_request
