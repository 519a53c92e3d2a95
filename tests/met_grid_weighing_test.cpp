// met-grid's weighing of frames against the plain computation (plain_weighing.h): for every
// cell and step, every station's distance, sorted (equal distances in column order), the
// first N with a value within the radius, their shares of the weight and the sum, nearest
// first, bit for bit. On
// random networks with random gaps, stations sharing places (equal distances), a radius
// that leaves cells empty, N larger than the stations present, many stations over the grid
// and far outside it, LATLONG grids at the pole and across the date line; the candidates
// found for the whole grid or band by band; the portable, the AVX2 and the fastest weighing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "distance.h"
#include "idw_frame.h"
#include "neighbours.h"
#include "plain_weighing.h"
#include "station_series.h"

namespace met_grid {
namespace {

struct Case {
  const char* name;
  Projection projection;
  std::size_t stations;
  std::size_t neighbours;
  std::optional<double> radius_km;
  std::optional<double> lapse_rate;
  double missing;  // the share of values missing
  unsigned seed;
  // LATLONG: the grid's south-west corner; every other station's longitude written 360
  // degrees less (the same place).
  double south = 50.0;
  double west = -115.0;
  bool wrapped = false;
  double far_share = 0.0;  // the share of stations far outside the grid
  // With runs > 0, each station also misses its values in runs of this many steps, one run
  // in three, the runs of the stations starting at different steps: steps of a batch that
  // take the same stations, and others that take different ones.
  std::size_t runs = 0;
  // Every fourth station starts late, every fourth ends early: cells whose candidates run
  // short at some step need deeper ones.
  bool spells = false;
};

// A grid of 23 x 17 cells and stations over it and around it; every fifth station shares
// the place of the one before, and some sit on cell centres.
struct Network {
  Grid grid;
  std::vector<Place> places;
  StationSeries series;
  std::vector<double> station_elevations;
  std::vector<double> cell_elevations;
};

constexpr std::size_t kSteps = 21;

Network MakeNetwork(const Case& c) {
  std::mt19937 random(c.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Network n;
  n.grid.projection = c.projection;
  n.grid.zone = 11;
  n.grid.x_count = 23;
  n.grid.y_count = 17;
  if (c.projection == Projection::kUtm) {
    n.grid.x_origin = 600000.0;
    n.grid.y_origin = 5500000.0;
    n.grid.x_delta = n.grid.y_delta = 2000.0;
  } else {
    n.grid.x_origin = c.west;
    n.grid.y_origin = c.south;
    n.grid.x_delta = 0.05;
    n.grid.y_delta = 0.04;
  }
  const double width = n.grid.x_delta * n.grid.x_count;
  const double height = n.grid.y_delta * n.grid.y_count;
  for (std::size_t s = 0; s < c.stations; ++s) {
    Place place{n.grid.x_origin + width * (1.4 * unit(random) - 0.2),
                n.grid.y_origin + height * (1.4 * unit(random) - 0.2)};
    if (unit(random) < c.far_share) {
      place = {n.grid.x_origin + width * (30.0 * unit(random) - 15.0),
               n.grid.y_origin + height * (30.0 * unit(random) - 15.0)};
      if (c.projection == Projection::kLatLong) place.y = std::clamp(place.y, -90.0, 90.0);
    }
    if (s % 5 == 4) place = n.places.back();
    if (s % 7 == 3) {
      place = {n.grid.CentreX(static_cast<std::int32_t>(s % 23)),
               n.grid.CentreY(static_cast<std::int32_t>(s % 17))};
    }
    if (c.wrapped && s % 2 == 1) place.x -= 360.0;
    n.places.push_back(place);
    n.station_elevations.push_back(200.0 + 1000.0 * unit(random));
    Station station;
    station.column = s;
    n.series.stations.push_back(station);
    std::vector<double> values;
    for (std::size_t k = 0; k < kSteps; ++k) {
      const bool in_run = c.runs > 0 && (k + s) / c.runs % 3 == 0;
      const bool late = c.spells && s % 4 == 1 && k < 3 + s % 11;
      const bool early = c.spells && s % 4 == 2 && k >= 6 + s % 13;
      const bool missing =
          unit(random) < c.missing || (s % 3 == 0 && k >= 8 && k < 14) || in_run || late || early;
      values.push_back(missing ? (k % 2 == 0 ? -99.9 : -999.0) : 40.0 * unit(random) - 20.0);
    }
    n.series.values.push_back(values);
  }
  n.series.times.resize(kSteps);
  for (std::size_t cell = 0; cell < n.grid.Cells(); ++cell) {
    n.cell_elevations.push_back(100.0 + 1500.0 * unit(random));
  }
  return n;
}

// The plain computation of cell `cell` at step k (plain_weighing.h).
double Plain(const Network& n, const CellDistances& distances, const Case& c, std::size_t cell,
             std::size_t k) {
  const auto i = static_cast<std::int32_t>(cell % static_cast<std::size_t>(n.grid.x_count));
  const auto j = static_cast<std::int32_t>(cell / static_cast<std::size_t>(n.grid.x_count));
  Weighting weighting;
  weighting.neighbours = c.neighbours;
  weighting.radius_km = c.radius_km;
  weighting.lapse_rate = c.lapse_rate;
  std::vector<StationAt> stations;
  for (std::size_t s = 0; s < c.stations; ++s) {
    const double shift =
        c.lapse_rate ? *c.lapse_rate * (n.cell_elevations[cell] - n.station_elevations[s]) / 1000.0
                     : 0.0;
    stations.push_back({s, distances.Km(i, j, s), shift});
  }
  return PlainValue(NearestFirst(std::move(stations), weighting), n.series, k, weighting)
      .value_or(kNoValue);
}

// The frames as met-grid weighs them, from candidates found in bands of `band_cells`,
// made deeper for the batch's steps before the weighing when `deepen`, within
// `deeper_bytes` (the cells beyond, or all without `deepen`, find deeper ones as they run
// out); their stations in 16 bits when `narrow`, their shares kept when `shares`;
// `batch_steps` steps weighed together. `deepened` gets the number of band cells made
// deeper.
std::vector<double> Weighed(const Network& n, const CellDistances& distances, const Case& c,
                            std::size_t band_cells, bool deepen, std::size_t deeper_bytes,
                            WeighWay way, bool narrow, bool shares, std::size_t batch_steps,
                            std::size_t& empty_total, std::size_t& deepened) {
  StationField field;
  field.grid = &n.grid;
  field.distances = &distances;
  field.station_elevations = n.station_elevations;
  field.cell_elevations = n.cell_elevations;
  field.weighting.neighbours = std::min(c.neighbours, c.stations);
  field.weighting.radius_km = c.radius_km;
  field.weighting.lapse_rate = c.lapse_rate;
  field.stations = c.stations;
  const std::size_t per_cell = CandidatesPerCell(field.weighting.neighbours, c.stations);
  const std::size_t cells = n.grid.Cells();
  std::vector<double> frames(kSteps * cells);
  BandWeigher weigher;
  BatchValues batch;
  CandidateBand band;
  StepPresence presence;
  empty_total = 0;
  deepened = 0;
  for (std::size_t first = 0; first < kSteps; first += batch_steps) {
    const std::size_t steps = std::min(batch_steps, kSteps - first);
    batch.Take(n.series, first, steps);
    for (std::size_t from = 0; from < cells; from += band_cells) {
      const std::size_t count = std::min(band_cells, cells - from);
      BandLayout layout = LayoutOf(field, per_cell, shares, deeper_bytes);
      layout.narrow = narrow;
      band.Find(field, from, count, layout);
      if (deepen) {
        TakePresence(n.series, first, steps, presence);
        band.Deepen(field, presence);
        for (std::size_t cell = 0; cell < count; ++cell) deepened += band.Count(cell) > per_cell;
      }
      std::vector<double> values(count * steps);
      std::array<std::size_t, kBatchFrames> empty{};
      weigher.Weigh(field, band, 0, count, batch, values, empty, way);
      for (std::size_t f = 0; f < steps; ++f) {
        empty_total += empty[f];
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(f * count), count,
                    frames.begin() + static_cast<std::ptrdiff_t>((first + f) * cells + from));
      }
    }
  }
  return frames;
}

const char* WayName(WeighWay way) {
  switch (way) {
    case WeighWay::kFastest:
      return "fastest";
    case WeighWay::kAvx2:
      return "AVX2";
    case WeighWay::kPortable:
      return "portable";
  }
  return "?";
}

const Case kCases[] = {
    {"utm_gaps", Projection::kUtm, 40, 8, std::nullopt, std::nullopt, 0.1, 1},
    {"utm_many_gaps_lapse", Projection::kUtm, 60, 5, std::nullopt, 6.5, 0.5, 2},
    {"latlong_radius_empty_cells", Projection::kLatLong, 30, 8, 12.0, std::nullopt, 0.3, 3},
    {"latlong_all_neighbours", Projection::kLatLong, 9, 50, std::nullopt, -6.0, 0.2, 4},
    {"utm_one_neighbour_radius", Projection::kUtm, 25, 1, 6.0, std::nullopt, 0.4, 5},
    {"utm_few_stations_mostly_missing", Projection::kUtm, 6, 8, 20.0, std::nullopt, 0.8, 6},
    // Many stations over the grid and far around it: the searches stop early.
    {"utm_many_stations_far_ones", Projection::kUtm, 700, 3, std::nullopt, std::nullopt, 0.3, 7,
     50.0, -115.0, false, 0.3},
    {"latlong_many_stations_radius", Projection::kLatLong, 500, 6, 2.5, 6.5, 0.4, 8, 50.0, -115.0,
     false, 0.2},
    // Near the north pole, the grid across the date line and longitudes on both sides of it.
    {"latlong_pole_date_line", Projection::kLatLong, 300, 5, std::nullopt, std::nullopt, 0.3, 9,
     89.0, 179.5, true, 0.1},
    {"latlong_pole_radius_deep", Projection::kLatLong, 200, 30, 4.0, std::nullopt, 0.6, 10, 89.2,
     -0.6, true, 0.0},
    // Gaps that last: the stations a step takes change within batches, or not at all.
    {"utm_runs_of_gaps", Projection::kUtm, 50, 8, std::nullopt, std::nullopt, 0.02, 11, 50.0,
     -115.0, false, 0.0, 3},
    {"latlong_runs_of_gaps_lapse", Projection::kLatLong, 40, 4, 30.0, 6.5, 0.0, 12, 50.0, -115.0,
     false, 0.1, 5},
    // Stations that start late or end early among the cells' nearest; with a radius, some
    // cells' deeper candidates hold every station within it before N have a value.
    {"utm_late_starts_early_ends", Projection::kUtm, 80, 6, std::nullopt, std::nullopt, 0.05, 11,
     50.0, -115.0, false, 0.0, 0, true},
    {"utm_late_starts_radius_lapse", Projection::kUtm, 160, 8, 9.0, 6.5, 0.3, 12, 50.0, -115.0,
     false, 0.0, 0, true},
    {"latlong_late_starts_radius", Projection::kLatLong, 150, 4, 25.0, std::nullopt, 0.3, 13, 50.0,
     -115.0, false, 0.1, 0, true},
};

// Deeper candidates for a few cells only (the others find theirs as they run out), and
// for every cell that needs them.
constexpr std::size_t kFewDeeperBytes = 600;
constexpr std::size_t kAmpleDeeperBytes = std::size_t{1} << 20;

// A case as the tests' names and failures print it.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// One test per case, so that CTest shares them out between processors.
class MetGridWeighingCase : public ::testing::TestWithParam<Case> {};

TEST_P(MetGridWeighingCase, FramesAreThePlainComputation) {
  {
    const Case& c = GetParam();
    const Network n = MakeNetwork(c);
    const CellDistances distances(n.grid, n.places);
    std::size_t plain_empty = 0;
    std::vector<double> plain;
    for (std::size_t k = 0; k < kSteps; ++k) {
      for (std::size_t cell = 0; cell < n.grid.Cells(); ++cell) {
        plain.push_back(Plain(n, distances, c, cell, k));
        plain_empty += plain.back() == kNoValue;
      }
    }
    // The whole grid as one band, and bands that end within rows; the stations in 16 bits
    // with the shares kept, and in 32 bits without them; batches of kBatchFrames steps (the
    // last one shorter), and of one step, as frames of bands are weighed; deeper
    // candidates for a few cells with the portable weighing, for all that need them with
    // the others.
    std::size_t deepened[2] = {};  // the whole grid's cells made deeper, few and ample
    for (const std::size_t band_cells : {n.grid.Cells(), std::size_t{10}, std::size_t{1}}) {
      for (const WeighWay way : {WeighWay::kPortable, WeighWay::kAvx2, WeighWay::kFastest}) {
        for (const bool narrow : {true, false}) {
          std::size_t empty = 0;
          const bool deepen = band_cells != 10;
          const bool few = way == WeighWay::kPortable;
          const std::size_t batch_steps = narrow ? kBatchFrames : 1;
          std::size_t cells_deepened = 0;
          const std::vector<double> frames = Weighed(
              n, distances, c, band_cells, deepen, few ? kFewDeeperBytes : kAmpleDeeperBytes, way,
              narrow, narrow, batch_steps, empty, cells_deepened);
          if (band_cells == n.grid.Cells() && narrow) deepened[few ? 0 : 1] = cells_deepened;
          ASSERT_EQ(frames.size(), plain.size());
          // Bit for bit: the same sums in the same order.
          EXPECT_EQ(std::memcmp(frames.data(), plain.data(), frames.size() * sizeof(double)), 0)
              << "bands of " << band_cells << ", " << WayName(way)
              << (narrow ? ", narrow with shares" : ", wide without shares, one step a batch");
          EXPECT_EQ(empty, plain_empty);
        }
      }
    }
    if (c.radius_km && !c.spells) {
      EXPECT_GT(plain_empty, 0u);
    }
    if (c.spells) {
      EXPECT_GT(deepened[0], 0u);
      EXPECT_GT(deepened[1], deepened[0]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, MetGridWeighingCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

// Whether fewer than N of a set of stations have a value at some step, and the fewest first
// ones of a list of which N have one at every step, against counting step by step: steps
// that fill words of 64 exactly, or not, or one; stations with a value at every step.
TEST(MetGridWeighing, StepPresenceCountsAsStepByStep) {
  std::mt19937 random(27);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  constexpr std::size_t kStations = 50;
  for (const std::size_t steps : {1, 63, 64, 65, 130}) {
    StepPresence presence;
    presence.Reset(kStations, steps);
    std::vector<std::vector<bool>> has(kStations, std::vector<bool>(steps));
    for (std::size_t s = 0; s < kStations; ++s) {
      const double missing = s % 5 == 0 ? 0.0 : 0.3;
      for (std::size_t k = 0; k < steps; ++k) {
        has[s][k] = !(unit(random) < missing);
        if (has[s][k]) presence.Set(s, k);
      }
    }
    presence.Finish();
    StepPresence::Counts room;
    for (int trial = 0; trial < 200; ++trial) {
      std::vector<std::uint32_t> stations;
      const auto size = static_cast<std::size_t>(unit(random) * 30.0);
      while (stations.size() < size) {
        const auto s = static_cast<std::uint32_t>(unit(random) * kStations);
        if (std::find(stations.begin(), stations.end(), s) == stations.end()) {
          stations.push_back(s);
        }
      }
      for (const std::size_t n : {1, 3, 8, 40}) {
        // The counts of the first d stations at each step, d from 0 on.
        std::vector<std::size_t> count(steps, 0);
        std::size_t fewest = stations.size() + 1;
        for (std::size_t d = 0; d <= stations.size(); ++d) {
          if (d > 0) {
            for (std::size_t k = 0; k < steps; ++k) count[k] += has[stations[d - 1]][k];
          }
          const bool enough = *std::min_element(count.begin(), count.end()) >= n;
          if (enough && fewest > stations.size()) fewest = d;
          if (d == stations.size()) {
            EXPECT_EQ(presence.FewerThan(stations, n), !enough)
                << steps << " steps, " << d << " stations, n " << n;
          }
        }
        EXPECT_EQ(presence.Fewest(stations, n, room), fewest)
            << steps << " steps, " << stations.size() << " stations, n " << n;
      }
    }
  }
}

}  // namespace
}  // namespace met_grid
