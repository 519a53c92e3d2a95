#include "idw_frame.h"

#include <algorithm>
#include <cstring>

#include "processor.h"

namespace met_grid {
namespace {

// Doubles worked on together (GCC's and clang's vector extension): a batch's steps side
// by side, two to a register of SSE2, four to one of AVX, eight to one of AVX-512.
using Pair = double __attribute__((vector_size(2 * sizeof(double))));
using Quad = double __attribute__((vector_size(4 * sizeof(double))));
using Oct = double __attribute__((vector_size(8 * sizeof(double))));

// Lane masks (all bits set where a step takes a station) of the width of each.
using PairMask = long long __attribute__((vector_size(2 * sizeof(long long))));
using QuadMask = long long __attribute__((vector_size(4 * sizeof(long long))));
using OctMask = long long __attribute__((vector_size(8 * sizeof(long long))));
template <class Vector>
struct Masks {
  using Type = PairMask;
};
template <>
struct Masks<Quad> {
  using Type = QuadMask;
};
template <>
struct Masks<Oct> {
  using Type = OctMask;
};
template <class Vector>
using MaskOf = typename Masks<Vector>::Type;

// The masks of the lanes whose bits are set in the low bits of the index.
template <class Mask>
struct LaneMasks {
  static constexpr std::size_t kLanes = sizeof(Mask) / sizeof(long long);
  long long lanes[std::size_t{1} << kLanes][kLanes];
  constexpr LaneMasks() : lanes() {
    for (std::size_t bits = 0; bits < (std::size_t{1} << kLanes); ++bits) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        lanes[bits][lane] = ((bits >> lane) & 1) != 0 ? -1 : 0;
      }
    }
  }
};
template <class Mask>
inline constexpr LaneMasks<Mask> kLaneMasks{};

// Sets `mask` to the lanes whose bits are set in `bits`.
template <class Mask>
[[gnu::always_inline]] inline void LaneMask(unsigned bits, Mask& mask) {
  constexpr std::size_t kLanes = sizeof(Mask) / sizeof(long long);
  if constexpr (kLanes == 8) {
    // Eight lanes: the bits tested in the register (a table would take 16 KB).
    const Mask lane_bits = {1, 2, 4, 8, 16, 32, 64, 128};
    mask = ((Mask{} + static_cast<long long>(bits)) & lane_bits) != 0;
    return;
  }
  std::memcpy(&mask, kLaneMasks<Mask>.lanes[bits & ((1u << kLanes) - 1)], sizeof mask);
}

// Per batch step, a byte: 1 in the bytes of the steps whose bits are set.
constexpr std::uint64_t StepBytes(unsigned bits) {
  std::uint64_t bytes = 0;
  for (std::size_t f = 0; f < kBatchFrames; ++f)
    bytes |= std::uint64_t{(bits >> f) & 1u} << (8 * f);
  return bytes;
}
struct StepByteTable {
  std::uint64_t of[256];
  constexpr StepByteTable() : of() {
    for (unsigned bits = 0; bits < 256; ++bits) of[bits] = StepBytes(bits);
  }
};
inline constexpr StepByteTable kStepBytes{};
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// What the weighing of a band reads and writes.
struct BandWork {
  const StationField* field;
  const CandidateBand* band;
  std::size_t from;  // the band's cells [from, from + count)
  std::size_t count;
  const BatchValues* batch;
  double* values;
  std::array<std::size_t, kBatchFrames>* empty;
  std::vector<std::uint8_t>* taken;  // room for a cell's candidates, or a deeper list's
  double* shares;                    // room for a cell's candidates
  DeeperLists* deeper;
};

// Adds `weight` to the lanes of `totals` (kVectors of them) whose bits are set in `taking`,
// and +0.0 to the others.
template <class Vector, std::size_t kVectors>
[[gnu::always_inline]] inline void AddWeight(Vector* totals, double weight, unsigned taking) {
  using Mask = MaskOf<Vector>;
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
#pragma GCC unroll 4
  for (std::size_t q = 0; q < kVectors; ++q) {
    Mask mask;
    LaneMask(taking >> (q * kLanes), mask);
    totals[q] += (Vector)((Mask)(Vector{} + weight) & mask);
  }
}

