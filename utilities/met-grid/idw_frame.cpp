#include "idw_frame.h"

#include <algorithm>
#include <cstring>

namespace met_grid {
namespace {

// Two doubles worked on as one, in a register where the processor has such (GCC's and
// clang's vector extension): two steps of a batch side by side.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
constexpr std::size_t kPairWidth = 2;

Pair LoadPair(const double* values) {
  Pair pair;
  std::memcpy(&pair, values, sizeof pair);
  return pair;
}

// Cells weighed side by side: their sums are independent, so the processor overlaps them.
constexpr std::size_t kCellsTogether = 4;

}  // namespace

void PresentStations(std::span<const double> station_values, std::vector<char>& present) {
  present.resize(station_values.size());
  for (std::size_t s = 0; s < station_values.size(); ++s) {
    present[s] = station_values[s] > kLowestMarker;
  }
}

void Selection::Select(const NeighbourOrder& order, std::span<const char> present,
                       std::size_t neighbours) {
  cells_ = order.cells();
  shifted_ = order.shifted();
  width_ = 0;
  for (std::size_t cell = 0; cell < cells_; ++cell) {
    std::size_t taken = 0;
    for (const Neighbour& neighbour : order.Of(cell)) {
      if (present[neighbour.station] && ++taken == neighbours) break;
    }
    width_ = std::max(width_, taken);
  }
  const std::size_t entries = cells_ * width_;
  station_.assign(entries, 0);
  weight_.assign(entries, 0.0);
  shift_.assign(shifted_ ? entries : 0, 0.0);
  weights_.assign(cells_, 0.0);
  for (std::size_t cell = 0; cell < cells_; ++cell) {
    std::size_t at = cell * width_;
    const std::size_t end = at + width_;
    double weights = 0.0;
    for (const Neighbour& neighbour : order.Of(cell)) {
      if (at == end) break;
      if (!present[neighbour.station]) continue;
      station_[at] = neighbour.station;
      weight_[at] = neighbour.weight;
      if (shifted_) shift_[at] = neighbour.shift;
      weights += neighbour.weight;
      ++at;
    }
    weights_[cell] = weights;
    // Each weight as its share of the cell's sum, so that a step needs no division.
    for (std::size_t share = cell * width_; share < at; ++share) weight_[share] /= weights;
  }
  empty_cells_ = static_cast<std::size_t>(std::count(weights_.begin(), weights_.end(), 0.0));
}

template <bool kShifted>
void Selection::Weigh(std::span<const double> station_values, std::span<double> values) const {
  const double* v = station_values.data();
  std::size_t cell = 0;
  for (; cell + kCellsTogether <= cells_; cell += kCellsTogether) {
    double sums[kCellsTogether] = {};
    for (std::size_t e = 0; e < width_; ++e) {
      for (std::size_t c = 0; c < kCellsTogether; ++c) {
        const std::size_t at = (cell + c) * width_ + e;
        const double value = kShifted ? v[station_[at]] + shift_[at] : v[station_[at]];
        sums[c] += weight_[at] * value;
      }
    }
    for (std::size_t c = 0; c < kCellsTogether; ++c) values[cell + c] = sums[c];
  }
  for (; cell < cells_; ++cell) {
    double sum = 0.0;
    for (std::size_t at = cell * width_; at < (cell + 1) * width_; ++at) {
      sum += weight_[at] * (kShifted ? v[station_[at]] + shift_[at] : v[station_[at]]);
    }
    values[cell] = sum;
  }
}

std::size_t Selection::Apply(std::span<const double> station_values,
                             std::span<double> values) const {
  if (shifted_) {
    Weigh<true>(station_values, values);
  } else {
    Weigh<false>(station_values, values);
  }
  std::size_t empty = 0;
  for (std::size_t cell = 0; cell < cells_; ++cell) {
    if (!(weights_[cell] > 0.0)) {
      values[cell] = kNoValue;
      ++empty;
    }
  }
  return empty;
}

template <bool kShifted>
void Selection::WeighBatch(std::span<const double> batch_values, std::span<double> values) const {
  static_assert(kBatchFrames == 4 * kPairWidth);
  const double* v = batch_values.data();
  for (std::size_t cell = 0; cell < cells_; ++cell) {
    // The sums of the batch's steps, two steps to a register.
    Pair sum0 = {}, sum1 = {}, sum2 = {}, sum3 = {};
    for (std::size_t at = cell * width_; at < (cell + 1) * width_; ++at) {
      const Pair weight = {weight_[at], weight_[at]};
      const double* station = v + std::size_t{station_[at]} * kBatchFrames;
      Pair value0 = LoadPair(station), value1 = LoadPair(station + 2),
           value2 = LoadPair(station + 4), value3 = LoadPair(station + 6);
      if (kShifted) {
        const Pair shift = {shift_[at], shift_[at]};
        value0 += shift;
        value1 += shift;
        value2 += shift;
        value3 += shift;
      }
      sum0 += weight * value0;
      sum1 += weight * value1;
      sum2 += weight * value2;
      sum3 += weight * value3;
    }
    if (!(weights_[cell] > 0.0)) sum0 = sum1 = sum2 = sum3 = Pair{kNoValue, kNoValue};
    double* out = values.data() + cell;
    for (const Pair& pair : {sum0, sum1, sum2, sum3}) {
      out[0] = pair[0];
      out[cells_] = pair[1];
      out += 2 * cells_;
    }
  }
}

std::size_t Selection::ApplyBatch(std::span<const double> batch_values,
                                  std::span<double> values) const {
  if (shifted_) {
    WeighBatch<true>(batch_values, values);
  } else {
    WeighBatch<false>(batch_values, values);
  }
  return empty_cells_;
}

std::size_t Selection::bytes() const {
  return station_.size() * sizeof(std::uint32_t) +
         (weight_.size() + shift_.size() + weights_.size()) * sizeof(double);
}

}  // namespace met_grid
