// ensim-info's part in reading a header with the EnSim header library: the notes of the
// library's whole-header readers (tb0, r2c), or for an event file each keyword line of
// the library's HeaderReader offered to ParseEventParam, noted in the FileReport with the
// line's number: what no parser took, what a parser rejected, what the library printed
// meanwhile (taken with the library's MessageCapture, so that the --json output stays
// valid JSON), and how the header ended.
//
// What ends a header:
// - tb0 and r2c: the ":endHeader" line (any case). A header without one ends at the
//   first line that is neither blank, a comment ("#") nor a keyword line (":"), which
//   the library's GoToStartOfData skips with the header; ensim-info warns about it.
// - event files: the end of the file; an event file holds keyword lines only.
#ifndef TARNVALE_ENSIM_INFO_HEADER_NOTES_H_
#define TARNVALE_ENSIM_INFO_HEADER_NOTES_H_

#include <istream>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "file_report.h"

namespace ensim_info {

class HeaderNotes {
 public:
  // Notes go to `report`, which must outlive the object. While the object lives it
  // captures what the library prints.
  explicit HeaderNotes(FileReport& report);

  // Offers `line` to `parser` with `record`, as parser(record, keyword, keyLen, value),
  // and returns the parser's result. A result of 0 notes the line as unrecognised, -1 as
  // rejected; what the library printed is noted as its message. An EF_Module::InputError
  // passes on to the caller, once the message is noted, carrying the line's number.
  template <class Parser, class Record>
  int Offer(EF_Module::HeaderLine& line, Parser parser, Record& record) {
    last_line_ = line.number;
    int result = 0;
    try {
      result = parser(record, line.keyword, static_cast<int>(line.keyword.size()), line.value);
    } catch (const EF_Module::InputError& error) {
      NoteMessages();
      if (error.line() != 0) throw;
      throw EF_Module::InputError(error.what(), line.number);
    } catch (...) {
      NoteMessages();
      throw;
    }
    NoteMessages();
    if (result == 0) Note(report_.unrecognised, line);
    if (result == -1) Note(report_.rejected, line);
    return result;
  }

  // Notes what the library printed since the last note, with the number of the line last
  // offered.
  void NoteMessages();

  // Notes what a whole-header reader of the library found: its unrecognised and rejected
  // lines and its messages (those of one line as one message). The lines it offered to a
  // parser were the `taken`, the noted ones and the one at fault, `error_line` (0 for
  // none): the last of them is the line last offered. A ":filetype" line among the taken
  // makes the file's format known.
  void NoteHeader(const EF_Module::HeaderNotes& found,
                  const std::vector<EF_Module::HeaderLine>& taken, int error_line);

  // After a tb0 or r2c header has ended as `end` says, after `lines_read` lines: notes the
  // number of the ":endHeader" line, or warns that the header ended with the file or at a
  // line of another kind. The reader takes that line with the header
  // (HeaderReader::OtherLine::kTake), as GoToStartOfData does, so that the data part
  // starts where the library counts its data lines.
  void EndTb0OrR2cHeader(EF_Module::HeaderReader::End end, int lines_read);

  // After `reader` has read the keyword lines of an event file from `file`: an error of
  // the file when they ended before the file did, at an ":EndHeader" line or at a line of
  // another kind (the rest of the file is not read).
  void EndEventFile(const EF_Module::HeaderReader& reader, std::istream& file);

  // The number of the line last offered; 0 before the first.
  int last_line() const { return last_line_; }

 private:
  static void Note(std::vector<NumberedLine>& lines, const EF_Module::HeaderLine& line);
  static void Note(std::vector<NumberedLine>& lines, const EF_Module::NumberedLine& line);
  // Notes the lines the library printed for line `line` as one message.
  void NoteMessage(int line, const std::vector<std::string>& printed);

  FileReport& report_;
  EF_Module::MessageCapture messages_;
  int last_line_ = 0;
};

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_HEADER_NOTES_H_