// Every step of the batch takes the first candidates of cell c: the sum of each one's
// share times its value, the batch's steps side by side in kVectors `Vector`s (as many as
// the steps fill).
template <class Vector, bool kShifted, std::size_t kVectors, class Index>
[[gnu::always_inline]] inline void WeighShares(const BandWork& w, std::size_t c,
                                               std::span<const Index> first, const double* shares,
                                               const double* shifts) {
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
  const double* v = w.batch->values();
  Vector sums[kVectors] = {};
  for (std::size_t k = 0; k < first.size(); ++k) {
    const double share = shares[k];
    const double* station = v + std::size_t{first[k]} * kBatchFrames;
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kVectors; ++q) {
      Vector value;
      std::memcpy(&value, station + q * kLanes, sizeof value);
      if constexpr (kShifted) value += shifts[k];
      sums[q] += share * value;
    }
  }
  // Straight from the registers: values read back from memory would wait on their store.
  const std::size_t steps = w.batch->steps();
  if (steps == kVectors * kLanes) {
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kVectors; ++q) {
#pragma GCC unroll 4
      for (std::size_t l = 0; l < kLanes; ++l)
        w.values[(q * kLanes + l) * w.count + c] = sums[q][l];
    }
    return;
  }
  double out[kBatchFrames];
  std::memcpy(out, sums, sizeof sums);
  for (std::size_t f = 0; f < steps; ++f) w.values[f * w.count + c] = out[f];
}

// The shares w_k / sum(w) of the first `count` of `weights`, the sum taken nearest first,
// at `shares`; false where the weights add up to nothing.
inline bool OwnShares(const double* weights, std::size_t count, double* shares) {
  double total = 0.0;
  for (std::size_t k = 0; k < count; ++k) total += weights[k];
  if (!(total > 0.0)) return false;
  for (std::size_t k = 0; k < count; ++k) shares[k] = weights[k] / total;
  return true;
}

// The values at the steps `open` of the batch from `stations` (nearest first, their
// weights and shifts): which steps take each station, their sums of weights, then each
// station's share of its steps' sums, at out[f] (kNoValue with none[f] set where no station
// is taken, or their weights add up to nothing) for the steps f of `open`. Returns the
// steps that took fewer than N. The steps in kVectors `Vector`s.
template <class Vector, bool kShifted, std::size_t kVectors, class Index>
[[gnu::always_inline]] inline unsigned WeighList(const BandWork& w, std::span<const Index> stations,
                                                 const double* weights, const double* shifts,
                                                 unsigned open, double* out, bool* none) {
  using Mask = MaskOf<Vector>;
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
  const double* v = w.batch->values();
  const std::uint8_t* present = w.batch->present();
  std::uint8_t* const taken = w.taken->data();
  const std::size_t n = w.field->weighting.neighbours;
  const unsigned weighed = open;  // the steps weighed here
  std::size_t end = 0;
  // The sums of the weights of the steps' stations, nearest first: a station that a step
  // does not take adds +0.0 to it, which leaves the sum (never -0.0) as it is.
  Vector totals[kVectors] = {};
  if (n < 128) {
    // The counts of the steps side by side, a byte each; a step takes a station while its
    // count is below N.
    std::uint64_t counts = 0;
    const std::uint64_t below_n = kEveryByte * (n - 1) | kHighBits;
    for (; end < stations.size() && open != 0; ++end) {
      const unsigned has = present[stations[end]];
      const unsigned taking = has & open;
      taken[end] = static_cast<std::uint8_t>(taking);
      AddWeight<Vector, kVectors>(totals, weights[end], taking);
      counts += kStepBytes.of[has];
      // Steps whose counts are still below N after this one.
      const std::uint64_t below = ((below_n - counts) & kHighBits) >> 7;
      open = weighed & static_cast<unsigned>((below * 0x0102040810204080ull) >> 56);
    }
  } else {
    std::size_t count[kBatchFrames] = {};
    for (; end < stations.size() && open != 0; ++end) {
      const unsigned taking = present[stations[end]] & open;
      taken[end] = static_cast<std::uint8_t>(taking);
      AddWeight<Vector, kVectors>(totals, weights[end], taking);
      for (unsigned bits = taking; bits != 0; bits &= bits - 1) {
        const auto f = static_cast<std::size_t>(__builtin_ctz(bits));
        if (++count[f] == n) open &= ~(1u << f);
      }
    }
  }
  Vector sums[kVectors] = {};
  for (std::size_t k = 0; k < end; ++k) {
    if (taken[k] == 0) continue;
    const double* station = v + std::size_t{stations[k]} * kBatchFrames;
#pragma GCC unroll 4
    for (std::size_t q = 0; q < kVectors; ++q) {
      Mask mask;
      LaneMask(unsigned{taken[k]} >> (q * kLanes), mask);
      Vector value;
      std::memcpy(&value, station + q * kLanes, sizeof value);
      if constexpr (kShifted) value += shifts[k];
      sums[q] += (Vector)((Mask)(weights[k] / totals[q] * value) & mask);
    }
  }
  double sum[kBatchFrames];
  std::memcpy(sum, sums, sizeof sums);
  double total[kBatchFrames];
  std::memcpy(total, totals, sizeof totals);
  for (std::size_t f = 0; f < w.batch->steps(); ++f) {
    if ((weighed & (1u << f)) == 0) continue;
    none[f] = !(total[f] > 0.0);
    out[f] = none[f] ? kNoValue : sum[f];
  }
  return open;
}

