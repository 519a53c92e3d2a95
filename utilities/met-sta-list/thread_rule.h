// Stations of the inventory that are one place under a changed Station ID ("threads"): the
// rule by which one station is proposed as the successor of another, and the chains of
// successors it makes, oldest first, for the user to read, edit and hand to quarn.
#ifndef TARNVALE_MET_STA_LIST_THREAD_RULE_H_
#define TARNVALE_MET_STA_LIST_THREAD_RULE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "selection.h"
#include "station_inventory.h"

namespace met_sta_list {

// The limits of the rule. The inventory gives positions in hundredths of a degree: two
// positions are taken to lie within kThreadKm when they do once each is moved by up to
// half a hundredth of a degree in latitude and in longitude towards the other, as far as
// its rounding leaves it uncertain.
inline constexpr double kThreadKm = 2.0;
inline constexpr double kThreadElevationM = 50.0;
inline constexpr double kInventoryRoundingDegrees = 0.005;
inline constexpr std::int32_t kThreadMostOverlapYears = 3;  // years both have daily data
inline constexpr std::int32_t kThreadMostGapYears = 1;      // years between, neither has

// A proposed changeover: `newer` continues `older` at the same place.
struct ThreadLink {
  const station_inventory::Station* older = nullptr;
  const station_inventory::Station* newer = nullptr;
  double km = 0.0;              // between the inventory positions, on the great circle
  double elevation_m = 0.0;     // the difference of the elevations, metres, not negative
  std::int32_t overlap = 0;     // years of daily data both have; -1: one year between them
  bool both_reporting = false;  // `newer` does not end later, but both still report
  std::string shared_words;     // the leading words the names share, as `older` writes them
};

// One place: its stations, oldest first, and the links between neighbours
// (links[i] joins members[i] to members[i + 1]).
struct Thread {
  std::vector<const station_inventory::Station*> members;
  std::vector<ThreadLink> links;
};

struct Threads {
  std::vector<Thread> threads;  // ordered by the inventory position of their oldest member
  // Candidates that the rule found but did not join, because one of the two stations
  // was joined to a closer fit already; in the order of their older station.
  std::vector<ThreadLink> not_joined;
};

// The words of a station name: the texts between blanks, parentheses, commas and slashes
// ("TERRACE BAY(AUT)" -> "TERRACE", "BAY", "AUT"); none for a name of nothing else.
std::vector<std::string> NameWords(const std::string& name);

// Whether `newer` may continue `older` at one place, and how well: both have a position,
// an elevation, daily years and a name; the positions lie within kThreadKm (allowing for
// the inventory's rounding) and the elevations within kThreadElevationM; `newer`'s daily
// years begin later than `older`'s and end later, or both are StillReporting at `horizon`
// (the snapshot cannot tell whether the older one stops); they overlap by at most
// kThreadMostOverlapYears or leave at most kThreadMostGapYears between them; the names
// share their first word (NameWords), in any case. nullopt when any of it fails.
std::optional<ThreadLink> CandidateLink(const station_inventory::Station& older,
                                        const station_inventory::Station& newer, Horizon horizon);

// The threads of `inventory`. Every pair of stations that CandidateLink accepts is a
// candidate; a station joins at most one successor and one predecessor, the candidates
// taken best first: the years that fit best (an overlap of one year, then none, two, one
// year between, three), then the shortest distance, the smallest difference of elevation,
// the older and the newer Station ID. Stations whose Station ID no station list carries
// are left out. The years are read against `horizon` (CandidateLink).
Threads FindThreads(const station_inventory::Inventory& inventory, Horizon horizon);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_THREAD_RULE_H_
