#include "nearest.h"

#include <algorithm>
#include <limits>

namespace met_grid {
namespace {

// Walks strip k out from row j, north then south, from where `w` left it, while the
// strip's bound leaves the stations at or below `bound` (which `visit` may lower); calls
// `visit` with each station, and stops when it returns true. Returns whether it did.
template <typename Visit>
bool Walk(const CellDistances& distances, std::int32_t j, std::size_t k, StripWalk& w,
          const double& bound, Visit&& visit) {
  const StationStrips& strips = distances.Strips();
  const std::span<const std::uint32_t> stations = strips.Stations(k);
  if (!w.started) {
    w.north = w.south = strips.RowStart(k, j);
    w.started = true;
  }
  while (w.north < stations.size()) {
    const std::uint32_t s = stations[w.north];
    if (strips.Beyond(w.column_key, distances.RowKey(j, s), bound)) break;
    ++w.north;
    if (visit(s)) return true;
  }
  while (w.south > 0) {
    const std::uint32_t s = stations[w.south - 1];
    if (strips.Beyond(w.column_key, distances.RowKey(j, s), bound)) break;
    --w.south;
    if (visit(s)) return true;
  }
  return false;
}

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
  std::vector<StripWalk>& walks = work.walks;
  walks.clear();
  const StationStrips& strips = distances.Strips();
  if (!strips.Bound(i)) {
    // Strips that bound nothing: every station, in column order.
    for (std::size_t s = 0; s < distances.Places(); ++s) {
      const double key = distances.Key(i, j, s);
      if (!(key > bound)) {
        near.push_back({key, static_cast<std::uint32_t>(s)});
      } else if (!(key > radius_key)) {
        left_out = true;
      }
    }
  } else {
    // The strips from the one nearest by its columns outwards, west and east by turns.
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < strips.Count(); ++k) {
      walks.push_back({0, 0, strips.ColumnKey(k, i, j, distances), false});
      if (walks[k].column_key < walks[nearest].column_key) nearest = k;
    }
    // The depth smallest keys met so far bound the depth-th nearest from above too; each
    // strip's walk stops where its bound puts the stations beyond.
    std::vector<double>& heap = work.heap;
    heap.clear();
    double walk_bound = depth == 0 ? -kInfinity : bound;
    auto visit = [&](std::uint32_t s) {
      const double key = distances.Key(i, j, s);
      if (key > walk_bound) {
        if (!left_out) left_out = within(s, key);
        return false;
      }
      near.push_back({key, s});
      if (heap.size() < depth) {
        heap.push_back(key);
        std::push_heap(heap.begin(), heap.end());
      } else if (key < heap.front()) {
        std::pop_heap(heap.begin(), heap.end());
        heap.back() = key;
        std::push_heap(heap.begin(), heap.end());
      } else {
        return false;
      }
      if (heap.size() == depth) walk_bound = std::min(bound, distances.KeyAbove(heap.front()));
      return false;
    };
    const std::size_t count = walks.size();
    for (std::size_t turn = 0; turn < count; ++turn) {
      const std::size_t k =
          (turn % 2 == 0 ? nearest + turn / 2 : nearest + count - (turn + 1) / 2) % count;
      if (strips.Beyond(walks[k].column_key, 0.0, walk_bound)) continue;
      Walk(distances, j, k, walks[k], walk_bound, visit);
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
  // The stations the walks did not reach, farther than every one kept: any within the
  // radius? (None beyond the radius by the strips' bounds.)
  for (std::size_t k = 0; k < walks.size() && !more; ++k) {
    more = Walk(distances, j, k, walks[k], radius_key,
                [&](std::uint32_t s) { return within(s, distances.Key(i, j, s)); });
  }
  return more;
}

}  // namespace met_grid
