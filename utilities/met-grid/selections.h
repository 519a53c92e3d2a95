// The selections of a whole series: the steps on which the same stations have a value
// share one Selection, made once before the frames for every such pattern that recurs,
// the most frequent first, within a memory budget. A step of any other pattern is
// selected with its frame.
#ifndef TARNVALE_MET_GRID_SELECTIONS_H_
#define TARNVALE_MET_GRID_SELECTIONS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "idw_frame.h"
#include "neighbours.h"
#include "station_series.h"

namespace met_grid {

class SeriesSelections {
 public:
  // Makes the selections of `order` for the recurring patterns of `series` while they
  // take at most `budget_bytes` together.
  SeriesSelections(const NeighbourOrder& order, const StationSeries& series, std::size_t neighbours,
                   std::size_t budget_bytes);

  // The selection made for step `step` (from 0), or nullptr when that step is to be
  // selected with its frame.
  const Selection* Of(std::size_t step) const {
    const std::int32_t made = made_of_step_[step];
    return made < 0 ? nullptr : &made_[static_cast<std::size_t>(made)];
  }

 private:
  std::vector<std::int32_t> made_of_step_;  // index into made_, -1 for none
  std::vector<Selection> made_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_SELECTIONS_H_
