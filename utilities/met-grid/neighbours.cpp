#include "neighbours.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace met_grid {
namespace {

// Candidates kept beyond N: at least this many, or half of N.
constexpr std::size_t kLeastMargin = 8;

// A station found for a cell: its key (CellDistances::Key) or its distance, and its index.
struct Found {
  double order;
  std::uint32_t station;
};

}  // namespace

std::size_t CandidatesPerCell(std::size_t neighbours, std::size_t stations) {
  const std::size_t margin = std::max(kLeastMargin, neighbours / 2);
  return std::min(stations, neighbours + std::min(margin, stations));
}

std::size_t CandidateBand::Bytes(std::size_t cells, std::size_t per_cell, bool shifted) {
  const std::size_t entry = sizeof(std::uint32_t) + sizeof(double) * (shifted ? 2 : 1);
  return cells * (per_cell * entry + sizeof(std::uint32_t) + sizeof(char));
}

void CandidateBand::Find(const StationField& field, std::size_t first_cell, std::size_t cells,
                         std::size_t per_cell) {
  Prepare(first_cell, cells, per_cell, field.weighting.lapse_rate.has_value());
  FindCells(field, 0, cells);
}

void CandidateBand::Prepare(std::size_t first_cell, std::size_t cells, std::size_t per_cell,
                            bool shifted) {
  first_cell_ = first_cell;
  cells_ = cells;
  width_ = per_cell;
  station_.resize(cells * per_cell);
  weight_.resize(cells * per_cell);
  shift_.resize(shifted ? cells * per_cell : 0);
  count_.resize(cells);
  complete_.resize(cells);
}

void CandidateBand::FindCells(const StationField& field, std::size_t from, std::size_t to) {
  const bool shifted = !shift_.empty();
  const std::size_t per_cell = width_;
  const Grid& grid = *field.grid;
  const CellDistances& distances = *field.distances;
  const auto columns = static_cast<std::size_t>(grid.x_count);
  const std::optional<double>& radius = field.weighting.radius_km;
  const double radius_key =
      radius ? distances.KeyBeyond(*radius) : std::numeric_limits<double>::infinity();
  std::vector<Found> near;  // the stations that may be within the radius, by key
  std::vector<Found> kept;  // the cell's candidates, by distance
  near.reserve(field.stations);
  kept.reserve(field.stations);
  for (std::size_t c = from; c < to; ++c) {
    const std::size_t cell = first_cell_ + c;
    const auto i = static_cast<std::int32_t>(cell % columns);
    const auto j = static_cast<std::int32_t>(cell / columns);
    near.clear();
    for (std::size_t s = 0; s < field.stations; ++s) {
      const double key = distances.Key(i, j, s);
      if (!(key > radius_key)) near.push_back({key, static_cast<std::uint32_t>(s)});
    }
    // The per_cell nearest by key, and every station whose key is too close to theirs
    // for the keys to tell the distances apart: the distances decide among them.
    auto beyond = near.end();
    if (near.size() > per_cell) {
      const auto last = near.begin() + static_cast<std::ptrdiff_t>(per_cell) - 1;
      std::nth_element(near.begin(), last, near.end(),
                       [](const Found& a, const Found& b) { return a.order < b.order; });
      const double bound = distances.KeyAbove(last->order);
      beyond = std::partition(last + 1, near.end(),
                              [bound](const Found& f) { return !(f.order > bound); });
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
    bool more = kept.size() > per_cell;  // a station within the radius that is not kept
    if (kept.size() > per_cell) kept.resize(per_cell);
    if (!more && beyond != near.end()) {
      // Farther than every candidate: any of them within the radius?
      more = !radius;
      for (auto f = beyond; f != near.end() && !more; ++f) {
        more = distances.Km(i, j, f->station) <= *radius;
      }
    }
    std::uint32_t* station = station_.data() + c * per_cell;
    double* weight = weight_.data() + c * per_cell;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      station[k] = kept[k].station;
      weight[k] = InverseDistanceWeight(kept[k].order, field.weighting.power);
      if (shifted) shift_[c * per_cell + k] = field.Shift(cell, kept[k].station);
    }
    count_[c] = static_cast<std::uint32_t>(kept.size());
    complete_[c] = !more;
  }
}

std::size_t NearestWithValues(const StationField& field, std::size_t cell,
                              const std::uint8_t* present, std::uint8_t lane,
                              std::vector<std::pair<double, std::uint32_t>>& scratch, Taken* out) {
  const auto columns = static_cast<std::size_t>(field.grid->x_count);
  const auto i = static_cast<std::int32_t>(cell % columns);
  const auto j = static_cast<std::int32_t>(cell / columns);
  scratch.clear();
  for (std::size_t s = 0; s < field.stations; ++s) {
    if ((present[s] & lane) == 0) continue;
    const double km = field.distances->Km(i, j, s);
    if (field.weighting.radius_km && !(km <= *field.weighting.radius_km)) continue;
    scratch.emplace_back(km, static_cast<std::uint32_t>(s));
  }
  const std::size_t taken = std::min(scratch.size(), field.weighting.neighbours);
  std::partial_sort(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(taken),
                    scratch.end());
  for (std::size_t k = 0; k < taken; ++k) {
    out[k].station = scratch[k].second;
    out[k].weight = InverseDistanceWeight(scratch[k].first, field.weighting.power);
    out[k].shift = field.Shift(cell, scratch[k].second);
  }
  return taken;
}

}  // namespace met_grid
