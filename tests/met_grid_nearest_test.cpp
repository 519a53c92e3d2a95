// met-grid's search of a cell's nearest stations (FindNearest) against the plain one: every
// station's distance, sorted (equal distances in column order), the first `depth` within
// the radius, and whether more than `depth` lie within it. On random networks with
// stations sharing places, far outside the grid, at the pole and on both sides of the date
// line; depths from 0 to beyond the stations; without a hint and with the previous cell's
// stations as one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "distance.h"
#include "nearest.h"

namespace met_grid {
namespace {

struct Case {
  const char* name;
  Projection projection;
  std::size_t stations;
  std::optional<double> radius_km;
  double south;  // LATLONG: the grid's south-west corner
  double west;
  unsigned seed;
};

const Case kCases[] = {
    {"utm", Projection::kUtm, 400, std::nullopt, 0.0, 0.0, 1},
    {"utm_radius", Projection::kUtm, 300, 7.0, 0.0, 0.0, 2},
    {"latlong_radius", Projection::kLatLong, 300, 4.0, 50.0, -115.0, 3},
    {"latlong_pole_date_line", Projection::kLatLong, 250, std::nullopt, 89.3, 179.6, 4},
    {"latlong_south_pole_radius", Projection::kLatLong, 250, 30.0, -89.99, -0.5, 5},
    {"one_station", Projection::kUtm, 1, 3.0, 0.0, 0.0, 6},
};

Grid MakeGrid(const Case& c) {
  Grid grid;
  grid.projection = c.projection;
  grid.zone = 11;
  grid.x_count = 19;
  grid.y_count = 13;
  if (c.projection == Projection::kUtm) {
    grid.x_origin = 600000.0;
    grid.y_origin = 5500000.0;
    grid.x_delta = grid.y_delta = 2000.0;
  } else {
    grid.x_origin = c.west;
    grid.y_origin = c.south;
    grid.x_delta = 0.05;
    grid.y_delta = 0.05 * (90.0 - std::fabs(c.south) < 1.0 ? 0.1 : 1.0);
  }
  return grid;
}

// Stations over the grid, around it and far away; every fourth at the place of the one
// before, some on cell centres; for LATLONG every other longitude 360 degrees less.
std::vector<Place> MakePlaces(const Case& c, const Grid& grid) {
  std::mt19937 random(c.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double width = grid.x_delta * grid.x_count;
  const double height = grid.y_delta * grid.y_count;
  std::vector<Place> places;
  for (std::size_t s = 0; s < c.stations; ++s) {
    const double spread = s % 9 == 8 ? 20.0 : 1.4;
    Place place{grid.x_origin + width * (spread * unit(random) - (spread - 1.0) / 2.0),
                grid.y_origin + height * (spread * unit(random) - (spread - 1.0) / 2.0)};
    if (s % 4 == 3) place = places.back();
    if (s % 7 == 2) {
      place = {grid.CentreX(static_cast<std::int32_t>(s % 19)),
               grid.CentreY(static_cast<std::int32_t>(s % 13))};
    }
    if (c.projection == Projection::kLatLong) {
      place.y = std::clamp(place.y, -90.0, 90.0);
      if (s % 2 == 1) place.x -= 360.0;
    }
    places.push_back(place);
  }
  return places;
}

TEST(MetGridNearest, TheNearestAndWhetherMoreRemainAreThePlainOnes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Grid grid = MakeGrid(c);
    const std::vector<Place> places = MakePlaces(c, grid);
    const CellDistances distances(grid, places);
    // Few stations are looked at one by one, more through the strips.
    EXPECT_EQ(distances.Strips().Count() > 0, c.stations >= StationStrips::kLeastPlaces);
    NearestWork work;
    for (const std::size_t depth : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{17},
                                    c.stations, c.stations + 2}) {
      std::vector<Found> previous;
      for (std::int32_t j = 0; j < grid.y_count; ++j) {
        for (std::int32_t i = 0; i < grid.x_count; ++i) {
          SCOPED_TRACE(testing::Message() << "depth " << depth << ", cell " << i << ", " << j);
          std::vector<std::pair<double, std::uint32_t>> plain;
          for (std::uint32_t s = 0; s < c.stations; ++s) {
            const double km = distances.Km(i, j, s);
            if (!c.radius_km || km <= *c.radius_km) plain.emplace_back(km, s);
          }
          std::sort(plain.begin(), plain.end());
          const bool plain_more = plain.size() > depth;
          plain.resize(std::min(plain.size(), depth));
          std::vector<Found> kept;
          const bool more = FindNearest(distances, c.radius_km, i, j, depth, {}, work, kept);
          ASSERT_EQ(kept.size(), plain.size());
          for (std::size_t k = 0; k < kept.size(); ++k) {
            ASSERT_EQ(kept[k].station, plain[k].second);
            ASSERT_EQ(kept[k].order, plain[k].first);
          }
          EXPECT_EQ(more, plain_more);
          // A neighbouring cell's stations as the hint: the same stations; one beyond it
          // whose key cannot tell it from the radius may count as within it.
          std::vector<Found> hinted;
          const bool hinted_more =
              FindNearest(distances, c.radius_km, i, j, depth, previous, work, hinted);
          ASSERT_EQ(hinted.size(), kept.size());
          for (std::size_t k = 0; k < kept.size(); ++k) {
            ASSERT_EQ(hinted[k].station, kept[k].station);
          }
          if (plain_more) {
            EXPECT_TRUE(hinted_more);
          }
          previous = kept;
        }
      }
    }
  }
}

}  // namespace
}  // namespace met_grid
