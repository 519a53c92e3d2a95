/*
 * Finds the stations that share a position or a name and writes one line for each such group. One
 * grouping routine serves both searches, given a different comparison each time. The groups hold
 * indices into the series' stations, from which the columns, names and coordinates of a note are
 * then taken.
 */
#include "shared_stations.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

namespace met_grid {
namespace {

// `value` in the fewest digits that read back as it.
std::string Shortest(double value) {
  // Enough for any double: the shortest form takes 24 characters at most, as
  // -2.2250738585072014e-308 does.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// "columns 3 and 4", "columns 2, 5 and 7".
std::string Columns(const StationSeries& series, const std::vector<std::size_t>& group) {
  std::string text = "columns ";
  for (std::size_t n = 0; n < group.size(); ++n) {
    // With three columns, n = 1 gets a comma and n = 2, the last, gets "and".
    if (n > 0) text += n + 1 == group.size() ? " and " : ", ";
    text += std::to_string(series.stations[group[n]].column + 1);
  }
  return text;
}

// The groups of two or more stations that `same` tells alike, each in column order, the
// groups in the order of their first station.
template <typename Same>
std::vector<std::vector<std::size_t>> Groups(const std::vector<Station>& stations, Same same) {
  std::vector<std::vector<std::size_t>> groups;
  std::vector<bool> grouped(stations.size(), false);
  for (std::size_t a = 0; a < stations.size(); ++a) {
    // A station already placed in a group must not start another, or columns 2, 5 and 7 would be
    // noted again as 5 and 7.
    if (grouped[a]) continue;
    std::vector<std::size_t> group = {a};
    for (std::size_t b = a + 1; b < stations.size(); ++b) {
      if (!grouped[b] && same(stations[a], stations[b])) {
        group.push_back(b);
        grouped[b] = true;
      }
    }
    if (group.size() > 1) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

void NoteSharedStations(const StationSeries& series, std::ostream& notes) {
  const auto at_one_place = [](const Station& a, const Station& b) {
    // Equality is exact: positions that differ in the last digit are two places.
    return a.longitude == b.longitude && a.latitude == b.latitude;
  };
  for (const std::vector<std::size_t>& group : Groups(series.stations, at_one_place)) {
    notes << "met-grid: " << series.path << ": " << Columns(series, group) << " (";
    for (std::size_t n = 0; n < group.size(); ++n) {
      notes << (n == 0 ? "" : ", ") << series.stations[group[n]].name;
    }
    const Station& first = series.stations[group.front()];
    notes << ") are at the same position (" << Shortest(first.longitude) << ", "
          << Shortest(first.latitude) << ")\n";
  }
  const auto named_alike = [](const Station& a, const Station& b) { return a.name == b.name; };
  for (const std::vector<std::size_t>& group : Groups(series.stations, named_alike)) {
    notes << "met-grid: " << series.path << ": " << Columns(series, group)
          << " have the same name, " << series.stations[group.front()].name << '\n';
  }
}

}  // namespace met_grid
