// The converter's run: banner, run logs, station list, the first and last year (from the
// command line or the two prompts), then every year of the range through the same
// stages, and the closing banner.
#ifndef TARNVALE_QUARN_RUN_H_
#define TARNVALE_QUARN_RUN_H_

#include <istream>

#include "options.h"

namespace quarn {

// Exit status of a --strict run whose problems log is not empty.
inline constexpr int kStatusProblems = 3;

// Runs the converter as `options` say, reading the years from `input` when the options
// give none. Returns the process exit status: 0 after a normal run, 1 when a log lost
// lines, kStatusProblems for a strict run with problems. Ends early by throwing Stop
// (stop.h) with the stop message; the caller reports it.
int Run(const Options& options, std::istream& input);

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_H_
