// One run of met-sta-list: the inventory read, the stations selected, the station list,
// the download script and the thread file written.
#ifndef TARNVALE_MET_STA_LIST_RUN_H_
#define TARNVALE_MET_STA_LIST_RUN_H_

#include <ostream>
#include <stdexcept>

#include "options.h"

namespace met_sta_list {

// A failure that ends the run with status 1; the text names the file concerned.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the inventory of `options`, selects its stations (each thread of stations that are
// one place as one station when --threads is given) and writes the station list (to
// `out` unless -o names a file), and the download script and the thread file if asked
// for. Notes go to `notes`: how many stations were read and selected, rows of the
// inventory skipped (with their line numbers), named stations that the inventory does
// not hold, each selected station whose Station ID no station list can carry (it is left
// out), stations taken to report after the inventory's horizon, and what the thread file
// holds. Throws RunError, having written nothing, when the inventory cannot be read or is
// not an inventory, no station is selected (the text says which criteria no station
// meets) or none can be listed, more than 999 stations are selected, or a file to write
// is the inventory; and when a file cannot be written, which then keeps what it held
// (each file is written under a temporary name and takes its own at the end).
void Run(const Options& options, std::ostream& out, std::ostream& notes);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_RUN_H_
