#include "neighbours.h"

#include <algorithm>
#include <array>

#include "frame_pipeline.h"
#include "nearest.h"

namespace met_grid {
namespace {

// Candidates kept beyond N: at least this many, or half of N.
constexpr std::size_t kLeastMargin = 8;

}  // namespace

std::size_t CandidatesPerCell(std::size_t neighbours, std::size_t stations) {
  const std::size_t margin = std::max(kLeastMargin, neighbours / 2);
  return std::min(stations, neighbours + std::min(margin, stations));
}

BandLayout LayoutOf(const StationField& field, std::size_t per_cell, bool shares) {
  return {per_cell, std::min(field.weighting.neighbours, per_cell),
          field.weighting.lapse_rate.has_value(), field.stations <= kNarrowStations, shares};
}

std::size_t CandidateBand::Bytes(std::size_t cells, const BandLayout& layout) {
  const std::size_t entry = (layout.narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t)) +
                            sizeof(double) * (layout.shifted ? 2 : 1);
  const std::size_t shares =
      layout.shares ? std::min(layout.neighbours, layout.per_cell) * sizeof(double) : 0;
  return cells * (layout.per_cell * entry + shares + sizeof(std::uint32_t) + sizeof(std::uint8_t));
}

void CandidateBand::Find(const StationField& field, std::size_t first_cell, std::size_t cells,
                         const BandLayout& layout) {
  Prepare(first_cell, cells, layout);
  FindCells(field, 0, cells);
}

void CandidateBand::Prepare(std::size_t first_cell, std::size_t cells, const BandLayout& layout) {
  first_cell_ = first_cell;
  cells_ = cells;
  layout_ = layout;
  width_ = layout.per_cell;
  neighbours_ = std::min(layout.neighbours, width_);
  share_.resize(layout.shares ? cells * neighbours_ : 0);
  narrow_.resize(layout.narrow ? cells * width_ : 0);
  wide_.resize(layout.narrow ? 0 : cells * width_);
  weight_.resize(cells * width_);
  shift_.resize(layout.shifted ? cells * width_ : 0);
  count_.resize(cells);
  flags_.resize(cells);
  deep_.clear();
  deep_parts_.clear();
}

namespace {

// Appends the stations `found` for `cell` (nearest first, with their distances) to `to`:
// each station, its weight and, with a lapse rate, its shift.
void AppendCandidates(const StationField& field, std::size_t cell, std::span<const Found> found,
                      DeepPart& to) {
  for (const Found& f : found) {
    to.stations.push_back(f.station);
    to.weights.push_back(InverseDistanceWeight(f.order, field.weighting.power));
    if (field.weighting.lapse_rate) to.shifts.push_back(field.Shift(cell, f.station));
  }
}

// Cells that the threads deepening take in turn.
constexpr std::size_t kDeepenChunk = 64;

// Deeper lists take at most this many stations together, per thread.
constexpr std::size_t kMostDeeperEntries = DeeperLists::kMostBytes / DeeperLists::kEntryBytes;

}  // namespace

void CandidateBand::FindCells(const StationField& field, std::size_t from, std::size_t to) {
  const bool shifted = !shift_.empty();
  const std::size_t per_cell = width_;
  const auto columns = static_cast<std::size_t>(field.grid->x_count);
  NearestWork work;
  std::vector<Found> kept;
  std::vector<Found> kept_next;
  work.near.reserve(field.stations);
  kept.reserve(field.stations);
  kept_next.reserve(field.stations);
  for (std::size_t c = from; c < to; ++c) {
    const std::size_t cell = first_cell_ + c;
    const auto i = static_cast<std::int32_t>(cell % columns);
    const auto j = static_cast<std::int32_t>(cell / columns);
    // The previous cell's candidates, a neighbour's, bound this one's.
    const bool more = FindNearest(*field.distances, field.weighting.radius_km, i, j, per_cell, kept,
                                  work, kept_next);
    std::swap(kept, kept_next);
    double* weight = weight_.data() + c * per_cell;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (layout_.narrow) {
        narrow_[c * per_cell + k] = static_cast<std::uint16_t>(kept[k].station);
      } else {
        wide_[c * per_cell + k] = kept[k].station;
      }
      weight[k] = InverseDistanceWeight(kept[k].order, field.weighting.power);
      if (shifted) shift_[c * per_cell + k] = field.Shift(cell, kept[k].station);
    }
    count_[c] = static_cast<std::uint32_t>(kept.size());
    // The first N's shares, as a step that takes them all weighs them.
    const std::size_t first = std::min(neighbours_, kept.size());
    double total = 0.0;
    for (std::size_t k = 0; k < first; ++k) total += weight[k];
    flags_[c] = static_cast<std::uint8_t>((more ? 0 : kComplete) | (total > 0.0 ? kWeighed : 0));
    if (share_.empty()) continue;
    double* share = share_.data() + c * neighbours_;
    for (std::size_t k = 0; k < first; ++k) share[k] = weight[k] / total;
  }
}

