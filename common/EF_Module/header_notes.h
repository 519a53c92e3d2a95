// The notes of a whole-header reader (ReadTB0Header, ReadR2CHeader): the keyword lines
// that no parser took or that a parser refused, and the texts the library printed while
// the header was read, each with its line.
#ifndef TARNVALE_EF_MODULE_HEADER_NOTES_H_
#define TARNVALE_EF_MODULE_HEADER_NOTES_H_

#include <string>
#include <vector>

#include "EF_Module/header_reader.h"

namespace EF_Module {

// A line of the file with its number, counted from 1.
struct NumberedLine {
  int number = 0;
  std::string text;
};

// The lines of a header that a user may need to hear of, in the order of the file.
struct HeaderNotes {
  // Keyword lines that no parser took (result 0), as read, without their line end.
  std::vector<NumberedLine> unrecognised;
  // Keyword lines that a parser recognised and refused: no value, or not one it takes
  // (result -1).
  std::vector<NumberedLine> rejected;
  // One entry per line that the library printed while the reader read the header (a wrong
  // file type, an attribute name without its number, ...), numbered by the header line
  // that caused it; these do not reach the message sink.
  std::vector<NumberedLine> messages;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_HEADER_NOTES_H_
