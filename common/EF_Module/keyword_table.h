// Keyword tables of the header parsers (internal to EF_Module): each record level lists
// its keywords with the field that each one fills, in the order of trial, and one small
// loop walks the list. The kind of a field (integer, real, text of some width) follows
// from its type, and so does the free-format read that converts the value word.
#ifndef TARNVALE_EF_MODULE_KEYWORD_TABLE_H_
#define TARNVALE_EF_MODULE_KEYWORD_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "text_format/fixed_text.h"

namespace EF_Module::internal {

template <std::size_t N>
using Text = text_format::FixedText<N>;

// A value word is at most this long; a longer one keeps its first characters.
inline constexpr std::size_t kValueWordLength = 128;

// The part of `keyword` that takes part in a match: its first `keyLen` characters (keyLen
// clamped to the keyword's length, a negative one to 0) without trailing blanks.
std::string_view SignificantKeyword(std::string_view keyword, int keyLen);

// Splits the next value word off `text` (SplitLine; a leading double-quoted group is one
// word without its quotes), cut to kValueWordLength. Returns false when `text` holds no
// word or only an empty or blank quoted one; `word` and `rest` are then unspecified.
bool TakeValueWord(std::string_view text, std::string& word, std::string& rest);

// Free-format reads of the value word `word` of `keyword`. A null value (a word that
// begins with a comma) or a slash leaves the field unchanged. A word that does not read
// as the field's type throws InputError naming the keyword and quoting the word.
void ReadValue(std::string_view keyword, std::string_view word, std::int32_t& field);
void ReadValue(std::string_view keyword, std::string_view word, float& field);
// A text value ends at a blank, comma or slash unless it is quoted. Returns nothing for
// a null value or a slash.
std::optional<std::string> ReadTextValue(std::string_view keyword, std::string_view word);
template <std::size_t N>
void ReadValue(std::string_view keyword, std::string_view word, Text<N>& field) {
  if (std::optional<std::string> text = ReadTextValue(keyword, word)) field = *text;
}

// A field of `Record` that a single-value keyword fills. Every width of text field that a
// record uses is listed; a field of another width does not compile into a table.
template <class Record>
using ScalarField =
    std::variant<std::int32_t Record::*, float Record::*, Text<1> Record::*, Text<2> Record::*,
                 Text<8> Record::*, Text<12> Record::*, Text<16> Record::*, Text<30> Record::*,
                 Text<32> Record::*, Text<64> Record::*, Text<128> Record::*>;

template <class Record>
struct KeywordField {
  std::string_view keyword;
  ScalarField<Record> field;
};

// Returns the first entry of `table` whose keyword equals `key`, or nullptr.
template <class Entry, std::size_t M>
const Entry* FindKeyword(const Entry (&table)[M], std::string_view key) {
  for (const Entry& entry : table) {
    if (entry.keyword == key) return &entry;
  }
  return nullptr;
}

// One call of the keyword parser contract for the single-value keywords of `table`:
// returns 0 when `key` is none of them, -1 when `subString` holds no value word, and 1
// once the value word has been read into the keyword's field of `record`. Throws
// InputError for a value word that does not read as the field's type.
template <class Record, std::size_t M>
int ParseKeywordTable(Record& record, const KeywordField<Record> (&table)[M], std::string_view key,
                      std::string_view subString) {
  const KeywordField<Record>* entry = FindKeyword(table, key);
  if (entry == nullptr) return 0;
  std::string word;
  std::string rest;
  if (!TakeValueWord(subString, word, rest)) return -1;
  std::visit([&](auto member) { ReadValue(entry->keyword, word, record.*member); }, entry->field);
  return 1;
}

}  // namespace EF_Module::internal

#endif  // TARNVALE_EF_MODULE_KEYWORD_TABLE_H_
