// Fuzz target: the event-file parser, fed the way a program that reads an event file
// feeds it: each line that holds a word is split with SplitLine, its keyword lower-cased
// with ToLowerCase and offered to ParseEventParam. An input error (a value that does not
// read, a keyword the parser does not know) ends the file, as it ends a reading program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "EF_Module.h"
#include "fuzz_support.h"
#include "silent_library.h"

namespace {

using fuzz_support::Check;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EF_Module::EventParam event;
  EF_Module::InitEventParam(event);
  fuzz_support::ForEachLine(fuzz_support::AsText(data, size), [&event](std::string_view line) {
    std::string keyword;
    std::string subString;
    if (EF_ParseUtilities::SplitLine(line, keyword, subString) == 0) return true;
    EF_ParseUtilities::ToLowerCase(keyword);
    const std::string before = subString;
    try {
      const int result =
          EF_Module::ParseEventParam(event, keyword, static_cast<int>(keyword.size()), subString);
      Check(result == -1 || result == 1, "the event parser returns 1 or -1, never 0");
      Check(subString == before, "an event line leaves subString as it was");
      if (keyword == ":kenueflg" && result == 1) {
        Check(event.ensimflg == event.kenueflg, ":kenueflg sets ensimflg too");
      }
    } catch (const EF_Module::InputError&) {
      return false;
    }
    return true;
  });
  return 0;
}
