/*
 * Turns the text of a station list into Station IDs, then those IDs, an inventory and a range of
 * years into a list of downloads. The two public functions run in that order: what ReadStationIds
 * returns is looked up ID by ID in MakePlan, which adds one download for each year with data.
 * Neither opens a file or prints. Input that can be skipped becomes a note for the caller to show,
 * while input that spoils the whole run is thrown as RunError.
 */
#include "plan.h"

#include <algorithm>
#include <optional>

#include "request_template.h"
#include "station_list_layout.h"
#include "text_format/numbers.h"
#include "text_format/text_lines.h"

namespace met_fetch {
namespace {

namespace layout = station_list_layout;
using station_inventory::Station;

// The result is a view into `line` and lasts no longer than the text behind it; a line of blanks
// alone gives an empty view.
std::string_view WithoutTrailingBlanks(std::string_view line) {
  const std::size_t end = line.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// How many lines a note names by their numbers.
constexpr std::size_t kLinesNamed = 5;

// "list.txt: passed over 2 lines that are not station lines (55 to 57 characters):
// lines 1, 4".
std::string PassedOver(const std::string& path, const std::vector<int>& lines) {
  std::string text = path + ": passed over " + std::to_string(lines.size()) +
                     (lines.size() == 1 ? " line that is not a station line"
                                        : " lines that are not station lines") +
                     " (" + std::to_string(layout::kShortestLine) + " to " +
                     std::to_string(layout::kLongestLine) + " characters): line" +
                     (lines.size() == 1 ? " " : "s ");
  for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  return text + (lines.size() > kLinesNamed ? ", ..." : "");
}

// StillToFetch in run.cpp looks for earlier files under this name, so a change here makes a filled
// folder count as empty. "ON", "1234567" and 2020 give en_climate_daily_ON_1234567_2020_P1D.csv.
std::string DownloadName(const std::string& province_code, const std::string& climate_id,
                         std::int32_t year) {
  return "en_climate_daily_" + province_code + "_" + climate_id + "_" + std::to_string(year) +
         "_P1D.csv";
}

// Whether `climate_id` can stand in a file name: no folder separator, no control character.
bool UsableInName(const std::string& climate_id) {
  return !climate_id.empty() && std::ranges::none_of(climate_id, [](char c) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative and be taken
    // for a control character.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
  });
}

}  // namespace

std::vector<std::int32_t> ReadStationIds(std::string_view text, const std::string& path,
                                         std::vector<std::string>& notes) {
  text_format::TextLines lines(text);
  std::vector<std::int32_t> ids;
  std::vector<int> passed_over;
  std::string previous_key;
  std::string_view line;
  while (lines.NextLine(line)) {
    const std::string_view kept = WithoutTrailingBlanks(line);
    if (kept.empty()) continue;
    if (kept.size() < layout::kShortestLine || kept.size() > layout::kLongestLine) {
      passed_over.push_back(lines.line_number());
      continue;
    }
    const std::string_view key =
        kept.substr(layout::kNumberStart, layout::NumberEnd(kept.size()) - layout::kNumberStart);
    // This spares the parse for a run of lines of one station; the search of `ids` below catches
    // repeats that are further apart or padded differently.
    if (key == previous_key) continue;
    previous_key = std::string(key);
    const std::size_t begin = key.find_first_not_of(' ');
    std::int32_t id = 0;
    // The npos test must come first, since substr(npos) would throw std::out_of_range for a field
    // of blanks.
    if (begin == std::string_view::npos || !text_format::ParseInteger(key.substr(begin), id)) {
      throw RunError(path + " line " + std::to_string(lines.line_number()) + ": the Station ID \"" +
                     std::string(key) + "\" is not a number");
    }
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
  }
  if (!passed_over.empty()) notes.push_back(PassedOver(path, passed_over));
  return ids;
}

Plan MakePlan(const std::vector<std::int32_t>& station_ids,
              const station_inventory::Inventory& inventory, station_inventory::YearRange years,
              std::string_view url_template) {
  const station_inventory::Horizon horizon = station_inventory::HorizonOf(inventory);
  Plan plan;
  const std::int64_t range_years = std::int64_t{years.last} - years.first + 1;
  for (const std::int32_t id : station_ids) {
    const Station* station = inventory.Find(id);
    const std::string named = "Station ID " + std::to_string(id);
    if (station == nullptr) {
      plan.notes.push_back(named + ": not in the inventory, left out");
      ++plan.left_out;
      continue;
    }
    const std::optional<std::string> province = station_inventory::ProvinceCode(station->province);
    // A station left out here skips the year count below, so its years are not in
    // years_without_data. When both the Climate ID and the province fail, the note names the
    // province alone.
    if (!UsableInName(station->climate_id) || !province) {
      plan.notes.push_back(named + " (" + station->name + "): " +
                           (province ? "no usable Climate ID" : "a province without a code") +
                           " in the inventory, left out");
      ++plan.left_out;
      continue;
    }
    const std::optional<station_inventory::YearRange> within =
        station_inventory::DailyYearsWithin(*station, years, horizon);
    // For 2010 to 2019 (10 years) and a station with data from 2015 on, 5 years are requested and
    // 5 counted as without data; a station with none in the range adds all 10.
    const std::int64_t requested = within ? std::int64_t{within->last} - within->first + 1 : 0;
    plan.years_without_data += range_years - requested;
    if (!within) continue;
    // Tested before the station's years are added, so the list stays within the limit; exactly
    // kMostDownloads still passes.
    if (static_cast<std::int64_t>(plan.downloads.size()) + requested > kMostDownloads) {
      throw RunError("more than " + std::to_string(kMostDownloads) +
                     " downloads: narrow the years or the station list");
    }
    for (std::int32_t year = within->first; year <= within->last; ++year) {
      const archive_request::Request request{station->climate_id, station->station_id, year};
      plan.downloads.push_back({DownloadName(*province, station->climate_id, year),
                                archive_request::FillTemplate(url_template, request),
                                station->climate_id, year});
    }
  }
  return plan;
}

}  // namespace met_fetch
