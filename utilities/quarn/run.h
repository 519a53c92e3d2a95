// The converter's run: banner, run logs, station list, the two year prompts, then every
// year of the range through the same stages, and the closing banner.
#ifndef TARNVALE_QUARN_RUN_H_
#define TARNVALE_QUARN_RUN_H_

#include <istream>

namespace quarn {

// Runs the converter in the working directory, reading the two years from `input`.
// Returns the process exit status: 0 after a normal run. Ends early by throwing Stop
// (stop.h) with the stop message; the caller reports it.
int Run(std::istream& input);

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_H_
