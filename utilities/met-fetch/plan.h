// What met-fetch is to fetch: the Station IDs of a station list, and for each listed
// station of the inventory and each year of the range in which it has daily data, one
// download: its request, the archive's file name and what its body must be.
#ifndef TARNVALE_MET_FETCH_PLAN_H_
#define TARNVALE_MET_FETCH_PLAN_H_

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "daily_years.h"
#include "station_inventory.h"

namespace met_fetch {

// A failure that ends the run with status 1; the text names the file concerned.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Station IDs of the station list `text` (the file `path`), in list order, each once:
// the number field of each station line (station_list_layout.h); blank lines are passed
// over, and so are adjacent lines of one station. Lines of another length are passed over
// and named in one line of `notes` (the first five by number). Throws RunError for a number field
// that does not read.
std::vector<std::int32_t> ReadStationIds(std::string_view text, const std::string& path,
                                         std::vector<std::string>& notes);

// One file to fetch.
struct Download {
  std::string file_name;   // en_climate_daily_<PP>_<ClimateID>_<year>_P1D.csv
  std::string url;         // the request
  std::string climate_id;  // what the body must hold
  std::int32_t year = 0;
};

struct Plan {
  std::vector<Download> downloads;      // station by station in list order, years in order
  std::int64_t years_without_data = 0;  // station-years of the range not requested
  std::vector<std::string> notes;       // stations left out, and why
  std::int64_t left_out = 0;            // listed stations that no request can ask for
};

// The most downloads of one run (what they take in memory stays near 200 MB).
inline constexpr std::int64_t kMostDownloads = 1'000'000;

// The downloads of the stations `station_ids` for the years `years`, the requests from
// `url_template`. A station that the inventory does not hold, or that has no Climate ID
// or a province without a code, is left out with a note and counted (the run ends with
// status 1: its files cannot be fetched); the years in which a station has
// no daily data by the inventory (DailyYearsWithin, read against the inventory's
// horizon) are counted, not requested. Throws RunError for more than kMostDownloads.
Plan MakePlan(const std::vector<std::int32_t>& station_ids,
              const station_inventory::Inventory& inventory, station_inventory::YearRange years,
              std::string_view url_template);

}  // namespace met_fetch

#endif  // TARNVALE_MET_FETCH_PLAN_H_
