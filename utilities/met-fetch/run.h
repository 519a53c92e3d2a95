// One run of met-fetch: the station list and the inventory read, the downloads planned,
// the files already there checked, the others fetched, checked and written whole, and the
// summary.
#ifndef TARNVALE_MET_FETCH_RUN_H_
#define TARNVALE_MET_FETCH_RUN_H_

#include <ostream>

#include "options.h"
#include "plan.h"

namespace met_fetch {

// Fetches what `options` ask. The requests of --dry-run go to `out`, one a line (the
// address, a blank and the file name); notes, failures (each with its file and reason),
// the progress line (when `terminal`) and the summary line go to `notes`. Returns 0 when
// every file is there, 1 when some could not be fetched. Throws RunError, having fetched
// nothing, when the station list or the inventory cannot be read, the list names no
// station, or the folder does not exist.
int Run(const Options& options, std::ostream& out, std::ostream& notes, bool terminal);

}  // namespace met_fetch

#endif  // TARNVALE_MET_FETCH_RUN_H_