// Each step of the batch its own for cell c (band cell `at`): the first N of its candidates
// with a value, or where they run out while farther stations remain, of a deeper list, for
// the steps that need it. The steps in kVectors `Vector`s.
template <class Vector, bool kShifted, std::size_t kVectors, class Index>
[[gnu::always_inline]] inline void WeighSteps(const BandWork& w, std::size_t c, std::size_t at,
                                              std::span<const Index> stations,
                                              const double* weights, const double* shifts) {
  const std::size_t steps = w.batch->steps();
  double out[kBatchFrames];
  bool none[kBatchFrames] = {};  // the steps at which no station is taken
  unsigned short_of_n = WeighList<Vector, kShifted, kVectors>(w, stations, weights, shifts,
                                                              (1u << steps) - 1, out, none);
  if (short_of_n != 0 && !w.band->Complete(at)) {
    // Candidates ran out while farther stations remain: deeper lists until each step has
    // its N, or the list holds every station within the radius.
    const std::size_t cell = w.band->first_cell() + at;
    std::size_t depth = 2 * stations.size();
    for (;;) {
      const DeeperLists::List& list = w.deeper->Of(*w.field, cell, depth);
      if (w.taken->size() < list.stations.size()) w.taken->resize(list.stations.size());
      short_of_n = WeighList<Vector, kShifted, kVectors>(
          w, std::span<const std::uint32_t>(list.stations), list.weights.data(),
          kShifted ? list.shifts.data() : nullptr, short_of_n, out, none);
      if (short_of_n == 0 || list.complete) break;
      depth = 2 * list.stations.size();
    }
  }
  for (std::size_t f = 0; f < steps; ++f) {
    w.values[f * w.count + c] = out[f];
    if (none[f]) ++(*w.empty)[f];
  }
}

// The values of cell c (band cell `at`, its candidates' stations `stations`), the batch's
// steps in `Vector`s: a cell whose first N candidates all have a value at every step of the
// batch (or who keeps every station within the radius) weighs them by their shares, at
// every step alike; any other weighs each step's own. The steps in kVectors `Vector`s.
template <class Vector, bool kShifted, std::size_t kVectors, class Index>
[[gnu::always_inline]] inline void WeighCell(const BandWork& w, std::size_t c, std::size_t at,
                                             std::span<const Index> stations) {
  const CandidateBand& band = *w.band;
  const std::uint8_t* present = w.batch->present();
  const std::size_t steps = w.batch->steps();
  const std::size_t n = w.field->weighting.neighbours;
  const unsigned lanes = (1u << steps) - 1;
  const double* weights = band.Weights(at);
  const double* shifts = band.Shifts(at);
  const std::size_t first = std::min(n, stations.size());
  unsigned common = lanes;  // the steps at which the first N all have a value
  for (std::size_t k = 0; k < first; ++k) common &= present[stations[k]];
  if (common != lanes || (first != n && !band.Complete(at))) {
    WeighSteps<Vector, kShifted, kVectors>(w, c, at, stations, weights, shifts);
    return;
  }
  // Every step takes the first N: their shares, found with the candidates or here.
  const double* shares = band.Shares(at);
  if (shares == nullptr && OwnShares(weights, first, w.shares)) shares = w.shares;
  if (shares != nullptr) {
    WeighShares<Vector, kShifted, kVectors>(w, c, stations.first(first), shares, shifts);
    return;
  }
  for (std::size_t f = 0; f < steps; ++f) {
    w.values[f * w.count + c] = kNoValue;
    ++(*w.empty)[f];
  }
}

