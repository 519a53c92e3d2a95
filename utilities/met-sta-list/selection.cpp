/*
 * Filters an inventory down to the stations that satisfy a set of criteria. Select walks the
 * stations in order and asks Meets about each one; Meets runs the helper tests one after another
 * and stops at the first that fails. A criterion left empty or unset is skipped, while a station
 * value that is missing fails the test that needs it. A grid criterion must have its area loaded
 * before Select is called.
 */
#include "selection.h"

#include <algorithm>
#include <string_view>

#include "grid_area.h"
#include "grid_geometry/places.h"
#include "inventory_text.h"

namespace met_sta_list {
namespace {

using station_inventory::EqualInAnyCase;
using station_inventory::SameInAnyCase;
using station_inventory::Station;

// The search alone would miss one case: an empty part in an empty text is found at begin, which
// equals end there, so emptiness is tested separately.
bool ContainsInAnyCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), SameInAnyCase) !=
             text.end() ||
         part.empty();
}

bool InBox(const Station& station, const Box& box) {
  if (!station.latitude || !station.longitude) return false;
  return *station.longitude >= box.west && *station.longitude <= box.east &&
         *station.latitude >= box.south && *station.latitude <= box.north;
}

bool WithinReach(const Station& station, const GridReach& reach) {
  // A null area rejects every station, so forgetting to load the grid gives an empty selection and
  // not a crash.
  if (!station.latitude || !station.longitude || !reach.area) return false;
  const std::optional<double> km = reach.area->DistanceKm(*station.longitude, *station.latitude);
  return km && *km <= reach.margin_km;
}

bool InProvince(const Station& station, const std::vector<std::string>& codes) {
  const std::optional<std::string> code = station_inventory::ProvinceCode(station.province);
  return code && std::ranges::find(codes, *code) != codes.end();
}

bool HasClimateId(const Station& station, const std::vector<std::string>& climate_ids) {
  return std::ranges::any_of(climate_ids, [&station](const std::string& id) {
    return EqualInAnyCase(station.climate_id, id);
  });
}

// Either list is enough: with station ID 5 and climate ID "ABC" wanted, a station numbered 9 whose
// climate ID is "abc" passes.
bool Named(const Station& station, const Criteria& criteria) {
  if (criteria.station_ids.empty() && criteria.climate_ids.empty()) return true;
  return std::ranges::find(criteria.station_ids, station.station_id) !=
             criteria.station_ids.end() ||
         HasClimateId(station, criteria.climate_ids);
}

}  // namespace

bool Criteria::Any() const {
  return !station_ids.empty() || !climate_ids.empty() || !province_codes.empty() ||
         box.has_value() || grid.has_value() || near.has_value() || name.has_value() ||
         daily.has_value();
}

std::optional<double> DistanceKm(const Station& station, const NearPoint& near) {
  if (!station.latitude || !station.longitude) return std::nullopt;
  return grid_geometry::DistanceKm(grid_geometry::Projection::kLatLong,
                                   {near.longitude, near.latitude},
                                   {*station.longitude, *station.latitude});
}

bool Meets(const Station& station, const Criteria& criteria, Horizon horizon) {
  if (!Named(station, criteria)) return false;
  if (!criteria.province_codes.empty() && !InProvince(station, criteria.province_codes)) {
    return false;
  }
  if (criteria.box && !InBox(station, *criteria.box)) return false;
  if (criteria.grid && !WithinReach(station, *criteria.grid)) return false;
  if (criteria.near) {
    const std::optional<double> km = DistanceKm(station, *criteria.near);
    // Written as a negated <= so that a NaN distance is rejected too; a plain > would let it
    // through.
    if (!km || !(*km <= criteria.near->km)) return false;
  }
  if (criteria.name && !ContainsInAnyCase(station.name, *criteria.name)) return false;
  if (criteria.daily && !DailyYearsWithin(station, *criteria.daily, horizon)) return false;
  return true;
}

std::vector<const Station*> Select(const station_inventory::Inventory& inventory,
                                   const Criteria& criteria, Horizon horizon) {
  std::vector<const Station*> selected;
  for (const Station& station : inventory.stations) {
    // The pointers refer to elements of the caller's inventory, which must outlive the result and
    // keep its stations unmoved.
    if (Meets(station, criteria, horizon)) selected.push_back(&station);
  }
  return selected;
}

}  // namespace met_sta_list
