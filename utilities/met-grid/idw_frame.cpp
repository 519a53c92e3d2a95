#include "idw_frame.h"

#include <algorithm>
#include <cstring>

#include "processor.h"

namespace met_grid {
namespace {

// Doubles worked on together (GCC's and clang's vector extension): a batch's steps side
// by side, two to a register of SSE2, four to one of AVX.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));

// What the weighing of a band reads and writes.
struct BandWork {
  const StationField* field;
  const CandidateBand* band;
  std::size_t from;  // the band's cells [from, from + count)
  std::size_t count;
  const BatchValues* batch;
  double* values;
  std::array<std::size_t, kBatchFrames>* empty;
  // Per taken place t and batch step f, at t x kBatchFrames + f (room for N places).
  std::uint32_t* at;
  double* weight;
  double* shift;  // with a lapse rate only
  Taken* taken;   // room for N
  std::vector<std::pair<double, std::uint32_t>>* scratch;
};

// Takes for every step of the batch the stations of cell band.first_cell() + c: its
// first N candidates with a value, or the plain search's N where they run out. Returns
// the most any step takes; taken[f] and total[f] get each step's count and sum of weights.
[[gnu::always_inline]] inline std::size_t TakeStations(const BandWork& w, std::size_t c,
                                                       std::size_t* taken, double* total) {
  const StationField& field = *w.field;
  const CandidateBand& band = *w.band;
  const std::size_t n = field.weighting.neighbours;
  const std::uint8_t* present = w.batch->present();
  const std::size_t steps = w.batch->steps();
  const bool shifted = w.shift != nullptr;
  unsigned open = (1u << steps) - 1;  // the steps that take more
  const std::span<const std::uint32_t> stations = band.Stations(c);
  const double* weights = band.Weights(c);
  const double* shifts = band.Shifts(c);
  for (std::size_t k = 0; k < stations.size() && open != 0; ++k) {
    const std::uint32_t s = stations[k];
    unsigned lanes = present[s] & open;
    while (lanes != 0) {
      const auto f = static_cast<std::size_t>(__builtin_ctz(lanes));
      lanes &= lanes - 1;
      const std::size_t at = taken[f] * kBatchFrames + f;
      w.at[at] = s * static_cast<std::uint32_t>(kBatchFrames) + static_cast<std::uint32_t>(f);
      w.weight[at] = weights[k];
      if (shifted) w.shift[at] = shifts[k];
      total[f] += weights[k];
      if (++taken[f] == n) open &= ~(1u << f);
    }
  }
  if (open != 0 && !band.Complete(c)) {
    // Farther stations remain: these steps search every station.
    for (std::size_t f = 0; f < steps; ++f) {
      if ((open & (1u << f)) == 0) continue;
      taken[f] = NearestWithValues(field, band.first_cell() + c, present,
                                   static_cast<std::uint8_t>(1u << f), *w.scratch, w.taken);
      total[f] = 0.0;
      for (std::size_t t = 0; t < taken[f]; ++t) {
        const std::size_t at = t * kBatchFrames + f;
        w.at[at] = w.taken[t].station * static_cast<std::uint32_t>(kBatchFrames) +
                   static_cast<std::uint32_t>(f);
        w.weight[at] = w.taken[t].weight;
        if (shifted) w.shift[at] = w.taken[t].shift;
        total[f] += w.taken[t].weight;
      }
    }
  }
  std::size_t width = 0;
  for (std::size_t f = 0; f < kBatchFrames; ++f) width = std::max(width, taken[f]);
  // Steps that take fewer read a zero with weight 0, which adds exactly nothing.
  const auto zero = static_cast<std::uint32_t>(field.stations * kBatchFrames);
  for (std::size_t f = 0; f < kBatchFrames; ++f) {
    for (std::size_t t = taken[f]; t < width; ++t) {
      const std::size_t at = t * kBatchFrames + f;
      w.at[at] = zero + static_cast<std::uint32_t>(f);
      w.weight[at] = 0.0;
      if (shifted) w.shift[at] = 0.0;
    }
  }
  return width;
}

// The band's values, the batch's steps in `Vector`s.
template <class Vector, bool kShifted>
[[gnu::always_inline]] inline void WeighBand(const BandWork& w) {
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
  constexpr std::size_t kVectors = kBatchFrames / kLanes;
  const double* v = w.batch->values();
  const std::size_t cells = w.count;
  const std::size_t steps = w.batch->steps();
  for (std::size_t c = 0; c < cells; ++c) {
    std::size_t taken[kBatchFrames] = {};
    double total[kBatchFrames] = {};
    const std::size_t width = TakeStations(w, w.from + c, taken, total);
    Vector totals[kVectors];
    std::memcpy(totals, total, sizeof totals);
    Vector sums[kVectors] = {};
    for (std::size_t t = 0; t < width; ++t) {
      const std::size_t row = t * kBatchFrames;
#pragma GCC unroll 4
      for (std::size_t k = 0; k < kVectors; ++k) {
        Vector weight;
        std::memcpy(&weight, w.weight + row + k * kLanes, sizeof weight);
        Vector value;
#pragma GCC unroll 4
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
          value[lane] = v[w.at[row + k * kLanes + lane]];
        }
        if constexpr (kShifted) {
          Vector shift;
          std::memcpy(&shift, w.shift + row + k * kLanes, sizeof shift);
          value += shift;
        }
        // The station's share of the cell's weight, then its part of the value.
        sums[k] += weight / totals[k] * value;
      }
    }
    for (std::size_t f = 0; f < steps; ++f) {
      if (total[f] > 0.0) {
        w.values[f * cells + c] = sums[f / kLanes][f % kLanes];
      } else {
        w.values[f * cells + c] = kNoValue;
        ++(*w.empty)[f];
      }
    }
  }
}

void WeighBandPortable(const BandWork& w) {
  if (w.shift != nullptr) {
    WeighBand<Pair, true>(w);
  } else {
    WeighBand<Pair, false>(w);
  }
}

#if defined(__x86_64__)
// The same, compiled for AVX2: one register per four steps.
[[gnu::target("avx2")]] void WeighBandAvx2(const BandWork& w) {
  if (w.shift != nullptr) {
    WeighBand<Quad, true>(w);
  } else {
    WeighBand<Quad, false>(w);
  }
}
#endif

}  // namespace

