// For every cell of a range, its nearest stations within the radius, nearest first (equal
// distances in column order), each with its inverse-distance weight 1 / max(d, 0.1 km)^P
// and, with a lapse rate, the change that brings its value to the cell's elevation. A
// cell keeps a few more than the N it takes at a step (its candidates), so that a step
// whose nearest stations have no value still finds its N among them; a cell whose
// candidates run out at some step, while farther stations remain, gets deeper candidates
// before the frames (CandidateBand::Deepen), or beyond their memory, a deeper list when
// it runs out (DeeperLists).
#ifndef TARNVALE_MET_GRID_NEIGHBOURS_H_
#define TARNVALE_MET_GRID_NEIGHBOURS_H_

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "distance.h"
#include "geometry.h"
#include "nearest.h"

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

// Which stations have a value at each step of a range of steps, one bit per step.
class StepPresence {
 public:
  // Room for `stations` stations at `steps` steps, none with a value.
  void Reset(std::size_t stations, std::size_t steps);
  void Set(std::size_t station, std::size_t step) {
    bits_[station * words_ + step / 64] |= std::uint64_t{1} << (step % 64);
  }
  // Notes which stations have a value at every step; after the last Set.
  void Finish();
  // Whether fewer than `n` of `stations` have a value at some step.
  bool FewerThan(std::span<const std::uint32_t> stations, std::size_t n) const;

  // Room for Fewest, kept from call to call.
  struct Counts {
    std::vector<std::uint64_t> slices;     // per word of steps, the counts' bits (bit-sliced)
    std::vector<std::size_t> short_words;  // the words with a step of fewer than n yet
  };
  // The fewest of `stations`, first ones first, of which `n` have a value at every step;
  // stations.size() + 1 where all of them are fewer at some step.
  std::size_t Fewest(std::span<const std::uint32_t> stations, std::size_t n, Counts& room) const;

 private:
  std::size_t steps_ = 0;
  std::size_t words_ = 0;
  std::vector<std::uint64_t> bits_;  // station s's steps from s x words_ on
  std::vector<char> always_;         // per station: a value at every step
};

// Candidates one after another: stations nearest first, their weights and, with a lapse
// rate, their shifts.
struct CandidateList {
  std::vector<std::uint32_t> stations;
  std::vector<double> weights;
  std::vector<double> shifts;
};

// How a band keeps its candidates: no more per cell than the weighing reads.
struct BandLayout {
  std::size_t per_cell = 0;    // candidates kept per cell
  std::size_t neighbours = 0;  // N, at most the stations
  bool shifted = false;        // with a lapse rate: each candidate's shift
  bool narrow = true;          // station indices in 16 bits (at most kNarrowStations stations)
  bool shares = true;          // the first N's shares kept, else worked out where they serve
  // The most the candidates beyond per_cell of the cells that need them take (Deepen),
  // with the room they are found in.
  std::size_t deeper_bytes = 0;
};

// The most stations whose indices a narrow layout keeps.
inline constexpr std::size_t kNarrowStations = std::size_t{1} << 16;

// The layout of `field`'s candidates, `per_cell` a cell, their shares kept or not, the
// deeper candidates within `deeper_bytes`.
BandLayout LayoutOf(const StationField& field, std::size_t per_cell, bool shares,
                    std::size_t deeper_bytes);

// The candidates of the cells [first_cell, first_cell + cells): a row per cell, one after
// another, of per_cell candidates, or more where Deepen made the cell's list deeper.
class CandidateBand {
 public:
  // Finds the candidates of the cells [first_cell, first_cell + cells) of `field`, kept as
  // `layout` says; reuses the memory of an earlier band.
  void Find(const StationField& field, std::size_t first_cell, std::size_t cells,
            const BandLayout& layout);
  // Find in two steps, so that threads can share the work: Prepare makes room for the
  // cells, FindCells finds the candidates of the band's cells [from, to) (threads given
  // ranges that do not overlap may call it at once).
  void Prepare(std::size_t first_cell, std::size_t cells, const BandLayout& layout);
  void FindCells(const StationField& field, std::size_t from, std::size_t to);