void StepPresence::Reset(std::size_t stations, std::size_t steps) {
  steps_ = steps;
  words_ = (steps + 63) / 64;
  bits_.assign(stations * words_, 0);
}

void StepPresence::Finish() {
  always_.assign(words_ == 0 ? 0 : bits_.size() / words_, 0);
  for (std::size_t s = 0; s < always_.size(); ++s) {
    std::size_t present = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      present += static_cast<std::size_t>(__builtin_popcountll(bits_[s * words_ + w]));
    }
    always_[s] = present == steps_;
  }
}

bool StepPresence::FewerThan(std::span<const std::uint32_t> stations, std::size_t n) const {
  if (stations.size() < n) return steps_ > 0;
  std::size_t always = 0;
  for (const std::uint32_t s : stations) always += always_[s] != 0;
  if (always >= n) return false;
  // Per step, the count of stations with a value, one bit of it per word (bit-sliced).
  std::size_t slices = 1;
  while ((stations.size() >> slices) != 0) ++slices;
  std::array<std::uint64_t, 64> count{};
  for (std::size_t w = 0; w < words_; ++w) {
    std::fill(count.begin(), count.begin() + static_cast<std::ptrdiff_t>(slices), 0);
    for (const std::uint32_t s : stations) {
      std::uint64_t carry = bits_[s * words_ + w];
      for (std::size_t i = 0; i < slices && carry != 0; ++i) {
        const std::uint64_t both = count[i] & carry;
        count[i] ^= carry;
        carry = both;
      }
    }
    // count >= n, slice by slice from the highest.
    std::uint64_t greater = 0;
    std::uint64_t equal = ~std::uint64_t{0};
    for (std::size_t i = slices; i-- > 0;) {
      if (((n >> i) & 1) != 0) {
        equal &= count[i];
      } else {
        greater |= equal & count[i];
        equal &= ~count[i];
      }
    }
    if ((n >> slices) != 0) greater = equal = 0;  // n beyond any count
    const std::size_t valid = std::min<std::size_t>(64, steps_ - w * 64);
    const std::uint64_t steps = valid == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
    if ((~(greater | equal) & steps) != 0) return true;
  }
  return false;
}

