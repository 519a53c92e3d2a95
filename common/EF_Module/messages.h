// The messages that the EnSim header library prints of its own accord (internal to
// EF_Module): the texts that the file formats prescribe for them, in one table, and the
// one function through which they are written to the message sink.
#ifndef TARNVALE_EF_MODULE_MESSAGES_H_
#define TARNVALE_EF_MODULE_MESSAGES_H_

#include <initializer_list>
#include <string_view>

namespace EF_Module::internal {

// Writes one line made of `pieces`, one after the other with nothing between them, to the
// message sink (SetMessageSink), by default to standard output, flushed so that it stands
// in order with the caller's output. No pieces give an empty line.
void PrintLine(std::initializer_list<std::string_view> pieces);

// Texts of the library's messages and stop report. Users' scripts and tools match on
// them to the letter, blanks included, so they are never reworded or corrected.
namespace frozen {
// A ":filetype" line names another file type: kErrorInFile on a line of its own, then
// kExpected, the type the parser wants, kFound and the type word found.
inline constexpr std::string_view kErrorInFile = "ERROR in file: ";
inline constexpr std::string_view kExpected = "Expected: ";
inline constexpr std::string_view kFound = " Found: ";
// A ":filetype" line whose format word is neither ASCII nor binary.
inline constexpr std::string_view kInvalidFileFormat = " Stopped: invalid file format";
// An ":attributename" line whose first word is not a number: kReadWord, the word,
// kExpectedNumber.
inline constexpr std::string_view kReadWord = "Read '";
inline constexpr std::string_view kExpectedNumber = "' but expected a number";
// An event-file keyword that is not known: the lines after the keyword (an empty entry
// is an empty line), then the stop report that the parse is ended with.
inline constexpr std::string_view kUnknownEventKeyword[] = {
    "This key word is not recognized",
    "Please update this program",
    "to the latest version",
    "",
    "If this exec is an older version & you would",
    "like to use it on a newer event file that has",
    "keywords that have been added since this exec",
    "was built, please edit the event files to",
    "delete these unrecognized lines",
    "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    "",
};
inline constexpr std::string_view kEventFileAborted = "Program aborted in EF_module @ 2763";
}  // namespace frozen

}  // namespace EF_Module::internal

#endif  // TARNVALE_EF_MODULE_MESSAGES_H_
