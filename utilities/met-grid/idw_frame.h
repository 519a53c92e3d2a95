// One frame of the grid: at one time step, the inverse-distance value of every cell from
// the stations that have a value at that step. In two stages: Select takes for every cell
// the first N of its stations (nearest first) that are present at the step, with their
// weights; Apply weights the step's values with them. Steps on which the same stations
// are present share one selection, so that it is made once for all of them.
#ifndef TARNVALE_MET_GRID_IDW_FRAME_H_
#define TARNVALE_MET_GRID_IDW_FRAME_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "missing_values.h"
#include "neighbours.h"

namespace met_grid {

// The value of a cell that no station reaches at a step.
inline constexpr double kNoValue = -999.0;
// A station's value counts when it is greater than this (missing_values.h): the
// converter's markers of missing values are all at or below it.
inline constexpr double kHighestMarker = missing_values::kHighestMarker;

// Steps weighed together by Selection::ApplyBatch.
inline constexpr std::size_t kBatchFrames = 8;

// The stations every cell takes when the stations marked in `present` have a value.
class Selection {
 public:
  // Makes the selection of `order` for `present` (one entry per station, nonzero for a
  // station with a value): each cell's first `neighbours` stations that are present,
  // nearest first. Reuses the memory of an earlier selection.
  void Select(const NeighbourOrder& order, std::span<const char> present, std::size_t neighbours);

  // Fills `values` (one per cell) from `station_values` (one per station, present where
  // the selection was made): the weighted mean sum(w_s (v_s + shift_s)) / sum(w_s), as the
  // sum of (w_s / sum(w_s)) (v_s + shift_s) nearest first, or kNoValue for a cell that
  // takes no station. Returns the number of kNoValue cells.
  std::size_t Apply(std::span<const double> station_values, std::span<double> values) const;

  // As Apply for kBatchFrames steps at once that share this selection: `batch_values`
  // holds station s's value at batch step f at s x kBatchFrames + f, and `values` gets
  // step f's value of cell c at f x cells + c. Each step's values are those Apply gives.
  // Returns the number of kNoValue cells of each step.
  std::size_t ApplyBatch(std::span<const double> batch_values, std::span<double> values) const;

  // The memory the selection holds, in bytes.
  std::size_t bytes() const;

 private:
  template <bool kShifted>
  void Weigh(std::span<const double> station_values, std::span<double> values) const;

  // Every cell has `width_` entries from cell x width_ on, nearest first; a cell that
  // takes fewer stations is padded with entries of weight 0, which add exactly nothing.
  std::size_t width_ = 0;
  std::size_t cells_ = 0;
  bool shifted_ = false;
  std::vector<std::uint32_t> station_;
  std::vector<double> weight_;   // w_s / sum(w) of the cell
  std::vector<double> shift_;    // with a lapse rate only
  std::vector<double> weights_;  // per cell, the sum of its weights; 0 without stations
  std::size_t empty_cells_ = 0;  // cells without a station
};

// Which stations have a value in `station_values`: nonzero where it is above
// kHighestMarker.
void PresentStations(std::span<const double> station_values, std::vector<char>& present);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_IDW_FRAME_H_
