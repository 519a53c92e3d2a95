#include "neighbours.h"

#include <algorithm>
#include <array>
#include <limits>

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

BandLayout LayoutOf(const StationField& field, std::size_t per_cell, bool shares,
                    std::size_t deeper_bytes) {
  return {per_cell,
          std::min(field.weighting.neighbours, per_cell),
          field.weighting.lapse_rate.has_value(),
          field.stations <= kNarrowStations,
          shares,
          deeper_bytes};
}

namespace {

// The bytes a candidate takes in a band kept as `layout` says, and while a deeper one is
// found (its station in 32 bits).
std::size_t TableEntryBytes(const BandLayout& layout) {
  return (layout.narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t)) +
         sizeof(double) * (layout.shifted ? 2 : 1);
}
std::size_t FoundEntryBytes(const BandLayout& layout) {
  return sizeof(std::uint32_t) + sizeof(double) * (layout.shifted ? 2 : 1);
}

// The most deeper candidates a band kept as `layout` says takes together.
std::size_t MostDeeper(const BandLayout& layout) {
  return std::min<std::size_t>(
      layout.deeper_bytes / (TableEntryBytes(layout) + FoundEntryBytes(layout)),
      std::numeric_limits<std::uint32_t>::max());
}

}  // namespace

std::size_t CandidateBand::Bytes(std::size_t cells, const BandLayout& layout) {
  const std::size_t shares =
      layout.shares ? std::min(layout.neighbours, layout.per_cell) * sizeof(double) : 0;
  return cells * (layout.per_cell * TableEntryBytes(layout) + shares + 2 * sizeof(std::uint32_t) +
                  sizeof(std::uint8_t));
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
  // Room for the deeper candidates too, so that Deepen moves the rows within it: the
  // pages that they do not take are never touched.
  const std::size_t rows = cells * width_;
  const std::size_t room = rows + MostDeeper(layout);
  auto make_room = [&](auto& table, bool kept) {
    if (kept) table.reserve(room);
    table.resize(kept ? rows : 0);
  };
  make_room(narrow_, layout.narrow);
  make_room(wide_, !layout.narrow);
  make_room(weight_, true);
  make_room(shift_, layout.shifted);
  count_.resize(cells);
  deeper_before_.clear();
  flags_.resize(cells);
}

namespace {

// Appends the stations `found` for `cell` (nearest first, with their distances) to `to`:
// each station, its weight and, with a lapse rate, its shift.
void AppendCandidates(const StationField& field, std::size_t cell, std::span<const Found> found,
                      CandidateList& to) {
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
    const std::size_t row = Row(c);
    double* weight = weight_.data() + row;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (layout_.narrow) {
        narrow_[row + k] = static_cast<std::uint16_t>(kept[k].station);
      } else {
        wide_[row + k] = kept[k].station;
      }
      weight[k] = InverseDistanceWeight(kept[k].order, field.weighting.power);
      if (shifted) shift_[row + k] = field.Shift(cell, kept[k].station);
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

namespace {

// The steps of a word at which a bit-sliced count (`slices` bits, the lowest first) is at
// least n.
std::uint64_t AtLeast(const std::uint64_t* count, std::size_t slices, std::size_t n) {
  if ((n >> slices) != 0) return 0;  // n beyond any count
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
  return greater | equal;
}

// Adds the steps `bits` to a bit-sliced count.
void AddSteps(std::uint64_t* count, std::size_t slices, std::uint64_t bits) {
  for (std::size_t i = 0; i < slices && bits != 0; ++i) {
    const std::uint64_t both = count[i] & bits;
    count[i] ^= bits;
    bits = both;
  }
}

}  // namespace

std::size_t StepPresence::Fewest(std::span<const std::uint32_t> stations, std::size_t n,
                                 Counts& room) const {
  if (steps_ == 0 || n == 0) return 0;
  std::size_t slices = 1;
  while ((stations.size() >> slices) != 0) ++slices;
  room.slices.assign(words_ * slices, 0);
  room.short_words.resize(words_);
  for (std::size_t w = 0; w < words_; ++w) room.short_words[w] = w;
  std::size_t shorts = words_;
  for (std::size_t k = 0; k < stations.size(); ++k) {
    const std::uint64_t* bits = bits_.data() + std::size_t{stations[k]} * words_;
    for (std::size_t p = 0; p < shorts; ++p) {
      const std::size_t w = room.short_words[p];
      AddSteps(room.slices.data() + w * slices, slices, bits[w]);
    }
    if (k + 1 < n) continue;
    // The words whose every step has n now drop out.
    std::size_t kept = 0;
    for (std::size_t p = 0; p < shorts; ++p) {
      const std::size_t w = room.short_words[p];
      const std::size_t valid = std::min<std::size_t>(64, steps_ - w * 64);
      const std::uint64_t steps = valid == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
      if ((~AtLeast(room.slices.data() + w * slices, slices, n) & steps) != 0) {
        room.short_words[kept++] = w;
      }
    }
    shorts = kept;
    if (shorts == 0) return k + 1;
  }
  return stations.size() + 1;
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
    for (const std::uint32_t s : stations) AddSteps(count.data(), slices, bits_[s * words_ + w]);
    const std::size_t valid = std::min<std::size_t>(64, steps_ - w * 64);
    const std::uint64_t steps = valid == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << valid) - 1;
    if ((~AtLeast(count.data(), slices, n) & steps) != 0) return true;
  }
  return false;
}