  std::size_t first_cell() const { return first_cell_; }
  std::size_t cells() const { return cells_; }
  // Whether the table keeps station indices in 16 bits.
  bool Narrow() const { return layout_.narrow; }
  // The number of candidates of cell first_cell() + c, and the station of its k-th.
  std::size_t Count(std::size_t c) const { return count_[c]; }
  std::uint32_t Station(std::size_t c, std::size_t k) const {
    return Narrow() ? narrow_[Row(c) + k] : wide_[Row(c) + k];
  }
  // The stations of the candidates of cell first_cell() + c, nearest first, as the table
  // keeps them: Index std::uint16_t where Narrow(), else std::uint32_t.
  template <class Index>
  std::span<const Index> TableStations(std::size_t c) const {
    if constexpr (sizeof(Index) == sizeof(std::uint16_t)) {
      return {narrow_.data() + Row(c), count_[c]};
    } else {
      return {wide_.data() + Row(c), count_[c]};
    }
  }
  // The candidates' weights and shifts (with a lapse rate; else nullptr), in the order of
  // their stations.
  const double* Weights(std::size_t c) const { return weight_.data() + Row(c); }
  const double* Shifts(std::size_t c) const {
    return shift_.empty() ? nullptr : shift_.data() + Row(c);
  }
  // Whether cell first_cell() + c keeps every station within the radius.
  bool Complete(std::size_t c) const { return (flags_[c] & kComplete) != 0; }
  // The shares w_k / sum(w) of the first N candidates of cell first_cell() + c (its first
  // min(N, Count(c))), the sum taken nearest first: what every step whose first N all have
  // a value weighs them by; nullptr for a cell whose weights add up to nothing, or where
  // the layout keeps no shares.
  const double* Shares(std::size_t c) const {
    if (share_.empty() || (flags_[c] & kWeighed) == 0) return nullptr;
    return share_.data() + c * neighbours_;
  }

  // Makes the candidates of each cell deep enough that N of them have a value at every
  // step of `presence` (or they hold every station within the radius), no deeper, while
  // the deeper candidates take at most the layout's deeper_bytes; on `threads` threads.
  // Cells beyond that memory keep theirs (and find deeper lists as they run out). Once
  // after Find.
  void Deepen(const StationField& field, const StepPresence& presence, unsigned threads = 1);

  // The bytes a band of `cells` cells kept as `layout` says takes, without its deeper
  // candidates.
  static std::size_t Bytes(std::size_t cells, const BandLayout& layout);

 private:
  // Where cell c's row starts in the table: its per_cell slots after the rows before it,
  // and their deeper candidates.
  std::size_t Row(std::size_t c) const {
    return c * width_ + (deeper_before_.empty() ? 0 : deeper_before_[c]);
  }
  // The deeper candidates one thread found: for each cell it deepened, how many beyond
  // the cell's, and whether the cell then keeps every station within the radius.
  struct Deeper {
    std::vector<std::size_t> cells;
    std::vector<std::uint32_t> counts;
    std::vector<char> complete;
    CandidateList lists;
  };
  // The deeper candidates of part `part` of `parts` of the cells (chunks of cells in turn),
  // at most `most` of them.
  Deeper FindDeeper(const StationField& field, const StepPresence& presence, std::size_t part,
                    std::size_t parts, std::size_t most) const;
  // Makes room in the rows for deeper_before_[c] more candidates of each band cell c, after
  // its Count(c): the rows move on, and deeper_before_ becomes what its name says.
  void Widen();

  std::size_t first_cell_ = 0;
  std::size_t cells_ = 0;
  std::size_t width_ = 0;
  std::size_t neighbours_ = 0;  // N, at most width_
  BandLayout layout_;
  std::vector<std::uint16_t> narrow_;  // the rows, with a narrow layout
  std::vector<std::uint32_t> wide_;    // else
  std::vector<double> weight_;
  std::vector<double> shift_;         // with a lapse rate
  std::vector<std::uint32_t> count_;  // per cell: its candidates
  // Per cell, once Deepen has found any: the deeper candidates of the cells before it.
  std::vector<std::uint32_t> deeper_before_;
  // Per cell: kComplete where it keeps every station within the radius, kWeighed where its
  // first N's weights add up to more than 0.
  std::vector<std::uint8_t> flags_;
  static constexpr std::uint8_t kComplete = 1;
  static constexpr std::uint8_t kWeighed = 2;
  std::vector<double> share_;  // cells_ x neighbours_, where the layout keeps them
};

// The nearest stations of single cells, deeper than their candidates, for the steps on
// which the candidates run out: kept per cell while they serve (gaps tend to last), a
// cell's list made deeper when it runs out in turn. One per thread.
class DeeperLists {
 public:
  // Stations nearest first, their weights and shifts (with a lapse rate; else empty).
  struct List : CandidateList {
    bool complete = false;  // every station within the radius
  };

  // The list of `cell` with at least `depth` stations (or every station within the
  // radius).
  const List& Of(const StationField& field, std::size_t cell, std::size_t depth);

  // The most the lists take together (when they would take more, they are made anew),
  // and what each station of a list takes, with its part of the map, about.
  static constexpr std::size_t kMostBytes = std::size_t{8} << 20;
  static constexpr std::size_t kEntryBytes = 32;

 private:
  std::unordered_map<std::size_t, List> lists_;
  std::size_t entries_ = 0;  // stations held by all lists
  NearestWork work_;         // the search's room
  std::vector<Found> kept_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NEIGHBOURS_H_
