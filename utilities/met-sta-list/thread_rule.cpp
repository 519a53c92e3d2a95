#include "thread_rule.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "inventory_text.h"
#include "station_list_layout.h"

namespace met_sta_list {
namespace {

using station_inventory::Station;

// The characters that end a word of a name.
constexpr std::string_view kWordEnds = " \t(),/";

// Kilometres per degree of latitude on the sphere of selection's distances (6371.0 km).
constexpr double kKmPerDegree = 6371.0 * 3.14159265358979323846 / 180.0;

// The great circle between two points, as selection.h measures it.
double GreatCircleKm(double longitude_a, double latitude_a, double longitude_b, double latitude_b) {
  Station a;
  a.longitude = static_cast<float>(longitude_a);
  a.latitude = static_cast<float>(latitude_a);
  return DistanceKm(a, NearPoint{longitude_b, latitude_b, 0.0}).value_or(0.0);
}

// `from` moved towards `to` by up to the inventory's rounding.
double Closer(double from, double to) {
  return from + std::clamp(to - from, -kInventoryRoundingDegrees, kInventoryRoundingDegrees);
}

// The least distance of two places whose positions round to those of `a` and `b`.
double LeastKm(const Station& a, const Station& b) {
  const double lat_a = *a.latitude, lat_b = *b.latitude;
  const double lon_a = *a.longitude, lon_b = *b.longitude;
  return GreatCircleKm(Closer(lon_a, lon_b), Closer(lat_a, lat_b), Closer(lon_b, lon_a),
                       Closer(lat_b, lat_a));
}

bool Complete(const Station& station) {
  return station.latitude && station.longitude && station.elevation && station.daily_first_year &&
         station.daily_last_year && station.station_id >= 0 &&
         station.station_id <= station_list_layout::kLargestNumber &&
         !NameWords(station.name).empty();
}

// The order in which the years of a candidate fit: an overlap of one year first, then
// none, two, one year between, three (0, 1, 2, 3, 4).
std::int32_t YearsFit(std::int32_t overlap) {
  return overlap > 0 ? 2 * (overlap - 1) : 1 - 2 * overlap;
}

bool BetterFit(const ThreadLink& a, const ThreadLink& b) {
  return std::make_tuple(YearsFit(a.overlap), a.km, a.elevation_m, a.older->station_id,
                         a.newer->station_id) < std::make_tuple(YearsFit(b.overlap), b.km,
                                                                b.elevation_m, b.older->station_id,
                                                                b.newer->station_id);
}

// Every candidate of `stations`: the pairs whose latitudes are close enough, found on the
// stations sorted by latitude, tried both ways.
std::vector<ThreadLink> Candidates(std::vector<const Station*> stations, Horizon horizon) {
  std::ranges::sort(stations, {}, [](const Station* s) { return *s->latitude; });
  const double reach = kThreadKm / kKmPerDegree + 2.0 * kInventoryRoundingDegrees + 1e-4;
  std::vector<ThreadLink> links;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    for (std::size_t j = i + 1;
         j < stations.size() && *stations[j]->latitude - *stations[i]->latitude <= reach; ++j) {
      if (auto link = CandidateLink(*stations[i], *stations[j], horizon)) links.push_back(*link);
      if (auto link = CandidateLink(*stations[j], *stations[i], horizon)) links.push_back(*link);
    }
  }
  return links;
}

// The leading words that `a` and `b` have in common, in any case, as `a` writes them,
// separated by blanks; empty when their first words differ.
std::string SharedWords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::string shared;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!station_inventory::EqualInAnyCase(a[i], b[i])) break;
    if (i > 0) shared += ' ';
    shared += a[i];
  }
  return shared;
}

}  // namespace

std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words;
  for (std::size_t begin = name.find_first_not_of(kWordEnds); begin != std::string::npos;
       begin = name.find_first_not_of(kWordEnds, begin)) {
    const std::size_t end = std::min(name.find_first_of(kWordEnds, begin), name.size());
    words.push_back(name.substr(begin, end - begin));
    begin = end;
  }
  return words;
}

std::optional<ThreadLink> CandidateLink(const Station& older, const Station& newer,
                                        Horizon horizon) {
  if (!Complete(older) || !Complete(newer)) return std::nullopt;
  const bool ends_later = *newer.daily_last_year > *older.daily_last_year;
  const bool both_reporting =
      !ends_later && StillReporting(older, horizon) && StillReporting(newer, horizon);
  if (!(*newer.daily_first_year > *older.daily_first_year && (ends_later || both_reporting))) {
    return std::nullopt;
  }
  // in 64 bits: any two years of 32 bits apart
  const std::int64_t years = std::int64_t{*older.daily_last_year} - *newer.daily_first_year + 1;
  if (years > kThreadMostOverlapYears || -years > kThreadMostGapYears) return std::nullopt;
  const auto overlap = static_cast<std::int32_t>(years);
  const double elevation_m = std::fabs(double{*older.elevation} - double{*newer.elevation});
  if (!(elevation_m <= kThreadElevationM)) return std::nullopt;
  if (!(LeastKm(older, newer) <= kThreadKm)) return std::nullopt;
  const std::string shared = SharedWords(NameWords(older.name), NameWords(newer.name));
  if (shared.empty()) return std::nullopt;
  const double km =
      GreatCircleKm(*older.longitude, *older.latitude, *newer.longitude, *newer.latitude);
  return ThreadLink{&older, &newer, km, elevation_m, overlap, both_reporting, shared};
}

Threads FindThreads(const station_inventory::Inventory& inventory, Horizon horizon) {
  std::vector<const Station*> complete;
  std::unordered_map<const Station*, std::size_t> position;
  for (const Station& station : inventory.stations) {
    position.emplace(&station, position.size());
    if (Complete(station)) complete.push_back(&station);
  }
  std::vector<ThreadLink> candidates = Candidates(std::move(complete), horizon);
  std::ranges::sort(candidates, BetterFit);

  Threads found;
  std::unordered_map<const Station*, const ThreadLink*> successor;
  std::unordered_map<const Station*, const ThreadLink*> predecessor;
  for (const ThreadLink& link : candidates) {
    if (successor.contains(link.older) || predecessor.contains(link.newer)) {
      found.not_joined.push_back(link);
      continue;
    }
    successor.emplace(link.older, &link);
    predecessor.emplace(link.newer, &link);
  }
  for (const Station& station : inventory.stations) {
    if (predecessor.contains(&station) || !successor.contains(&station)) continue;
    Thread thread{{&station}, {}};
    for (auto next = successor.find(&station); next != successor.end();
         next = successor.find(next->second->newer)) {
      thread.links.push_back(*next->second);
      thread.members.push_back(next->second->newer);
    }
    found.threads.push_back(std::move(thread));
  }
  std::ranges::stable_sort(found.not_joined, {}, [&position](const ThreadLink& link) {
    return std::make_pair(position.at(link.older), position.at(link.newer));
  });
  return found;
}

}  // namespace met_sta_list