namespace {

// Whether fewer than N of a set of stations have a value at some step, for the sets asked
// about lately: neighbouring cells mostly keep the same stations in other orders, and the
// next row of cells meets the same sets again.
class KnownSets {
 public:
  // Room for the sets of a band of `cells` cells, at most kSlots.
  explicit KnownSets(std::size_t cells)
      : known_(std::min(kSlots, std::max<std::size_t>(cells, 1))) {}

  bool FewerThan(const StepPresence& presence, std::span<const std::uint32_t> sorted,
                 std::size_t n) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a's
    for (const std::uint32_t s : sorted) hash = (hash ^ s) * 1099511628211ull;
    Known& known = known_[(hash ^ (hash >> 32)) % known_.size()];
    if (known.asked &&
        std::equal(known.stations.begin(), known.stations.end(), sorted.begin(), sorted.end())) {
      return known.fewer;
    }
    known.stations.assign(sorted.begin(), sorted.end());
    known.fewer = presence.FewerThan(sorted, n);
    known.asked = true;
    return known.fewer;
  }

 private:
  static constexpr std::size_t kSlots = 4096;
  struct Known {
    std::vector<std::uint32_t> stations;
    bool fewer = false;
    bool asked = false;
  };
  std::vector<Known> known_;
};

}  // namespace

CandidateBand::Deeper CandidateBand::FindDeeper(const StationField& field,
                                                const StepPresence& presence, std::size_t part,
                                                std::size_t parts, std::size_t most) const {
  const std::size_t n = field.weighting.neighbours;
  const auto columns = static_cast<std::size_t>(field.grid->x_count);
  Deeper deeper;
  NearestWork work;
  std::vector<Found> kept;
  std::vector<Found> last;  // the nearest found for the cell deepened last
  std::vector<std::uint32_t> stations;
  KnownSets known(cells_);
  StepPresence::Counts counts;
  // Chunks of cells in turn: the cells to deepen gather near the stations with gaps, so
  // halves of the grid would give the threads unequal shares.
  for (std::size_t c = part * kDeepenChunk; c < cells_; ++c) {
    if (c % kDeepenChunk == 0 && c / kDeepenChunk % parts != part) {
      c += kDeepenChunk - 1;
      continue;
    }
    if (Complete(c)) continue;
    stations.clear();
    for (std::size_t k = 0; k < count_[c]; ++k) stations.push_back(Station(c, k));
    std::sort(stations.begin(), stations.end());
    // Mostly a set met lately: the cell before's, or one of the row before.
    if (!known.FewerThan(presence, stations, n)) continue;
    // Deeper searches until N of the nearest have a value at every step, or the radius
    // holds no more; the last cell's as deep, mostly a neighbour's, bounds each.
    const std::size_t cell = first_cell_ + c;
    std::size_t depth = 2 * std::max<std::size_t>(count_[c], 1);
    std::size_t deep = 0;
    bool more = true;
    for (;;) {
      const std::span<const Found> hint(last);
      more = FindNearest(*field.distances, field.weighting.radius_km,
                         static_cast<std::int32_t>(cell % columns),
                         static_cast<std::int32_t>(cell / columns), depth, hint, work, kept);
      std::swap(last, kept);
      stations.clear();
      for (const Found& f : last) stations.push_back(f.station);
      if (const std::size_t fewest = presence.Fewest(stations, n, counts);
          fewest <= stations.size()) {
        deep = fewest;
        break;
      }
      if (!more) {
        deep = last.size();
        break;
      }
      if (last.size() - count_[c] > most - deeper.lists.stations.size()) break;
      depth *= 2;
    }
    // Beyond the memory, the cells left find deeper lists as they run out.
    if (deep == 0 || deep - count_[c] > most - deeper.lists.stations.size()) break;
    deeper.cells.push_back(c);
    deeper.counts.push_back(static_cast<std::uint32_t>(deep - count_[c]));
    deeper.complete.push_back(!more && deep == last.size());
    AppendCandidates(field, cell, std::span<const Found>(last).subspan(count_[c], deep - count_[c]),
                     deeper.lists);
  }
  return deeper;
}

