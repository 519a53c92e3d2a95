/*
 * Reads a header line by line from a stream and keeps the current line, split into keyword and
 * rest, in line_. NextLine passes over blank lines and comments, and NextHeaderLine adds the tests
 * that end a tb0 or r2c header. CountDataLines and GoToStartOfData start again from the beginning
 * of the file, so they move the stream away from where the line reading stood.
 */
#include "header_reader.h"

#include <string>
#include <string_view>

#include "EF_Module.h"
#include "text_format/fixed_text.h"

namespace ensim_info {
namespace {

enum class LineClass { kSkipped, kKeyword, kOther };

// Blank lines and comments are skipped; keyword lines begin with ":" once tabs have
// become blanks and leading blanks are dropped.
LineClass Classify(std::string_view raw) {
  // Works on a copy because Detab changes its argument; the caller's line keeps its tabs.
  std::string text(raw);
  EF_ParseUtilities::Detab(text);
  const std::string_view start = text_format::TrimLeft(text);
  if (start.empty() || start.front() == '#') return LineClass::kSkipped;
  return start.front() == ':' ? LineClass::kKeyword : LineClass::kOther;
}

}  // namespace

HeaderReader::HeaderReader(std::istream& file, FileReport& report, LibraryOutputCapture& capture)
    : file_(file), report_(report), capture_(capture) {}

bool HeaderReader::ReadLine(std::string& raw) {
  if (!std::getline(file_, raw)) return false;
  // getline removes only the "\n", so a line ending in "\r\n" still carries the "\r".
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  ++number_;
  return true;
}

bool HeaderReader::NextLine() {
  std::string raw;
  while (ReadLine(raw)) {
    // Skipped lines still advance number_, so line_.number is the position in the file.
    if (Classify(raw) == LineClass::kSkipped) continue;
    line_.number = number_;
    line_.text = std::string(text_format::TrimRight(raw));
    line_.keyword.clear();
    line_.rest.clear();
    EF_ParseUtilities::SplitLine(raw, line_.keyword, line_.rest);
    EF_ParseUtilities::ToLowerCase(line_.keyword);
    return true;
  }
  return false;
}

bool HeaderReader::NextHeaderLine() {
  if (!NextLine()) {
    report_.warnings.push_back("the file ends before its :endHeader line");
    return false;
  }
  if (Classify(line_.text) == LineClass::kOther) {
    report_.warnings.push_back(
        "no :endHeader line: the header ends at line " + std::to_string(line_.number) +
        ", the first line that is not a keyword line (the library skips it with the header, so "
        "it is not counted as a data line)");
    return false;
  }
  if (line_.keyword == ":endheader") {
    report_.end_header_line = line_.number;
    return false;
  }
  return true;
}

void HeaderReader::NoteLibraryOutput() {
  std::string text = capture_.Take();
  if (!text.empty()) report_.messages.push_back({line_.number, std::move(text)});
}

void HeaderReader::Rewind() {
  // seekg fails while the fail bit from reading to the end is set, so clear has to come first.
  file_.clear();
  file_.seekg(0);
}

int HeaderReader::CountDataLines() {
  Rewind();
  return EF_Module::CountDataLinesAfterHeader(file_);
}

std::uintmax_t HeaderReader::GoToStartOfData() {
  Rewind();
  EF_Module::GoToStartOfData(file_);
  if (!file_) return 0;
  const std::istream::pos_type data_start = file_.tellg();
  file_.seekg(0, std::ios::end);
  const std::istream::pos_type end = file_.tellg();
  // Measuring moved the stream to its end; this puts it back at the first data character. With
  // data starting at 300 in a file of 1000 characters, the result is 700.
  file_.seekg(data_start);
  if (data_start < 0 || end < data_start || !file_) return 0;
  return static_cast<std::uintmax_t>(end - data_start);
}

}  // namespace ensim_info
