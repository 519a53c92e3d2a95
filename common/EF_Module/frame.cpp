/*
 * Reads the ":frame" line and its time stamp by peeling words, then parts, off the front of a
 * text. ParseFrameLine takes three value words in order and hands the third to ParseTimeStamp,
 * which cuts it at each separator with TakePart and converts each piece with ReadPart. Fields are
 * written as soon as they are read, so a failure part way leaves the earlier ones changed.
 */
#include "EF_Module/frame.h"

#include <cstdint>

#include "EF_Module/input_error.h"
#include "EF_Module/keyword_table.h"
#include "EF_ParseUtilities.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_reader.h"
#include "text_format/utf8.h"

namespace EF_Module {
namespace {

using text_format::TrimLeft;
using Status = text_format::FreeFormatReader::Status;

// Reads one part of the time stamp `text` into `field` by a free-format integer read: a
// null value or a slash leaves the field, anything else that is not an integer throws.
void ReadPart(std::string_view text, std::string_view name, std::string_view part,
              std::int32_t& field) {
  text_format::FreeFormatReader reader(part);
  const Status status = reader.ReadInteger(field);
  // An empty part gives kEnd, which is refused like a malformed number.
  if (status == Status::kBad || status == Status::kEnd) {
    std::string report = "time stamp \"";
    report.append(text_format::Excerpt(text)).append("\": ").append(name);
    report.append(" \"").append(text_format::Excerpt(part)).append("\" is not an integer");
    throw InputError(report);
  }
}

// Splits `rest` at the first `separator`: returns the part before it and leaves in `rest`
// what follows, leading blanks removed. `rest` must contain the separator.
std::string_view TakePart(std::string_view& rest, char separator) {
  // Callers test with Contains first; without a separator, at + 1 would wrap to 0 and nothing
  // would be removed from rest.
  const std::size_t at = rest.find(separator);
  const std::string_view part = rest.substr(0, at);
  rest = TrimLeft(rest.substr(at + 1));
  return part;
}

bool Contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

}  // namespace

int ParseTimeStamp(TimeStamp& timeStamp, std::string_view text) {
  // Detab edits its argument, so it works on a copy; whole and rest are views into work, which
  // must not change after this.
  std::string work(text.substr(0, EF_ParseUtilities::kLineWorkLength));
  EF_ParseUtilities::Detab(work);
  const std::string_view whole = text_format::TrimRight(TrimLeft(work));
  std::string_view rest = whole;

  if (Contains(rest, '/')) {
    ReadPart(whole, "year", TakePart(rest, '/'), timeStamp.year);
    if (!Contains(rest, '/')) return 0;
    ReadPart(whole, "month", TakePart(rest, '/'), timeStamp.month);
    if (!Contains(rest, ' ')) return 0;
    ReadPart(whole, "day", TakePart(rest, ' '), timeStamp.day);
  }

  if (!Contains(rest, ':')) return 0;
  ReadPart(whole, "hour", TakePart(rest, ':'), timeStamp.hour);
  // Nothing after the hour's colon is accepted: "12:" sets the hour alone and returns 1.
  if (!rest.empty()) {
    if (Contains(rest, ':')) {
      ReadPart(whole, "minute", TakePart(rest, ':'), timeStamp.minute);
    } else {
      ReadPart(whole, "minute", rest, timeStamp.minute);
      rest = {};
    }
  }
  if (!rest.empty()) {
    // The fraction is cut off and read before the second: "15.500" sets fraction to 500, then
    // second to 15.
    const std::size_t point = rest.find('.');
    if (point != std::string_view::npos) {
      ReadPart(whole, "fraction", rest.substr(point + 1), timeStamp.fraction);
      rest = rest.substr(0, point);
    }
    ReadPart(whole, "second", rest, timeStamp.second);
  }
  return 1;
}

int ParseFrameLine(FrameRecord& frame, std::string_view keyword, int keyLen,
                   std::string& subString) {
  if (internal::SignificantKeyword(keyword, keyLen) != ":frame") return 0;
  std::string word;
  std::string rest;
  if (!internal::TakeValueWord(subString, word, rest)) return -1;
  internal::ReadValue(":frame", word, frame.frameNumber);

  // Moves on only after the number has been read, so a throw leaves subString starting at the word
  // at fault.
  subString = rest;
  if (!internal::TakeValueWord(subString, word, rest)) return -1;
  internal::ReadValue(":frame", word, frame.stepNumber);

  subString = rest;
  if (!internal::TakeValueWord(subString, word, rest)) return -1;
  // A time stamp without a time gives 0, which from this function would mean another keyword, so
  // it becomes -1.
  return ParseTimeStamp(frame.timeStamp, word) == 1 ? 1 : -1;
}

}  // namespace EF_Module