void CandidateBand::Deepen(const StationField& field, const StepPresence& presence,
                           std::size_t most_bytes, unsigned threads) {
  const std::size_t n = field.weighting.neighbours;
  const bool shifted = !shift_.empty();
  const std::size_t entry = sizeof(std::uint32_t) + sizeof(double) * (shifted ? 2 : 1);
  const auto columns = static_cast<std::size_t>(field.grid->x_count);
  // Each thread finds the deeper lists of its share of the cells, with their weights and
  // shifts, within its share of the memory; the band keeps each thread's lists where they
  // were made.
  struct Part {
    std::vector<std::size_t> cells;  // band cells deepened
    std::vector<std::size_t> ends;   // where each one's stations end in `lists`
    DeepPart lists;
    std::vector<char> complete;
  };
  const std::size_t parts = std::max(1u, threads);
  std::vector<Part> found(parts);
  auto deepen = [&](std::size_t p) {
    Part& part = found[p];
    const auto held = [&part] { return part.lists.stations.size(); };
    NearestWork work;
    std::vector<Found> kept;
    std::vector<std::uint32_t> stations;
    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> last_set;  // the stations of the last cell asked about
    bool asked = false;
    bool last_fewer = false;
    // Chunks of cells in turn: the cells to deepen gather near the stations with gaps, so
    // halves of the grid would give the threads unequal shares.
    for (std::size_t c = p * kDeepenChunk; c < cells_; ++c) {
      if (c % kDeepenChunk == 0 && c / kDeepenChunk % parts != p) {
        c += kDeepenChunk - 1;
        continue;
      }
      if (Complete(c)) continue;
      // Neighbouring cells mostly keep the same stations, in another order: whether N of
      // them have a value at every step is then known.
      sorted.clear();
      for (std::size_t k = 0; k < count_[c]; ++k) sorted.push_back(Station(c, k));
      std::sort(sorted.begin(), sorted.end());
      if (!asked || sorted != last_set) {
        asked = true;
        last_set = sorted;
        last_fewer = presence.FewerThan(sorted, n);
      }
      if (!last_fewer) continue;
      const std::size_t cell = first_cell_ + c;
      std::size_t depth = 2 * count_[c];
      bool more = true;
      for (;;) {
        more = FindNearest(*field.distances, field.weighting.radius_km,
                           static_cast<std::int32_t>(cell % columns),
                           static_cast<std::int32_t>(cell / columns), depth, {}, work, kept);
        if (!more || (held() + kept.size()) * entry * parts > most_bytes) break;
        stations.clear();
        for (const Found& f : kept) stations.push_back(f.station);
        if (!presence.FewerThan(stations, n)) break;
        depth *= 2;
      }
      // Beyond the memory, the cells left find deeper lists as they run out.
      if ((held() + kept.size()) * entry * parts > most_bytes) break;
      part.cells.push_back(c);
      AppendCandidates(field, cell, kept, part.lists);
      part.ends.push_back(held());
      part.complete.push_back(!more);
    }
    part.lists.stations.shrink_to_fit();
    part.lists.weights.shrink_to_fit();
    part.lists.shifts.shrink_to_fit();
  };
  ForEachPart(parts, static_cast<unsigned>(parts - 1), deepen);
  for (Part& part : found) {
    if (part.cells.empty()) continue;
    const auto index = static_cast<std::uint32_t>(deep_parts_.size());
    for (std::size_t d = 0; d < part.cells.size(); ++d) {
      const std::size_t c = part.cells[d];
      const std::size_t begin = d == 0 ? 0 : part.ends[d - 1];
      deep_.push_back({index, begin, part.ends[d] - begin});
      count_[c] = kDeeperList | static_cast<std::uint32_t>(deep_.size() - 1);
      flags_[c] =
          static_cast<std::uint8_t>((flags_[c] & ~kComplete) | (part.complete[d] ? kComplete : 0));
    }
    deep_parts_.push_back(std::move(part.lists));
  }
}

const DeeperLists::List& DeeperLists::Of(const StationField& field, std::size_t cell,
                                         std::size_t depth) {
  const auto found = lists_.find(cell);
  if (found != lists_.end() && (found->second.complete || found->second.stations.size() >= depth)) {
    return found->second;
  }
  if (entries_ + depth > kMostDeeperEntries) {
    lists_.clear();
    entries_ = 0;
  }
  List& list = lists_[cell];
  entries_ -= list.stations.size();
  const auto columns = static_cast<std::size_t>(field.grid->x_count);
  list.complete = !FindNearest(*field.distances, field.weighting.radius_km,
                               static_cast<std::int32_t>(cell % columns),
                               static_cast<std::int32_t>(cell / columns), depth, {}, work_, kept_);
  list.stations.clear();
  list.weights.clear();
  list.shifts.clear();
  AppendCandidates(field, cell, kept_, list);
  entries_ += list.stations.size();
  return list;
}

}  // namespace met_grid
