// The EnSim header library writes a few messages of its own to standard output (a wrong
// file type, an attribute name without its number, the explanation of an unknown
// event-file keyword). ensim-info collects them instead of letting them run into its
// report, so that the --json output stays valid JSON, and reports each one with the
// header line that caused it.
#ifndef TARNVALE_ENSIM_INFO_LIBRARY_OUTPUT_H_
#define TARNVALE_ENSIM_INFO_LIBRARY_OUTPUT_H_

#include <sstream>
#include <streambuf>
#include <string>

namespace ensim_info {

// While an object lives, whatever is written to std::cout is collected (the library
// writes through std::cout); the destructor restores std::cout. Objects must not
// overlap in time.
class LibraryOutputCapture {
 public:
  LibraryOutputCapture();
  ~LibraryOutputCapture();
  LibraryOutputCapture(const LibraryOutputCapture&) = delete;
  LibraryOutputCapture& operator=(const LibraryOutputCapture&) = delete;

  // Returns what was written since the last call, each line without trailing blanks and
  // the whole without its final line end; an empty text if nothing was written.
  std::string Take();

 private:
  std::ostringstream collected_;
  std::streambuf* saved_;
};

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_LIBRARY_OUTPUT_H_
