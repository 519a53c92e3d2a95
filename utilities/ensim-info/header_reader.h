// Reading the header of an EnSim file line by line the way a caller of the EnSim header
// library does: skip blank lines and comments, split each line into its keyword and the
// rest with SplitLine, lower-case the keyword with ToLowerCase, and offer both to the
// parser of the record kind. The reader numbers the lines and notes in the FileReport
// what no parser took, what a parser rejected and what the library printed.
//
// What ends a header:
// - tb0 and r2c: the ":endHeader" line (any case). A header without one ends at the
//   first line that is neither blank, a comment ("#") nor a keyword line (":"), which
//   is where the library's GoToStartOfData stops as well; the reader warns about it.
// - event files: the end of the file; every line that is not blank or a comment is a
//   keyword line.
#ifndef TARNVALE_ENSIM_INFO_HEADER_READER_H_
#define TARNVALE_ENSIM_INFO_HEADER_READER_H_

#include <cstdint>
#include <istream>
#include <string>

#include "file_report.h"
#include "library_output.h"

namespace ensim_info {

class HeaderReader {
 public:
  // The line last read by NextLine or NextHeaderLine.
  struct Line {
    int number = 0;
    std::string text;     // as read, without its line end and trailing blanks
    std::string keyword;  // first item by SplitLine, lower-cased
    std::string rest;     // the rest by SplitLine
  };

  // `file` is read from its current position; library messages are taken from `capture`
  // and noted in `report`, which must outlive the reader.
  HeaderReader(std::istream& file, FileReport& report, LibraryOutputCapture& capture);

  // Reads on to the next line that is neither blank nor a comment. Returns false at the
  // end of the file.
  bool NextLine();

  // As NextLine for a tb0 or r2c header. Returns false at the end of the header: after
  // the ":endHeader" line (noted as report.end_header_line), at a line that is not a
  // keyword line, or at the end of the file (both noted as warnings).
  bool NextHeaderLine();

  const Line& line() const { return line_; }
  // The number of the last line read, counted from 1; 0 before the first.
  int line_number() const { return number_; }
  // The file, for the library's operations on the data part.
  std::istream& file() { return file_; }

  // Offers the current line to `parser` with `record`, as parser(record, keyword,
  // keyLen, rest), and returns the parser's result. A result of 0 notes the line as
  // unrecognised, -1 as rejected; what the library printed is noted as its message. An
  // EF_Module::InputError passes on to the caller once the message is noted.
  template <class Parser, class Record>
  int Offer(Parser parser, Record& record) {
    int result = 0;
    try {
      result = parser(record, line_.keyword, static_cast<int>(line_.keyword.size()), line_.rest);
    } catch (...) {
      NoteLibraryOutput();
      throw;
    }
    NoteLibraryOutput();
    if (result == 0) report_.unrecognised.push_back({line_.number, line_.text});
    if (result == -1) report_.rejected.push_back({line_.number, line_.text});
    return result;
  }

  // Notes what the library printed since the last note, with the current line's number.
  void NoteLibraryOutput();

  // Goes back to the start of the file and returns CountDataLinesAfterHeader.
  int CountDataLines();

  // Goes back to the start of the file and skips its header with GoToStartOfData.
  // Returns the number of characters after the header (0 when the file ended in it).
  std::uintmax_t GoToStartOfData();

 private:
  bool ReadLine(std::string& raw);
  void Rewind();

  std::istream& file_;
  FileReport& report_;
  LibraryOutputCapture& capture_;
  int number_ = 0;
  Line line_;
};

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_HEADER_READER_H_
