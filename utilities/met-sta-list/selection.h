// The selection of met-sta-list: the criteria a station of the inventory must meet to be
// listed, the stations of an inventory that meet them all, and the years of daily data a
// station is taken to have.
#ifndef TARNVALE_MET_STA_LIST_SELECTION_H_
#define TARNVALE_MET_STA_LIST_SELECTION_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daily_years.h"
#include "station_inventory.h"

namespace met_sta_list {

class GridArea;  // grid_area.h

// A longitude/latitude box in decimal degrees, edges included.
struct Box {
  float west = 0.0f;
  float south = 0.0f;
  float east = 0.0f;
  float north = 0.0f;
};

// Stations by a model's grid: within `margin_km` of its area (GridArea::DistanceKm).
struct GridReach {
  std::string path;                      // the r2c file of --grid
  double margin_km = 0.0;                // --margin
  std::shared_ptr<const GridArea> area;  // the grid read from `path`, by the run
};

// Stations by distance: within `km` of a point, on the great circle.
struct NearPoint {
  double longitude = 0.0;
  double latitude = 0.0;
  double km = 0.0;
};

// A range of years, both ends included.
using YearRange = station_inventory::YearRange;

// The Station IDs and Climate IDs together name the stations wanted, one set: a station
// named by any of them is. The other criteria given narrow that set, or the whole
// inventory when no station is named; provinces are met by any of them. A station lacking
// the value a criterion looks at (no position for a box, a grid or a point, no daily years
// for `daily`) does not meet it, nor does one that cannot be projected into a grid's UTM
// zone.
struct Criteria {
  std::vector<std::int32_t> station_ids;    // named: "Station ID" is one of these
  std::vector<std::string> climate_ids;     // named: "Climate ID" is one of these, in any case
  std::vector<std::string> province_codes;  // two-letter codes as ProvinceCode gives them
  std::optional<Box> box;                   // the position lies in the box
  std::optional<GridReach> grid;            // the position lies within reach of the grid
  std::optional<NearPoint> near;            // the position lies near the point
  std::optional<std::string> name;          // the name holds this text, in any case
  std::optional<YearRange> daily;           // daily data in some year of the range

  // Whether any criterion is given.
  bool Any() const;
};

// What the inventory tells about its stations still reporting, and the years of daily
// data it gives a station by that (daily_years.h).
using Horizon = station_inventory::Horizon;
using station_inventory::DailyYearsWithin;
using station_inventory::HorizonOf;
using station_inventory::StillReporting;

// The distance in km from `station` to the point of `near`: the great circle on the
// sphere of 6371.0 km; nullopt for a station without position.
std::optional<double> DistanceKm(const station_inventory::Station& station, const NearPoint& near);

// Whether `station` meets every criterion of `criteria` (true when none is given), the
// daily years read against `horizon` (DailyYearsWithin).
bool Meets(const station_inventory::Station& station, const Criteria& criteria, Horizon horizon);

// The stations of `inventory` that meet `criteria`, in inventory order, the daily years
// read against `horizon` (the inventory's, HorizonOf).
std::vector<const station_inventory::Station*> Select(const station_inventory::Inventory& inventory,
                                                      const Criteria& criteria, Horizon horizon);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_SELECTION_H_
