// The frames of a band of cells: at each step of a batch, the inverse-distance value of
// every cell of the band from the stations that have a value at that step. Each cell takes
// the first N of its candidates (nearest first) that have a value at the step, or, when
// they run out before N while farther stations remain, the first N with a value of a
// deeper list; then its share of the weight of each, and the weighted sum. Where the
// cell's first N candidates have a value at every step of the batch, the steps share
// their shares.
#ifndef TARNVALE_MET_GRID_IDW_FRAME_H_
#define TARNVALE_MET_GRID_IDW_FRAME_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "missing_values.h"
#include "neighbours.h"
#include "station_series.h"

namespace met_grid {

// The value of a cell that no station reaches at a step.
inline constexpr double kNoValue = -999.0;
// A station's value counts when it is greater than this (missing_values.h): the
// converter's markers of missing values are all at or below it.
inline constexpr double kHighestMarker = missing_values::kHighestMarker;

// Steps weighed together: their values side by side, in vector registers.
inline constexpr std::size_t kBatchFrames = 8;

// The stations' values at up to kBatchFrames consecutive steps, as the weighing reads
// them.
class BatchValues {
 public:
  // Takes the values of `series` at steps [first, first + steps), steps at most
  // kBatchFrames.
  void Take(const StationSeries& series, std::size_t first, std::size_t steps);

  std::size_t steps() const { return steps_; }
  // Station s's value at batch step f at s x kBatchFrames + f (0.0 for f >= steps()),
  // then a row of zeros (station stations()).
  const double* values() const { return values_.data(); }
  // Per station: bit f set when it has a value at batch step f.
  const std::uint8_t* present() const { return present_.data(); }

 private:
  std::size_t steps_ = 0;
  std::vector<double> values_;
  std::vector<std::uint8_t> present_;
};

// Which stations of `series` have a value at the steps [first, first + steps).
void TakePresence(const StationSeries& series, std::size_t first, std::size_t steps,
                  StepPresence& presence);

// How the weighing goes about it: the fastest way the processor allows, with AVX2 even
// where AVX-512 is there, or with the registers every x86-64 has (for the tests that
// compare them). A way the processor lacks gives the next one it has.
enum class WeighWay { kFastest, kAvx2, kPortable };

// Weighs bands; holds the memory one thread needs for it.
class BandWeigher {
 public:
  // Fills `values`, batch step f's value of cell band.first_cell() + from + c at
  // f x count + c, c below `count` (for f below batch.steps()): sum of (w_s / sum(w)) (v_s +
  // shift_s) over the stations taken, nearest first, or kNoValue where no station is taken (or
  // their weights add up to 0). Adds the number of kNoValue cells of step f to empty[f].
  // Every way gives the same values.
  void Weigh(const StationField& field, const CandidateBand& band, std::size_t from,
             std::size_t count, const BatchValues& batch, std::span<double> values,
             std::array<std::size_t, kBatchFrames>& empty, WeighWay way = WeighWay::kFastest);

  // The bytes a weigher takes for `per_cell` candidates.
  static std::size_t Bytes(std::size_t per_cell);

 private:
  std::vector<std::uint8_t> taken_;  // per candidate, the batch steps that take it
  std::vector<double> shares_;       // per candidate, for a cell whose shares are not kept
  DeeperLists deeper_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_IDW_FRAME_H_
