// The EnSim header library prints a few messages of its own (a wrong file type, an
// attribute name without its number, the explanation of an unknown event-file keyword).
// ensim-info takes them through the library's message sink instead of letting them run
// into its report, so that the --json output stays valid JSON, and reports each one with
// the header line that caused it.
#ifndef TARNVALE_ENSIM_INFO_LIBRARY_MESSAGES_H_
#define TARNVALE_ENSIM_INFO_LIBRARY_MESSAGES_H_

#include <string>

#include "EF_Module.h"

namespace ensim_info {

// While an object lives, every line the library prints is collected here; the destructor
// gives the library back the sink it had before. Objects must not overlap in time (the
// sink is one for the process).
class LibraryMessages {
 public:
  LibraryMessages();
  ~LibraryMessages();
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // Returns the lines printed since the last call, each without trailing blanks, joined
  // by line ends (none after the last): an empty text when nothing was printed, and also
  // for a single empty line.
  std::string Take();

 private:
  std::string collected_;  // the lines, each ended by a line end
  EF_Module::MessageSink previous_;
};

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_LIBRARY_MESSAGES_H_
