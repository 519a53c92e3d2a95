// The banner that opens and closes every run on the console.
#ifndef TARNVALE_QUARN_BANNER_H_
#define TARNVALE_QUARN_BANNER_H_

#include "run_context.h"

namespace quarn {

// Writes the banner box, one line per banner line, then one empty line.
void ShowBanner(Console& console);

}  // namespace quarn

#endif  // TARNVALE_QUARN_BANNER_H_
