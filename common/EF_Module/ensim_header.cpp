/*
 * Matches one header line's keyword and stores its value in the record. The four public parsers
 * differ only in the record part they pass on and, for the EnSim keywords, in the file type they
 * demand. Keywords with a single value go through a table that pairs each with a member, while the
 * two that take two words have handlers of their own. Those handlers write the remaining text back
 * to subString after the first word, so the caller can see how far parsing got.
 */
#include "EF_Module/ensim_header.h"

#include <cstdint>

#include "EF_Module/keyword_table.h"
#include "EF_Module/messages.h"
#include "EF_ParseUtilities.h"

namespace EF_Module {
namespace {

using internal::KeywordField;

// The EnSim keywords that take one text value. ":filetype" and ":attributename", which
// take two words each, are handled on their own.
constexpr KeywordField<EnSimParam> kEnSimKeywords[] = {
    {":application", &EnSimParam::application},   {":writtenby", &EnSimParam::writtenBy},
    {":creationdate", &EnSimParam::creationDate}, {":datatype", &EnSimParam::dataType},
    {":version", &EnSimParam::version},           {":name", &EnSimParam::name},
};

constexpr KeywordField<CoordSysParam> kCoordSysKeywords[] = {
    {":projection", &CoordSysParam::projection},
    {":ellipsoid", &CoordSysParam::ellipsoid},
    {":zone", &CoordSysParam::zone},
};

// What a ":filetype" line must name: the type word as compared and as the message
// names it.
struct ExpectedFileType {
  // Compared case-sensitively, so it must be in the lower-case form that files carry.
  std::string_view word;
  std::string_view label;
};

// The type word is stored before it is checked, so after a mismatch fileType holds the rejected
// word while fileFormat and subString are unchanged.
int ParseFileType(EnSimParam& ensim, const ExpectedFileType& expected, std::string& subString) {
  std::string type_word;
  std::string rest;
  if (!internal::TakeValueWord(subString, type_word, rest)) return -1;
  ensim.fileType = type_word;
  if (text_format::TrimRight(type_word) != expected.word) {
    std::string found = type_word;
    // Only this copy is padded, since the message shows the word at full width; the stored
    // fileType keeps the word as read.
    found.resize(internal::kValueWordLength, ' ');
    internal::PrintLine({internal::frozen::kErrorInFile});
    internal::PrintLine(
        {internal::frozen::kExpected, expected.label, internal::frozen::kFound, found});
    return -1;
  }

  subString = rest;
  std::string format_word;
  if (!internal::TakeValueWord(subString, format_word, rest)) return -1;
  // Unlike the type word, the format word is folded first, so "ASCII" and "ascii" both give 0.
  EF_ParseUtilities::ToLowerCase(format_word);
  const std::string_view format = text_format::TrimRight(format_word);
  if (format == "ascii") {
    ensim.fileFormat = 0;
  } else if (format == "binary") {
    ensim.fileFormat = 1;
  } else {
    internal::PrintLine({internal::frozen::kInvalidFileFormat});
    return -1;
  }
  return 1;
}

int ParseAttributeName(EnSimParam& ensim, std::string& subString) {
  // A full list (or a count that no longer points into it) takes no further entry.
  if (ensim.attCount < 0 || static_cast<std::size_t>(ensim.attCount) >= ensim.attList.size()) {
    return -1;
  }
  std::string number_word;
  std::string rest;
  if (!internal::TakeValueWord(subString, number_word, rest)) return -1;
  if (!EF_ParseUtilities::IsNumber(number_word)) {
    internal::PrintLine({internal::frozen::kReadWord, text_format::TrimRight(number_word),
                         internal::frozen::kExpectedNumber});
    return -1;
  }
  // The number is converted into a local before an entry is claimed, so if ReadValue throws,
  // attCount and the list stay as they were.
  std::int32_t index = 0;
  internal::ReadValue(":attributename", number_word, index);
  Attribute& entry = ensim.attList[static_cast<std::size_t>(ensim.attCount)];
  // The count doubles as the index of the next free entry: with attCount 2, attList[2] is filled
  // and the count becomes 3. It rises before the name is read, so a line without a name still uses
  // up its entry.
  ++ensim.attCount;
  entry.index = index;

  subString = rest;
  std::string name_word;
  if (!internal::TakeValueWord(subString, name_word, rest)) return -1;
  internal::ReadValue(":attributename", name_word, entry.name);
  return 1;
}

int ParseEnSimKeywords(EnSimParam& ensim, const ExpectedFileType& expected,
                       std::string_view keyword, int keyLen, std::string& subString) {
  const std::string_view key = internal::SignificantKeyword(keyword, keyLen);
  if (key == ":filetype") return ParseFileType(ensim, expected, subString);
  if (key == ":attributename") return ParseAttributeName(ensim, subString);
  // Keywords outside the table yield 0, which lets a caller offer the line to another parser.
  return internal::ParseKeywordTable(ensim, kEnSimKeywords, key, subString);
}

// Taking subString as a view means these one-word keywords cannot alter the caller's text.
int ParseCoordSysKeywords(CoordSysParam& coordSys, std::string_view keyword, int keyLen,
                          std::string_view subString) {
  return internal::ParseKeywordTable(coordSys, kCoordSysKeywords,
                                     internal::SignificantKeyword(keyword, keyLen), subString);
}

}  // namespace

int ParseEnSimParam(R2CParam& header, std::string_view keyword, int keyLen,
                    std::string& subString) {
  return ParseEnSimKeywords(header.ensim, {"r2c", "r2c"}, keyword, keyLen, subString);
}

int ParseEnSimParamTB0(TB0Param& header, std::string_view keyword, int keyLen,
                       std::string& subString) {
  // The label is upper case for the message only; a file that says "TB0" is rejected, because the
  // comparison uses "tb0".
  return ParseEnSimKeywords(header.ensim, {"tb0", "TB0"}, keyword, keyLen, subString);
}

int ParseCoordSysParam(R2CParam& header, std::string_view keyword, int keyLen,
                       const std::string& subString) {
  return ParseCoordSysKeywords(header.coordSys, keyword, keyLen, subString);
}

int ParseCoordSysParamTB0(TB0Param& header, std::string_view keyword, int keyLen,
                          const std::string& subString) {
  return ParseCoordSysKeywords(header.coordSys, keyword, keyLen, subString);
}

}  // namespace EF_Module
