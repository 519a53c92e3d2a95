// Columns of a tb0 file that stand for one place or carry one name: a climate station and
// an airport station at the same coordinates, say. Gridding takes them as they are (of
// equally distant stations the earlier column comes first); met-grid only notes them, so
// that a user sees why two columns weigh alike everywhere or which name is which.
#ifndef TARNVALE_MET_GRID_SHARED_STATIONS_H_
#define TARNVALE_MET_GRID_SHARED_STATIONS_H_

#include <ostream>

#include "station_series.h"

namespace met_grid {

// Writes on `notes` one line for every group of `series`'s stations at one position and
// one for every group of stations with one name, each group once, in the order of its
// first column:
//   met-grid: <file>: columns 3 and 4 (A, B) are at the same position (-79.4, 43.67)
//   met-grid: <file>: columns 2, 5 and 7 have the same name, OTTAWA
// Writes nothing when every position and every name is its column's own.
void NoteSharedStations(const StationSeries& series, std::ostream& notes);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_SHARED_STATIONS_H_
