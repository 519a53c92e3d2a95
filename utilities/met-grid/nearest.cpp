#include "nearest.h"

#include <algorithm>
#include <limits>

namespace met_grid {
namespace {

// The walk through CellDistances::ByY() out from a cell's row: the next station north
// (at north_) and south (just below south_), the nearer row first.
class RowWalk {
 public:
  RowWalk(const CellDistances& distances, std::int32_t j)
      : distances_(distances),
        by_y_(distances.ByY()),
        j_(j),
        north_(distances.RowStart(j)),
        south_(north_) {
    if (north_ < by_y_.size()) north_key_ = distances_.RowKey(j_, by_y_[north_]);
    if (south_ > 0) south_key_ = distances_.RowKey(j_, by_y_[south_ - 1]);
  }

  // The next station, nearer row first, unless every station left lies beyond `bound`
  // by its row alone (or none is left).
  std::optional<std::uint32_t> Next(double bound) {
    const bool north = north_ < by_y_.size() && (south_ == 0 || north_key_ <= south_key_);
    if (!north && south_ == 0) return std::nullopt;
    if (distances_.RowKeyBeyond(north ? north_key_ : south_key_, bound)) return std::nullopt;
    if (north) {
      const std::uint32_t s = by_y_[north_++];
      if (north_ < by_y_.size()) north_key_ = distances_.RowKey(j_, by_y_[north_]);
      return s;
    }
    const std::uint32_t s = by_y_[--south_];
    if (south_ > 0) south_key_ = distances_.RowKey(j_, by_y_[south_ - 1]);
    return s;
  }

 private:
  const CellDistances& distances_;
  std::span<const std::uint32_t> by_y_;
  std::int32_t j_;
  std::size_t north_;
  std::size_t south_;
  double north_key_ = 0.0;
  double south_key_ = 0.0;
};

}  // namespace

bool FindNearest(const CellDistances& distances, const std::optional<double>& radius_km,
                 std::int32_t i, std::int32_t j, std::size_t depth, std::span<const Found> hint,
                 NearestWork& work, std::vector<Found>& kept) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::optional<double>& radius = radius_km;
  const double radius_key = radius ? distances.KeyBeyond(*radius) : kInfinity;
  // `depth` stations of a neighbouring cell bound the depth-th nearest key from above:
  // stations beyond that bound are left out at once.
  double bound = radius_key;
  if (hint.size() == depth && depth > 0) {
    double farthest = 0.0;
    for (const Found& f : hint) farthest = std::max(farthest, distances.Key(i, j, f.station));
    bound = std::min(bound, distances.KeyAbove(farthest));
  }
  // Whether a station of key `key` farther than the depth nearest is one within the
  // radius left out: by its distance where the bound let it be looked at, else where its
  // key says it may be.
  auto within = [&](std::uint32_t s, double key) {
    if (key > radius_key) return false;
    if (key > bound) return true;
    return !radius || distances.Km(i, j, s) <= *radius;
  };
  bool left_out = false;  // a station within the radius left out
  std::vector<Found>& near = work.near;
  near.clear();
  std::optional<RowWalk> walk;
  if (!distances.RowsBound(i)) {
    // Rows that bound nothing: every station, in column order.
    for (std::size_t s = 0; s < distances.Places(); ++s) {
      const double key = distances.Key(i, j, s);
      if (!(key > bound)) {
        near.push_back({key, static_cast<std::uint32_t>(s)});
      } else if (!(key > radius_key)) {
        left_out = true;
      }
    }
  } else {
    // The depth smallest keys met so far bound the depth-th nearest from above too; the
    // walk stops where the rows alone put the stations beyond.
    std::vector<double>& heap = work.heap;
    heap.clear();
    double walk_bound = depth == 0 ? -kInfinity : bound;
    walk.emplace(distances, j);
    while (const std::optional<std::uint32_t> s = walk->Next(walk_bound)) {
      const double key = distances.Key(i, j, *s);
      if (key > walk_bound) {
        if (!left_out) left_out = within(*s, key);
        continue;
      }
      near.push_back({key, *s});
      if (heap.size() < depth) {
        heap.push_back(key);
        std::push_heap(heap.begin(), heap.end());
      } else if (key < heap.front()) {
        std::pop_heap(heap.begin(), heap.end());
        heap.back() = key;
        std::push_heap(heap.begin(), heap.end());
      } else {
        continue;
      }
      if (heap.size() == depth) walk_bound = std::min(bound, distances.KeyAbove(heap.front()));
    }
  }
  // The depth nearest by key, and every station whose key is too close to theirs for the
  // keys to tell the distances apart: the distances decide among them.
  auto beyond = depth == 0 ? near.begin() : near.end();
  if (depth > 0 && near.size() > depth) {
    const auto last = near.begin() + static_cast<std::ptrdiff_t>(depth) - 1;
    std::nth_element(near.begin(), last, near.end(),
                     [](const Found& a, const Found& b) { return a.order < b.order; });
    const double tie = distances.KeyAbove(last->order);
    beyond =
        std::partition(last + 1, near.end(), [tie](const Found& f) { return !(f.order > tie); });
  }
  kept.clear();
  for (auto f = near.begin(); f != beyond; ++f) {
    const double km = distances.Km(i, j, f->station);
    if (radius && !(km <= *radius)) continue;
    kept.push_back({km, f->station});
  }
  // Nearest first, equal distances in column order.
  std::sort(kept.begin(), kept.end(), [](const Found& a, const Found& b) {
    return a.order < b.order || (a.order == b.order && a.station < b.station);
  });
  bool more = kept.size() > depth || left_out;
  if (kept.size() > depth) kept.resize(depth);
  if (!more && beyond != near.end()) {
    // Farther than every one kept: any of them within the radius?
    more = !radius;
    for (auto f = beyond; f != near.end() && !more; ++f) {
      more = distances.Km(i, j, f->station) <= *radius;
    }
  }
  // The stations the walk did not reach, farther than every one kept: any within the
  // radius? (None beyond the radius by their rows alone.)
  if (!more && walk) {
    while (const std::optional<std::uint32_t> s = walk->Next(radius_key)) {
      if (within(*s, distances.Key(i, j, *s))) {
        more = true;
        break;
      }
    }
  }
  return more;
}

}  // namespace met_grid
