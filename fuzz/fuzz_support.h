// Helpers shared by the fuzz targets: turning the fuzzer's bytes into text and lines the
// way the readers receive them, and reporting a broken property.
#ifndef TARNVALE_FUZZ_FUZZ_SUPPORT_H_
#define TARNVALE_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz_support {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Calls `take(line)` for each line of `text`: lines end at a line feed, which is not part
// of the line; a carriage return before it is kept, as a reader that splits at line feeds
// only would keep it. A last line without a line feed counts; an empty text has no line.
// Stops early when `take` returns false.
template <class Take>
void ForEachLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::string_view line = text.substr(0, feed);
    if (!take(line)) return;
    if (feed == std::string_view::npos) return;
    text.remove_prefix(feed + 1);
  }
}

// Ends the run with a message naming the property that an input broke; libFuzzer then
// keeps the input as a crash artifact.
[[noreturn]] inline void Fail(const char* property) {
  std::fprintf(stderr, "property violated: %s\n", property);
  std::fflush(stderr);
  std::abort();
}

// Fail(property) unless `holds`.
inline void Check(bool holds, const char* property) {
  if (!holds) Fail(property);
}

}  // namespace fuzz_support

#endif  // TARNVALE_FUZZ_FUZZ_SUPPORT_H_
