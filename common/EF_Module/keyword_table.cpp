#include "EF_Module/keyword_table.h"

#include <algorithm>

#include "EF_Module/input_error.h"
#include "EF_ParseUtilities.h"
#include "text_format/free_format_reader.h"
#include "text_format/utf8.h"

namespace EF_Module::internal {
namespace {

using Status = text_format::FreeFormatReader::Status;

// Throws the report that the value word of `keyword` fails, e.g.
// ":deltat" value "24.0" is not an integer.
[[noreturn]] void ThrowBadValue(std::string_view keyword, std::string_view word,
                                std::string_view fault) {
  std::string report = "\"";
  report.append(keyword).append("\" value \"").append(text_format::Excerpt(word));
  report.append("\" ").append(fault);
  throw InputError(report);
}

// Whether a read left the field as it was without error: a null value or a slash.
bool KeepsField(Status status) {
  return status == Status::kUnchanged || status == Status::kSlash;
}

}  // namespace

std::string_view SignificantKeyword(std::string_view keyword, int keyLen) {
  const std::size_t length =
      keyLen <= 0 ? 0 : std::min(static_cast<std::size_t>(keyLen), keyword.size());
  return text_format::TrimRight(keyword.substr(0, length));
}

bool TakeValueWord(std::string_view text, std::string& word, std::string& rest) {
  if (EF_ParseUtilities::SplitLine(text, word, rest) == 0) return false;
  if (word.size() > kValueWordLength) word.resize(kValueWordLength);
  return !text_format::TrimRight(word).empty();
}

void ReadValue(std::string_view keyword, std::string_view word, std::int32_t& field) {
  text_format::FreeFormatReader reader(word);
  const Status status = reader.ReadInteger(field);
  if (status != Status::kStored && !KeepsField(status))
    ThrowBadValue(keyword, word, "is not an integer");
}

void ReadValue(std::string_view keyword, std::string_view word, float& field) {
  text_format::FreeFormatReader reader(word);
  const Status status = reader.ReadReal(field);
  if (status != Status::kStored && !KeepsField(status))
    ThrowBadValue(keyword, word, "is not a number");
}

std::optional<std::string> ReadTextValue(std::string_view keyword, std::string_view word) {
  text_format::FreeFormatReader reader(word);
  std::string_view text;
  const Status status = reader.ReadText(text);
  if (status == Status::kStored) return std::string(text);
  // A text value fails only when it opens a quote that the word does not close.
  if (!KeepsField(status)) ThrowBadValue(keyword, word, "opens a quote that it does not close");
  return std::nullopt;
}

}  // namespace EF_Module::internal
