#include "header_notes.h"

#include <string>
#include <string_view>
#include <utility>

#include "text_format/fixed_text.h"

namespace ensim_info {
namespace {

using End = EF_Module::HeaderReader::End;

// Takes from `file` the line of another kind at which `reader` ended an event file, and
// returns it with its number. The reader leaves that line in the stream; a stream that
// cannot seek back (a pipe) has lost it to the reader already, which counts it, and only
// its number is known.
NumberedLine TakeOtherLine(const EF_Module::HeaderReader& reader, std::istream& file) {
  if (file.tellg() == std::istream::pos_type(-1)) return {reader.LinesRead(), ""};
  std::string text;
  std::getline(file, text);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return {reader.LinesRead() + 1, std::string(text_format::TrimRight(text))};
}

}  // namespace

HeaderNotes::HeaderNotes(FileReport& report) : report_(report) {}

void HeaderNotes::Note(std::vector<NumberedLine>& lines, const EF_Module::HeaderLine& line) {
  lines.push_back({line.number, std::string(text_format::TrimRight(line.text))});
}

void HeaderNotes::NoteMessages() {
  std::string text = messages_.Take();
  if (!text.empty()) report_.messages.push_back({last_line_, std::move(text)});
}

void HeaderNotes::EndTb0OrR2cHeader(const EF_Module::HeaderReader& reader) {
  switch (reader.end()) {
    case End::kEndHeader:
      report_.end_header_line = reader.LinesRead();
      break;
    case End::kOtherLine:
      report_.warnings.push_back(
          "no :endHeader line: the header ends at line " + std::to_string(reader.LinesRead()) +
          ", the first line that is not a keyword line (the library skips it with the header, so "
          "it is not counted as a data line)");
      break;
    case End::kEndOfFile:
    case End::kNotYet:
      report_.warnings.push_back("the file ends before its :endHeader line");
      break;
  }
}

void HeaderNotes::EndEventFile(const EF_Module::HeaderReader& reader, std::istream& file) {
  constexpr std::string_view kRestNotRead = "the rest is not read";
  if (reader.end() == End::kEndHeader) {
    report_.errors.push_back(
        {reader.LinesRead(), "an \":EndHeader\" line: an event file has no header to end (" +
                                 std::string(kRestNotRead) + ")"});
  } else if (reader.end() == End::kOtherLine) {
    const NumberedLine other = TakeOtherLine(reader, file);
    const std::string quoted = other.text.empty() ? "" : ": \"" + other.text + "\"";
    report_.errors.push_back({other.number, "not a keyword line" + quoted +
                                                " (an event file holds keyword lines only; " +
                                                std::string(kRestNotRead) + ")"});
  }
}

}  // namespace ensim_info
