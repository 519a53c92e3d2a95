// Keeps the EnSim header library's prescribed messages off the fuzzer's output: a fuzzer
// that prints them for every input runs several times slower.
#ifndef TARNVALE_FUZZ_SILENT_LIBRARY_H_
#define TARNVALE_FUZZ_SILENT_LIBRARY_H_

#include <string_view>

#include "EF_Module/message_sink.h"

namespace fuzz_support {

inline void SilenceLibraryMessages() {
  EF_Module::SetMessageSink([](std::string_view) {});
}

}  // namespace fuzz_support

#endif  // TARNVALE_FUZZ_SILENT_LIBRARY_H_