void BatchValues::Take(const StationSeries& series, std::size_t first, std::size_t steps) {
  const std::size_t stations = series.stations.size();
  steps_ = steps;
  values_.assign((stations + 1) * kBatchFrames, 0.0);
  present_.assign(stations, 0);
  for (std::size_t s = 0; s < stations; ++s) {
    for (std::size_t f = 0; f < steps; ++f) {
      const double value = series.values[s][first + f];
      values_[s * kBatchFrames + f] = value;
      if (value > kHighestMarker) present_[s] |= static_cast<std::uint8_t>(1u << f);
    }
  }
}

void BandWeigher::Weigh(const StationField& field, const CandidateBand& band, std::size_t from,
                        std::size_t count, const BatchValues& batch, std::span<double> values,
                        std::array<std::size_t, kBatchFrames>& empty, WeighWay way) {
  const bool shifted = field.weighting.lapse_rate.has_value();
  const std::size_t places = field.weighting.neighbours * kBatchFrames;
  at_.resize(places);
  weight_.resize(places);
  shift_.resize(shifted ? places : 0);
  taken_.resize(field.weighting.neighbours);
  const BandWork work{
      &field,        &band,    from,       count,          &batch,
      values.data(), &empty,   at_.data(), weight_.data(), shifted ? shift_.data() : nullptr,
      taken_.data(), &scratch_};
#if defined(__x86_64__)
  if (way == WeighWay::kFastest && HasAvx2()) {
    WeighBandAvx2(work);
    return;
  }
#endif
  static_cast<void>(way);
  WeighBandPortable(work);
}

std::size_t BandWeigher::Bytes(std::size_t neighbours, std::size_t stations) {
  return neighbours *
             (kBatchFrames * (sizeof(std::uint32_t) + 2 * sizeof(double)) + sizeof(Taken)) +
         stations * sizeof(std::pair<double, std::uint32_t>);
}

}  // namespace met_grid
