#include "EF_Module/header_reader.h"

#include <limits>
#include <string_view>
#include <utility>

#include "EF_Module/input_error.h"
#include "EF_ParseUtilities.h"
#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace EF_Module {
namespace {

enum class LineKind { kSkipped, kKeyword, kOther };

// The kind of a header line: tabs count as blanks, leading blanks are dropped, and the
// first character decides ("#" a comment, ":" a keyword line; a blank line is skipped);
// only the characters SplitLine works on count.
LineKind KindOf(std::string_view line) {
  for (char c : line.substr(0, EF_ParseUtilities::kLineWorkLength)) {
    if (c == ' ' || c == '\t') continue;
    if (c == '#') return LineKind::kSkipped;
    return c == ':' ? LineKind::kKeyword : LineKind::kOther;
  }
  return LineKind::kSkipped;
}

// Refuses line `number`, longer than the parsers read: it is not read on, so that an
// endless line (a device of zero bytes) takes no more memory than that.
[[noreturn]] void ThrowLineTooLong(const std::string& text, int number) {
  std::string what = "a";
  if (KindOf(text) == LineKind::kKeyword) {
    std::string keyword;
    std::string value;
    EF_ParseUtilities::SplitLine(text, keyword, value);
    EF_ParseUtilities::ToLowerCase(keyword);
    what = text_format::Excerpt(keyword);
  }
  const std::string limit = std::to_string(EF_ParseUtilities::kLineWorkLength);
  throw InputError(what + " line of more than " + limit +
                       " characters: the header's lines are read up to " + limit,
                   number);
}

}  // namespace

HeaderReader::HeaderReader(std::istream& file, OtherLine other) : file_(file), other_(other) {}

bool HeaderReader::Next(HeaderLine& line) {
  if (end_ != End::kNotYet) return false;
  std::string text;
  for (;;) {
    // Where to come back to for a line of another kind; -1 for none.
    const std::istream::pos_type start =
        other_ == OtherLine::kLeave ? file_.tellg() : std::istream::pos_type(-1);
    const text_format::LineRead read =
        text_format::ReadBoundedLine(file_, text, EF_ParseUtilities::kLineWorkLength);
    if (read == text_format::LineRead::kEnd) {
      end_ = End::kEndOfFile;
      return false;
    }
    if (read == text_format::LineRead::kTooLong) {
      end_ = End::kEndOfFile;
      ThrowLineTooLong(text, lines_read_ < std::numeric_limits<int>::max() ? lines_read_ + 1 : 0);
    }
    const LineKind kind = KindOf(text);
    if (kind == LineKind::kOther) {
      if (start != std::istream::pos_type(-1)) {
        file_.clear();
        file_.seekg(start);
      } else if (lines_read_ < std::numeric_limits<int>::max()) {
        ++lines_read_;  // consumed: taken, or the stream cannot go back
      }
      end_ = End::kOtherLine;
      return false;
    }
    if (lines_read_ < std::numeric_limits<int>::max()) ++lines_read_;
    if (kind == LineKind::kSkipped) continue;

    std::string keyword;
    std::string value;
    EF_ParseUtilities::SplitLine(text, keyword, value);
    EF_ParseUtilities::ToLowerCase(keyword);
    if (keyword == ":endheader") {
      end_ = End::kEndHeader;
      return false;
    }
    line.number = lines_read_;
    line.keyword = std::move(keyword);
    line.value = std::move(value);
    line.text = std::move(text);
    return true;
  }
}

}  // namespace EF_Module
