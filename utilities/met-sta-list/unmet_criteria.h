// Criteria of met-sta-list that select nothing: named stations that the inventory does not
// hold, and why no station at all meets a selection, so that neither passes unnoticed.
#ifndef TARNVALE_MET_STA_LIST_UNMET_CRITERIA_H_
#define TARNVALE_MET_STA_LIST_UNMET_CRITERIA_H_

#include <string>
#include <string_view>
#include <vector>

#include "selection.h"
#include "station_inventory.h"

namespace met_sta_list {

// One line (without the program name and line end) for each Station ID and Climate ID of
// `criteria` that no station of `inventory`, read from `path`, has, in the order given:
// `--id 99999: no station of PATH has Station ID 99999`.
std::vector<std::string> UnknownNames(const station_inventory::Inventory& inventory,
                                      const Criteria& criteria, std::string_view path);

// Why no station of `inventory`, read from `path`, meets `criteria` with the daily years
// read against `horizon` (one line, without the program name and line end): the criteria
// that no station meets on its own, as options (`no station selected: no station of PATH
// meets --name "XYZ"`), or, when each is met by some, every criterion with the number of
// stations that meet it. The Station IDs and Climate IDs count as one criterion.
std::string EmptySelectionText(const station_inventory::Inventory& inventory,
                               const Criteria& criteria, Horizon horizon, std::string_view path);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_UNMET_CRITERIA_H_
