// Fuzz target: the station-thread file reader. A file that reads gives threads of at
// least two Station IDs each, every one from 1 to the largest, none named twice, in the
// order of their lines; one that does not read says what is wrong.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "fuzz_support.h"
#include "station_threads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::Check;
  const std::string_view text = fuzz_support::AsText(data, size);
  try {
    std::set<std::int32_t> seen;
    int line = 0;
    for (const station_threads::Thread& thread :
         station_threads::ReadStationThreads(text, "threads.txt")) {
      Check(thread.station_ids.size() >= 2, "a thread has two Station IDs or more");
      Check(thread.line_number > line, "threads come in the order of their lines");
      line = thread.line_number;
      for (const std::int32_t id : thread.station_ids) {
        Check(id >= 1 && id <= station_threads::kLargestStationId, "a Station ID is in range");
        Check(seen.insert(id).second, "a Station ID is on one thread");
      }
    }
  } catch (const station_threads::ThreadFileError& error) {
    Check(std::string_view(error.what()).starts_with("threads.txt line "),
          "an error names the file and the line");
  }
  return 0;
}
