// The selection of met-sta-list with threads: a thread of stations that are one place
// meets the criteria or not as one station, and every member of a thread that does is
// listed, so that quarn can join them into one column.
#ifndef TARNVALE_MET_STA_LIST_THREAD_SELECTION_H_
#define TARNVALE_MET_STA_LIST_THREAD_SELECTION_H_

#include <vector>

#include "selection.h"
#include "station_inventory.h"
#include "thread_rule.h"

namespace met_sta_list {

// Whether `thread` meets every criterion of `criteria` as one station: it is named when a
// member is (--id, --climate-id), its name holds the text of --name when a member's does,
// it has daily data in the years of --daily when a member has them by its own years
// (DailyYearsWithin against `horizon`), and it lies in the province, the box, the grid's
// reach or near the point where its newest member lies.
bool ThreadMeets(const Thread& thread, const Criteria& criteria, Horizon horizon);

// The stations of `inventory` selected by `criteria`, in inventory order: each member of
// a thread of `threads` that meets them (ThreadMeets), and each station of no thread that
// meets them by itself (Meets).
std::vector<const station_inventory::Station*> SelectWithThreads(
    const station_inventory::Inventory& inventory, const Threads& threads, const Criteria& criteria,
    Horizon horizon);

// The threads of `threads` and the candidates not joined whose stations are all among
// `listed`, in the same order.
Threads ThreadsAmong(const Threads& threads,
                     const std::vector<const station_inventory::Station*>& listed);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_THREAD_SELECTION_H_
