#include "selections.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace met_grid {
namespace {

// The most a selection can take per cell: N entries of a station, a weight and a shift,
// and the cell's sum of weights.
std::size_t MostBytes(std::size_t cells, std::size_t neighbours) {
  return cells * (neighbours * (sizeof(std::uint32_t) + 2 * sizeof(double)) + sizeof(double));
}

}  // namespace

SeriesSelections::SeriesSelections(const NeighbourOrder& order, const StationSeries& series,
                                   std::size_t neighbours, std::size_t budget_bytes)
    : made_of_step_(series.steps(), -1) {
  // The steps of each pattern of present stations (one character per station).
  std::unordered_map<std::string, std::vector<std::size_t>> steps_of;
  std::string pattern(series.stations.size(), '\0');
  for (std::size_t k = 0; k < series.steps(); ++k) {
    for (std::size_t s = 0; s < series.stations.size(); ++s) {
      pattern[s] = series.values[s][k] > kHighestMarker ? 1 : 0;
    }
    steps_of[pattern].push_back(k);
  }
  std::vector<const std::pair<const std::string, std::vector<std::size_t>>*> recurring;
  for (const auto& entry : steps_of) {
    if (entry.second.size() > 1) recurring.push_back(&entry);
  }
  // The most frequent first; patterns as frequent in the order of their first step.
  std::sort(recurring.begin(), recurring.end(), [](const auto* a, const auto* b) {
    if (a->second.size() != b->second.size()) return a->second.size() > b->second.size();
    return a->second.front() < b->second.front();
  });
  const std::size_t most = MostBytes(order.cells(), neighbours);
  std::size_t used = 0;
  for (const auto* entry : recurring) {
    if (used + most > budget_bytes) break;
    made_.emplace_back();
    made_.back().Select(order, entry->first, neighbours);
    used += made_.back().bytes();
    for (std::size_t k : entry->second) {
      made_of_step_[k] = static_cast<std::int32_t>(made_.size() - 1);
    }
  }
}

}  // namespace met_grid
