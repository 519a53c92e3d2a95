/*
 * Fills the FileReport with what a header reading brought up: lines no parser took or accepted,
 * text the library printed, and the way the header ended. Notes arrive either line by line through
 * Offer, which calls NoteMessages after each parser call, or in one go through NoteHeader. Both
 * paths leave last_line_ at the line last offered, so that text printed later still gets a line
 * number. The two End methods come last and turn the reader's end state into a line number, a
 * warning or an error.
 */
#include "header_notes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text_format/fixed_text.h"
#include "text_format/text_lines.h"

namespace ensim_info {
namespace {

using End = EF_Module::HeaderReader::End;

// Takes from `file` the line of another kind at which `reader` ended an event file, and
// returns it with its number. The reader leaves that line in the stream; a stream that
// cannot seek back (a pipe) has lost it to the reader already, which counts it, and only
// its number is known.
NumberedLine TakeOtherLine(const EF_Module::HeaderReader& reader, std::istream& file) {
  // This has to be asked before reading. With seven lines read before it, a seekable stream gives
  // LinesRead() 7 and the other line is number 8; on a pipe the count is 8 already, so nothing is
  // added.
  if (file.tellg() == std::istream::pos_type(-1)) return {reader.LinesRead(), ""};
  std::string text;  // its first characters, for the report
  text_format::ReadBoundedLine(file, text, text_format::kLongestTextLine);
  return {reader.LinesRead() + 1, std::string(text_format::TrimRight(text))};
}

}  // namespace

HeaderNotes::HeaderNotes(FileReport& report) : report_(report) {}

void HeaderNotes::Note(std::vector<NumberedLine>& lines, const EF_Module::HeaderLine& line) {
  lines.push_back({line.number, std::string(text_format::TrimRight(line.text))});
}

void HeaderNotes::Note(std::vector<NumberedLine>& lines, const EF_Module::NumberedLine& line) {
  lines.push_back({line.number, std::string(text_format::TrimRight(line.text))});
}

void HeaderNotes::NoteMessages() {
  // Offer sets last_line_ before it runs the parser, so text printed by a parser that throws is
  // still filed under the right line.
  NoteMessage(last_line_, messages_.Take());
}

void HeaderNotes::NoteMessage(int line, const std::vector<std::string>& printed) {
  // The lines without trailing blanks, joined by line ends: an empty text when nothing
  // was printed, and also for a single empty line.
  std::string text;
  for (const std::string& printed_line : printed) {
    text += text_format::TrimRight(printed_line);
    text += '\n';
  }
  // Drops the line end after the last line: "a  " and "b" become "a\nb". Two empty lines leave
  // "\n", which is still noted.
  if (!text.empty()) text.pop_back();
  if (!text.empty()) report_.messages.push_back({line, std::move(text)});
}

void HeaderNotes::NoteHeader(const EF_Module::HeaderNotes& found,
                             const std::vector<EF_Module::HeaderLine>& taken, int error_line) {
  // A refused ":filetype" line is not among the taken ones and leaves this false.
  report_.file_format_known =
      std::any_of(taken.begin(), taken.end(),
                  [](const EF_Module::HeaderLine& line) { return line.keyword == ":filetype"; });
  // There is no early exit, so the last taken line wins.
  for (const EF_Module::HeaderLine& line : taken) {
    if (line.keyword == ":filetype") report_.file_type_line = line.number;
  }
  for (const EF_Module::NumberedLine& line : found.rejected) {
    std::string keyword;
    std::string value;
    // Rejected lines come as plain text, so the keyword is split off and lower-cased here before
    // it is compared.
    EF_ParseUtilities::SplitLine(line.text, keyword, value);
    EF_ParseUtilities::ToLowerCase(keyword);
    if (keyword == ":filetype" && line.number > report_.file_type_line.value_or(0)) {
      report_.file_type_line = line.number;
    }
  }
  for (const EF_Module::NumberedLine& line : found.unrecognised) Note(report_.unrecognised, line);
  for (const EF_Module::NumberedLine& line : found.rejected) Note(report_.rejected, line);
  std::vector<std::string> printed;
  for (std::size_t i = 0; i < found.messages.size(); ++i) {
    printed.push_back(found.messages[i].text);
    const int line = found.messages[i].number;
    if (i + 1 == found.messages.size() || found.messages[i + 1].number != line) {
      NoteMessage(line, std::exchange(printed, {}));
    }
  }
  last_line_ = error_line;
  // Looking at back() alone relies on each list being in line order.
  for (const auto* lines : {&found.unrecognised, &found.rejected}) {
    if (!lines->empty()) last_line_ = std::max(last_line_, lines->back().number);
  }
  if (!taken.empty()) last_line_ = std::max(last_line_, taken.back().number);
}

void HeaderNotes::EndTb0OrR2cHeader(End end, int lines_read) {
  switch (end) {
    case End::kEndHeader:
      report_.end_header_line = lines_read;
      break;
    case End::kOtherLine:
      report_.warnings.push_back(
          "no :endHeader line: the header ends at line " + std::to_string(lines_read) +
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
  // It is turned into a std::string at each use because operator+ does not join a string and a
  // string_view.
  constexpr std::string_view kRestNotRead = "the rest is not read";
  if (reader.end() == End::kEndHeader) {
    report_.errors.push_back(
        {reader.LinesRead(), "an \":EndHeader\" line: an event file has no header to end (" +
                                 std::string(kRestNotRead) + ")"});
  } else if (reader.end() == End::kOtherLine) {
    // This takes the line out of the stream, so it can be done once per file.
    const NumberedLine other = TakeOtherLine(reader, file);
    const std::string quoted = other.text.empty() ? "" : ": \"" + other.text + "\"";
    report_.errors.push_back({other.number, "not a keyword line" + quoted +
                                                " (an event file holds keyword lines only; " +
                                                std::string(kRestNotRead) + ")"});
  }
}

}  // namespace ensim_info