void CandidateBand::Deepen(const StationField& field, const StepPresence& presence,
                           unsigned threads) {
  // Each thread finds the deeper candidates of its share of the cells within its share of
  // the memory; then the rows make room for them.
  if (!deeper_before_.empty()) return;  // deepened since Find
  const std::size_t parts = std::max(1u, threads);
  const std::size_t most = MostDeeper(layout_) / parts;
  std::vector<Deeper> found(parts);
  ForEachPart(parts, static_cast<unsigned>(parts - 1),
              [&](std::size_t p) { found[p] = FindDeeper(field, presence, p, parts, most); });
  if (std::all_of(found.begin(), found.end(),
                  [](const Deeper& part) { return part.cells.empty(); })) {
    return;
  }
  deeper_before_.assign(cells_, 0);
  for (const Deeper& part : found) {
    for (std::size_t d = 0; d < part.cells.size(); ++d) {
      deeper_before_[part.cells[d]] = part.counts[d];
    }
  }
  Widen();
  for (Deeper& part : found) {
    std::size_t from = 0;
    for (std::size_t d = 0; d < part.cells.size(); ++d) {
      const std::size_t c = part.cells[d];
      const std::size_t at = Row(c) + count_[c];
      const std::size_t count = part.counts[d];
      for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t station = part.lists.stations[from + k];
        if (layout_.narrow) {
          narrow_[at + k] = static_cast<std::uint16_t>(station);
        } else {
          wide_[at + k] = station;
        }
        weight_[at + k] = part.lists.weights[from + k];
        if (!shift_.empty()) shift_[at + k] = part.lists.shifts[from + k];
      }
      count_[c] += static_cast<std::uint32_t>(count);
      flags_[c] =
          static_cast<std::uint8_t>((flags_[c] & ~kComplete) | (part.complete[d] ? kComplete : 0));
      from += count;
    }
    part = Deeper{};
  }
}

void CandidateBand::Widen() {
  std::size_t total = 0;
  for (std::uint32_t& before : deeper_before_) {
    const std::uint32_t own = before;
    before = static_cast<std::uint32_t>(total);
    total += own;
  }
  auto grow = [total](auto& table) {
    if (!table.empty()) table.resize(table.size() + total);
  };
  grow(narrow_);
  grow(wide_);
  grow(weight_);
  grow(shift_);
  // The rows between two deepened cells move on together, by the deeper candidates of the
  // cells before them, the last ones first, into the room that those after them left.
  for (std::size_t end = cells_; end > 0;) {
    const std::size_t by = deeper_before_[end - 1];
    if (by == 0) break;
    std::size_t begin = end - 1;
    while (begin > 0 && deeper_before_[begin - 1] == by) --begin;
    auto move = [this, begin, end, by](auto& table) {
      if (table.empty()) return;
      const auto from = table.begin() + static_cast<std::ptrdiff_t>(begin * width_);
      std::copy_backward(from, from + static_cast<std::ptrdiff_t>((end - begin) * width_),
                         from + static_cast<std::ptrdiff_t>((end - begin) * width_ + by));
    };
    move(narrow_);
    move(wide_);
    move(weight_);
    move(shift_);
    end = begin;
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
