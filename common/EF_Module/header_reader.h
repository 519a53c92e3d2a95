// Walks the header of an EnSim file (r2c, tb0) the way the library's callers read it, one
// keyword line at a time: blank lines and comments skipped, each keyword line split into
// its lower-cased keyword and the rest, ready to be offered to the keyword parser of the
// file's record kind. The walk ends where GoToStartOfData ends the header, and by default
// leaves a first line of another kind (a data line after a header without ":EndHeader")
// unread, where GoToStartOfData, which is this walk, takes it with the header.
#ifndef TARNVALE_EF_MODULE_HEADER_READER_H_
#define TARNVALE_EF_MODULE_HEADER_READER_H_

#include <istream>
#include <string>

namespace EF_Module {

// One keyword line of a header.
struct HeaderLine {
  int number = 0;       // its line in the file, counted from 1
  std::string keyword;  // the first item by SplitLine, lower-cased (":deltat")
  std::string value;    // the rest of the line, as SplitLine leaves it
  std::string text;     // the line as read, without its line end (LF or CR LF)
};

class HeaderReader {
 public:
  // Why the header ended.
  enum class End {
    kNotYet,     // Next has not returned false yet
    kEndHeader,  // at the ":EndHeader" line
    kOtherLine,  // at a line that is neither blank, a comment nor a keyword line
    kEndOfFile,  // the file ended inside the header
  };

  // What becomes of a first line of another kind, at which the header ends.
  enum class OtherLine {
    kLeave,  // left unread where the stream can seek back to it, for the data part
    kTake,   // consumed and counted with the header, as GoToStartOfData takes it
  };

  // Reads `file` from its current position, which counts as line 1. The stream must
  // outlive the reader.
  explicit HeaderReader(std::istream& file, OtherLine other = OtherLine::kLeave);

  // Reads on to the next keyword line of the header: a line whose first character, once
  // tabs are blanks and leading blanks are dropped, is ":". Blank lines and comment lines
  // ("#" first) are skipped. Returns true with `line` filled, or false at the end of the
  // header:
  // - at the ":EndHeader" line (any case), which is consumed: the stream then stands at
  //   the first data line;
  // - at the first line of another kind, which kLeave leaves unread: the stream stands at
  //   its start again (a stream that cannot seek, such as a pipe, has consumed it); kTake
  //   consumes it;
  // - at the end of the file.
  // `line` is left as it was when the result is false. Once false, stays false.
  // Throws InputError, with the line's number, for a line longer than the 32768
  // characters that the parsers read (EF_ParseUtilities::kLineWorkLength), of any kind: it
  // is read no further than that, and the header walk ends there.
  bool Next(HeaderLine& line);

  // Why the header ended; kNotYet while Next still returns true.
  End end() const { return end_; }

  // The number of lines consumed so far, so that the stream stands at line LinesRead() + 1:
  // after the ":EndHeader" line, its number; after a line of another kind, its own number
  // when it was consumed (kTake, or a stream that could not seek back to it), else the
  // number of the line before it.
  int LinesRead() const { return lines_read_; }

 private:
  std::istream& file_;
  OtherLine other_;
  int lines_read_ = 0;
  End end_ = End::kNotYet;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_HEADER_READER_H_
