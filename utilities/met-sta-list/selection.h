// The selection of met-sta-list: the criteria a station of the inventory must meet to be
// listed, and the stations of an inventory that meet them all.
#ifndef TARNVALE_MET_STA_LIST_SELECTION_H_
#define TARNVALE_MET_STA_LIST_SELECTION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "station_inventory.h"

namespace met_sta_list {

// A longitude/latitude box in decimal degrees, edges included.
struct Box {
  float west = 0.0f;
  float south = 0.0f;
  float east = 0.0f;
  float north = 0.0f;
};

// A range of years, both ends included.
struct YearRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// Each criterion given narrows the selection; a list criterion is met by any of its
// entries. A station lacking the value a criterion looks at (no position for a box, no
// daily years for `daily`) does not meet it.
struct Criteria {
  std::vector<std::int32_t> station_ids;    // "Station ID" is one of these
  std::vector<std::string> climate_ids;     // "Climate ID" is one of these, in any case
  std::vector<std::string> province_codes;  // two-letter codes as ProvinceCode gives them
  std::optional<Box> box;                   // the position lies in the box
  std::optional<std::string> name;          // the name holds this text, in any case
  std::optional<YearRange> daily;           // daily data in some year of the range

  // Whether any criterion is given.
  bool Any() const;
};

// Whether `station` meets every criterion of `criteria` (true when none is given).
bool Meets(const station_inventory::Station& station, const Criteria& criteria);

// The stations of `inventory` that meet `criteria`, in inventory order.
std::vector<const station_inventory::Station*> Select(const station_inventory::Inventory& inventory,
                                                      const Criteria& criteria);

// The years of FIRST..LAST of `range` in which `station` has daily data by the inventory;
// nullopt when there are none or the station has no daily years.
std::optional<YearRange> DailyYearsWithin(const station_inventory::Station& station,
                                          YearRange range);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_SELECTION_H_