// The band's values, each cell's from its candidates as the band keeps them, the steps in
// kVectors `Vector`s.
template <class Vector, bool kShifted, std::size_t kVectors>
[[gnu::always_inline]] inline void WeighBand(const BandWork& w) {
  const CandidateBand& band = *w.band;
  for (std::size_t c = 0; c < w.count; ++c) {
    const std::size_t at = w.from + c;
    if (band.Narrow()) {
      WeighCell<Vector, kShifted, kVectors>(w, c, at, band.TableStations<std::uint16_t>(at));
    } else {
      WeighCell<Vector, kShifted, kVectors>(w, c, at, band.TableStations<std::uint32_t>(at));
    }
  }
}

// The band's values in as many `Vector`s as the batch's steps fill: one step (a frame of
// bands) takes one, not kBatchFrames' worth.
template <class Vector, bool kShifted>
[[gnu::always_inline]] inline void WeighBandInVectors(const BandWork& w) {
  constexpr std::size_t kLanes = sizeof(Vector) / sizeof(double);
  if (w.batch->steps() <= kLanes) {
    WeighBand<Vector, kShifted, 1>(w);
  } else {
    WeighBand<Vector, kShifted, kBatchFrames / kLanes>(w);
  }
}

void WeighBandPortable(const BandWork& w) {
  if (w.field->weighting.lapse_rate) {
    WeighBandInVectors<Pair, true>(w);
  } else {
    WeighBandInVectors<Pair, false>(w);
  }
}

#if defined(__x86_64__)
// The same, compiled for AVX2: one register per four steps.
[[gnu::target("avx2")]] void WeighBandAvx2(const BandWork& w) {
  if (w.field->weighting.lapse_rate) {
    WeighBandInVectors<Quad, true>(w);
  } else {
    WeighBandInVectors<Quad, false>(w);
  }
}

// The same, compiled for AVX-512: the eight steps of a batch in one register, each
// candidate's shares of the steps' sums in one division.
[[gnu::target("avx512f")]] void WeighBandAvx512(const BandWork& w) {
  if (w.field->weighting.lapse_rate) {
    WeighBand<Oct, true, 1>(w);
  } else {
    WeighBand<Oct, false, 1>(w);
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

void TakePresence(const StationSeries& series, std::size_t first, std::size_t steps,
                  StepPresence& presence) {
  presence.Reset(series.stations.size(), steps);
  for (std::size_t s = 0; s < series.stations.size(); ++s) {
    for (std::size_t k = 0; k < steps; ++k) {
      if (series.values[s][first + k] > kHighestMarker) presence.Set(s, k);
    }
  }
  presence.Finish();
}

void BandWeigher::Weigh(const StationField& field, const CandidateBand& band, std::size_t from,
                        std::size_t count, const BatchValues& batch, std::span<double> values,
                        std::array<std::size_t, kBatchFrames>& empty, WeighWay way) {
  std::size_t widest = 0;
  for (std::size_t c = from; c < from + count; ++c) {
    widest = std::max(widest, band.Count(c));
  }
  taken_.resize(widest);
  shares_.resize(widest);
  const BandWork work{&field,        &band,  from,    count,          &batch,
                      values.data(), &empty, &taken_, shares_.data(), &deeper_};
#if defined(__x86_64__)
  if (way == WeighWay::kFastest && HasAvx512()) {
    WeighBandAvx512(work);
    return;
  }
  if (way != WeighWay::kPortable && HasAvx2()) {
    WeighBandAvx2(work);
    return;
  }
#endif
  static_cast<void>(way);
  WeighBandPortable(work);
}

std::size_t BandWeigher::Bytes(std::size_t per_cell) {
  // Its deeper lists, and the steps that take each station of the longest.
  constexpr std::size_t kDeeper =
      DeeperLists::kMostBytes + DeeperLists::kMostBytes / DeeperLists::kEntryBytes;
  return per_cell * (1 + sizeof(double)) + kDeeper;
}

}  // namespace met_grid
