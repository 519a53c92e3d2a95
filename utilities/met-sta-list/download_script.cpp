/*
 * Builds the text of a shell script that downloads daily climate data, one fetch line per station
 * and year. DownloadScript writes a heading with the totals, then the shell function fetch
 * assembled from three constants, then a commented block per station, and last a check of the
 * failure counter. It takes its total from DownloadCount, which cuts the years with the same
 * DailyYearsWithin call as the loop that writes the lines, so the totals in the messages match the
 * fetch lines; a change to one must be made to the other.
 */
#include "download_script.h"

#include <string_view>

#include "climate_file_name.h"
#include "printable_text.h"
#include "text_format/fixed_field.h"

namespace met_sta_list {
namespace {

using station_inventory::Station;

// The archive's bulk download of one station's daily data for one year, as CSV; the
// script fills in the Station ID ($1) and the year ($2).
constexpr std::string_view kDownloadAddress =
    "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv"
    "&stationID=$1&Year=$2&Month=1&Day=1&timeframe=2&submit=Download+Data";

// The part of the script before the downloads: the fetch function that every download
// line calls as `fetch STATION_ID YEAR FILE`, in two pieces around the download address.
constexpr std::string_view kFetchBeforeAddress =
    "failed=0\n"
    "\n"
    "# fetch STATION_ID YEAR FILE: downloads the daily data of the station and year into\n"
    "# FILE, unless FILE exists already.\n"
    "fetch() {\n"
    "  if [ -e \"$3\" ]; then\n"
    "    echo \"kept $3 (exists already)\"\n"
    "    return 0\n"
    "  fi\n"
    "  url=\"";
// Starts by closing the double quote that the first piece leaves open after url=. The quotes let
// the shell fill in $1 and $2 and keep the & signs of the address from being read as shell
// operators. With --fail, curl turns an HTTP error into a failed command instead of saving the
// error page.
constexpr std::string_view kFetchAfterAddress =
    "\"\n"
    "  if curl --fail --silent --show-error --location --output \"$3.part\" \"$url\" &&\n"
    "      [ -s \"$3.part\" ]; then\n"
    "    mv \"$3.part\" \"$3\"\n"
    "    echo \"downloaded $3\"\n"
    "  else\n"
    "    rm -f \"$3.part\"\n"
    "    echo \"FAILED: station $1, year $2 ($3)\" >&2\n"
    "    failed=$((failed + 1))\n"
    "  fi\n"
    "}\n";

// The station must have both daily years, as they are dereferenced without a check.
void AppendStationComment(std::string& script, const Station& station, bool after_horizon) {
  script += "# " + PrintableText(station.name) + " (" +
            station_inventory::ProvinceCode(station.province).value_or("??") + ", Climate ID " +
            PrintableText(station.climate_id) + ", daily data ";
  text_format::AppendInteger(script, *station.daily_first_year, 4);
  script += '-';
  text_format::AppendInteger(script, *station.daily_last_year, 4);
  if (after_horizon) script += ", still reporting when the inventory was made";
  script += ")\n";
}

}  // namespace

std::int64_t DownloadCount(const std::vector<const Station*>& stations, YearRange years,
                           Horizon horizon) {
  std::int64_t count = 0;
  for (const Station* station : stations) {
    if (const auto within = DailyYearsWithin(*station, years, horizon)) {
      // Both end years count: 2001 to 2004 gives 4 downloads.
      count += std::int64_t{within->last} - within->first + 1;
    }
  }
  return count;
}

std::string DownloadScript(const std::vector<const Station*>& stations, YearRange years,
                           Horizon horizon) {
  const std::int64_t count = DownloadCount(stations, years, horizon);
  std::string script = "#!/bin/sh\n";
  script += "# Downloads the climate archive's daily data of " + std::to_string(stations.size()) +
            " stations, " + std::to_string(years.first) + " to " + std::to_string(years.last) +
            " (" + std::to_string(count) + " files),\n";
  script +=
      "# into the files sta_<station>_<year>.csv that quarn reads, in the current directory.\n"
      "# Written by met-sta-list.\n"
      "# A file that exists already is kept; a failed download is reported and leaves no\n"
      "# file; the script then goes on and ends with status 1.\n"
      "\n";
  script += kFetchBeforeAddress;
  script += kDownloadAddress;
  script += kFetchAfterAddress;

  for (const Station* station : stations) {
    const auto within = DailyYearsWithin(*station, years, horizon);
    if (!within) continue;
    script += '\n';
    // Years beyond the last one in the inventory can only come from the horizon, so they mark the
    // station as still reporting.
    AppendStationComment(script, *station, within->last > *station->daily_last_year);
    // The wider counter can step past the last year even at the top of the 32-bit range, so the
    // loop ends.
    for (std::int64_t year = within->first; year <= within->last; ++year) {
      const auto the_year = static_cast<std::int32_t>(year);
      script += "fetch " + std::to_string(station->station_id) + ' ' + std::to_string(the_year) +
                " '" + area_tarnvale::ClimateFileName(station->station_id, the_year) + "'\n";
    }
  }

  script += "\nif [ \"$failed\" -gt 0 ]; then\n";
  script += "  echo \"$failed of " + std::to_string(count) + " downloads failed\" >&2\n";
  script += "  exit 1\nfi\n";
  // Files kept from an earlier run count as there too, since fetch returns for them without
  // raising the failure counter.
  script += "echo \"all " + std::to_string(count) + " files are there\"\n";
  return script;
}

}  // namespace met_sta_list
