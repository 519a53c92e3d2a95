// For every cell of a range, its nearest stations within the radius, nearest first (equal
// distances in column order), each with its inverse-distance weight 1 / max(d, 0.1 km)^P
// and, with a lapse rate, the change that brings its value to the cell's elevation. A
// cell keeps a few more than the N it takes at a step (its candidates), so that a step
// whose nearest stations have no value still finds its N among them; a cell whose
// candidates run out at a step, while farther stations remain, is searched again through
// every station for that step alone (NearestWithValues).
#ifndef TARNVALE_MET_GRID_NEIGHBOURS_H_
#define TARNVALE_MET_GRID_NEIGHBOURS_H_

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "distance.h"
#include "grid.h"

namespace met_grid {

// The nearest a station counts as being: two stations at one place do not divide by zero.
inline constexpr double kMinDistanceKm = 0.1;

struct Weighting {
  double power = 2.0;
  std::size_t neighbours = 8;        // N
  std::optional<double> radius_km;   // stations farther away are not taken
  std::optional<double> lapse_rate;  // per km of height; needs the elevations below
};

// The weight of a station `distance_km` away from a cell.
inline double InverseDistanceWeight(double distance_km, double power) {
  return 1.0 / std::pow(std::max(distance_km, kMinDistanceKm), power);
}

// How many candidates a cell keeps for `neighbours` (N, at most the stations) among
// `stations`: N and a margin for the steps on which some of them have no value.
std::size_t CandidatesPerCell(std::size_t neighbours, std::size_t stations);

// What the cells need to know of the stations and of themselves.
struct StationField {
  const Grid* grid = nullptr;
  const CellDistances* distances = nullptr;
  std::span<const double> station_elevations;  // metres, per station; with a lapse rate
  std::span<const double> cell_elevations;     // metres, per cell; with a lapse rate
  Weighting weighting;                         // neighbours at most the stations
  std::size_t stations = 0;

  // The lapse-rate change of station s's value at `cell`; 0 without a lapse rate.
  double Shift(std::size_t cell, std::size_t s) const {
    return weighting.lapse_rate
               ? *weighting.lapse_rate * (cell_elevations[cell] - station_elevations[s]) / 1000.0
               : 0.0;
  }
};

// The candidates of the cells [first_cell, first_cell + cells).
class CandidateBand {
 public:
  // Finds the candidates of the cells [first_cell, first_cell + cells) of `field`,
  // `per_cell` at most for each; reuses the memory of an earlier band.
  void Find(const StationField& field, std::size_t first_cell, std::size_t cells,
            std::size_t per_cell);
  // Find in two steps, so that threads can share the work: Prepare makes room for the
  // cells, FindCells finds the candidates of the band's cells [from, to) (threads given
  // ranges that do not overlap may call it at once).
  void Prepare(std::size_t first_cell, std::size_t cells, std::size_t per_cell, bool shifted);
  void FindCells(const StationField& field, std::size_t from, std::size_t to);

  std::size_t first_cell() const { return first_cell_; }
  std::size_t cells() const { return cells_; }
  // The candidates of cell first_cell() + c, nearest first: stations, weights, shifts
  // (with a lapse rate; else empty).
  std::span<const std::uint32_t> Stations(std::size_t c) const {
    return {station_.data() + c * width_, count_[c]};
  }
  const double* Weights(std::size_t c) const { return weight_.data() + c * width_; }
  const double* Shifts(std::size_t c) const {
    return shift_.empty() ? nullptr : shift_.data() + c * width_;
  }
  // Whether cell first_cell() + c keeps every station within the radius.
  bool Complete(std::size_t c) const { return complete_[c] != 0; }

  // The bytes a band of `cells` cells with `per_cell` candidates each takes.
  static std::size_t Bytes(std::size_t cells, std::size_t per_cell, bool shifted);

 private:
  std::size_t first_cell_ = 0;
  std::size_t cells_ = 0;
  std::size_t width_ = 0;
  std::vector<std::uint32_t> station_;  // cells_ x width_
  std::vector<double> weight_;          // cells_ x width_
  std::vector<double> shift_;           // cells_ x width_ with a lapse rate
  std::vector<std::uint32_t> count_;    // per cell
  std::vector<char> complete_;          // per cell
};

// One station taken by a cell at a step.
struct Taken {
  std::uint32_t station = 0;
  double weight = 0.0;
  double shift = 0.0;
};

// The plain search, for the steps on which a cell's candidates run out: the stations
// nearest to `cell` within the radius that have a value (`present[s] & lane` nonzero),
// nearest first and equal distances in column order, at most N of them, written to `out`
// (room for N). Returns how many. `scratch` keeps its memory from call to call.
std::size_t NearestWithValues(const StationField& field, std::size_t cell,
                              const std::uint8_t* present, std::uint8_t lane,
                              std::vector<std::pair<double, std::uint32_t>>& scratch, Taken* out);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NEIGHBOURS_H_
