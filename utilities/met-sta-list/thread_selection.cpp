/*
 * Judges a thread of stations as one station and gives its members that verdict, and narrows a set
 * of threads to a list of stations. SelectWithThreads asks ThreadMeets once for a thread and falls
 * back on Meets for a station in none. Stations are matched by address, so the threads, the list
 * and the inventory must refer to the same Station objects, which must outlive the results.
 */
#include "thread_selection.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace met_sta_list {
namespace {

using station_inventory::Station;

bool AnyMemberMeets(const Thread& thread, const Criteria& criteria, Horizon horizon) {
  return std::ranges::any_of(thread.members, [&criteria, horizon](const Station* member) {
    return Meets(*member, criteria, horizon);
  });
}

}  // namespace

bool ThreadMeets(const Thread& thread, const Criteria& criteria, Horizon horizon) {
  if (thread.members.empty()) return false;
  // The criteria are split into groups so that one member can supply the Station ID, another the
  // name and a third the daily years. The position is asked of the newest member alone.
  Criteria named;
  named.station_ids = criteria.station_ids;
  named.climate_ids = criteria.climate_ids;
  Criteria name;
  name.name = criteria.name;
  Criteria daily;
  daily.daily = criteria.daily;
  Criteria place;
  place.province_codes = criteria.province_codes;
  place.box = criteria.box;
  place.grid = criteria.grid;
  place.near = criteria.near;
  return AnyMemberMeets(thread, named, horizon) && AnyMemberMeets(thread, name, horizon) &&
         AnyMemberMeets(thread, daily, horizon) && Meets(*thread.members.back(), place, horizon);
}

std::vector<const Station*> SelectWithThreads(const station_inventory::Inventory& inventory,
                                              const Threads& threads, const Criteria& criteria,
                                              Horizon horizon) {
  std::unordered_map<const Station*, bool> thread_meets;
  for (const Thread& thread : threads.threads) {
    const bool meets = ThreadMeets(thread, criteria, horizon);
    for (const Station* member : thread.members) thread_meets.emplace(member, meets);
  }
  std::vector<const Station*> selected;
  for (const Station& station : inventory.stations) {
    const auto in_thread = thread_meets.find(&station);
    if (in_thread != thread_meets.end() ? in_thread->second : Meets(station, criteria, horizon)) {
      selected.push_back(&station);
    }
  }
  return selected;
}

Threads ThreadsAmong(const Threads& threads, const std::vector<const Station*>& listed) {
  const std::unordered_set<const Station*> is_listed(listed.begin(), listed.end());
  const auto listed_station = [&is_listed](const Station* s) { return is_listed.contains(s); };
  Threads among;
  for (const Thread& thread : threads.threads) {
    // One unlisted member drops the whole thread: with A -> B -> C and C not listed, the link A ->
    // B goes too.
    if (std::ranges::all_of(thread.members, listed_station)) among.threads.push_back(thread);
  }
  for (const ThreadLink& link : threads.not_joined) {
    if (listed_station(link.older) && listed_station(link.newer)) {
      among.not_joined.push_back(link);
    }
  }
  return among;
}

}  // namespace met_sta_list
