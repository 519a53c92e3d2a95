// Fuzz target: the library's whole-header reader of r2c files, ReadR2CHeader, on the input
// as a stream, leaving the first line of another kind for the data part or taking it
// (the last byte chooses). The lines it notes (taken, not recognised, refused, its
// messages) are header lines in the order of the file; a fatal error names a line of the
// file or none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "fuzz_support.h"
#include "silent_library.h"

namespace {

using fuzz_support::Check;

// Whether the numbers of `lines` rise and lie within the header's `count` lines.
template <class Line>
bool InOrderWithin(const std::vector<Line>& lines, int count) {
  int last = 0;
  for (const Line& line : lines) {
    if (line.number < last || line.number < 1 || line.number > count) return false;
    last = line.number;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz_support::AsText(data, size));
  const auto lines = static_cast<int>(std::min<std::size_t>(
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1, 1 << 30));
  const auto other = size > 0 && data[size - 1] % 2 == 0
                         ? EF_Module::HeaderReader::OtherLine::kLeave
                         : EF_Module::HeaderReader::OtherLine::kTake;
  std::istringstream file(text);
  EF_Module::R2CFile read;
  try {
    EF_Module::ReadR2CHeader(file, read, other);
  } catch (const EF_Module::InputError& error) {
    Check(error.line() >= 0 && error.line() <= lines, "an error names a line of the file");
    return 0;
  }
  Check(read.headerLines >= 0 && read.headerLines <= lines, "the header is lines of the file");
  Check(InOrderWithin(read.taken, read.headerLines), "the lines taken are header lines in order");
  Check(InOrderWithin(read.notes.unrecognised, read.headerLines) &&
            InOrderWithin(read.notes.rejected, read.headerLines) &&
            InOrderWithin(read.notes.messages, read.headerLines),
        "the lines noted are header lines in order");
  Check(static_cast<std::size_t>(read.header.ensim.attCount) <= EF_Module::kAttListSize,
        "the attributes are within their list");
  return 0;
}
