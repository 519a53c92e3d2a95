#include "idw_frame.h"

#include <algorithm>
#include <cstring>

#include "processor.h"

namespace met_grid {
namespace {

// Cells weighed side by side: their sums are independent, so the processor overlaps them.
constexpr std::size_t kCellsTogether = 4;

// Doubles worked on together (GCC's and clang's vector extension): a batch's steps side
// by side, two to a register of SSE2, four to one of AVX.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

// What the weighing of a batch reads of a selection.
struct Entries {
  std::size_t cells;
  std::size_t width;
  const std::uint32_t* station;
  const double* weight;
  const double* shift;    // with a lapse rate only
  const double* weights;  // per cell
};

// The batch's values of every cell (see Selection::ApplyBatch), the steps in `Vector`s.
template <class Vector, bool kShifted>
[[gnu::always_inline]] inline void WeighBatch(const Entries& e, const double* v, double* values) {
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
  constexpr std::size_t kVectors = kBatchFrames / kLanes;
  for (std::size_t cell = 0; cell < e.cells; ++cell) {
    Vector sums[kVectors] = {};
    for (std::size_t at = cell * e.width; at < (cell + 1) * e.width; ++at) {
      const double* station = v + std::size_t{e.station[at]} * kBatchFrames;
      // Unrolled, so that the sums stay in registers.
#pragma GCC unroll 4
      for (std::size_t k = 0; k < kVectors; ++k) {
        Vector value;
        std::memcpy(&value, station + k * kLanes, sizeof value);
        if (kShifted) value += e.shift[at];
        sums[k] += e.weight[at] * value;
      }
    }
    if (!(e.weights[cell] > 0.0)) {
#pragma GCC unroll 4
      for (Vector& sum : sums) sum = Vector{} + kNoValue;
    }
#pragma GCC unroll 8
    for (std::size_t f = 0; f < kBatchFrames; ++f) {
      values[f * e.cells + cell] = sums[f / kLanes][f % kLanes];
    }
  }
}

void WeighBatchPortable(const Entries& e, const double* v, double* values) {
  if (e.shift != nullptr) {
    WeighBatch<Pair, true>(e, v, values);
  } else {
    WeighBatch<Pair, false>(e, v, values);
  }
}

#if defined(__x86_64__)
// The same, compiled for AVX2: one register per four steps.
[[gnu::target("avx2")]] void WeighBatchAvx2(const Entries& e, const double* v, double* values) {
  if (e.shift != nullptr) {
    WeighBatch<Quad, true>(e, v, values);
  } else {
    WeighBatch<Quad, false>(e, v, values);
  }
}
#endif

}  // namespace

void PresentStations(std::span<const double> station_values, std::vector<char>& present) {
  present.resize(station_values.size());
  for (std::size_t s = 0; s < station_values.size(); ++s) {
    present[s] = station_values[s] > kHighestMarker;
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
  empty_cells_ = static_cast<std::size_t>(
      std::count_if(weights_.begin(), weights_.end(), [](double w) { return !(w > 0.0); }));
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
  if (empty_cells_ > 0) {
    for (std::size_t cell = 0; cell < cells_; ++cell) {
      if (!(weights_[cell] > 0.0)) values[cell] = kNoValue;
    }
  }
  return empty_cells_;
}

std::size_t Selection::ApplyBatch(std::span<const double> batch_values,
                                  std::span<double> values) const {
  const Entries entries{
      cells_,         width_, station_.data(), weight_.data(), shifted_ ? shift_.data() : nullptr,
      weights_.data()};
#if defined(__x86_64__)
  if (HasAvx2()) {
    WeighBatchAvx2(entries, batch_values.data(), values.data());
    return empty_cells_;
  }
#endif
  WeighBatchPortable(entries, batch_values.data(), values.data());
  return empty_cells_;
}

std::size_t Selection::bytes() const {
  return station_.size() * sizeof(std::uint32_t) +
         (weight_.size() + shift_.size() + weights_.size()) * sizeof(double);
}

}  // namespace met_grid
