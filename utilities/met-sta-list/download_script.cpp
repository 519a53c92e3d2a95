/*
 * Builds the download script as one string: a fixed prelude with the shell functions check and
 * fetch, then a comment and one fetch line a year for each station with years to fetch, then a
 * closing test of the failure counter. A station's span of years comes from DailyYearsWithin both
 * where the files are counted and where the lines are written, so the totals quoted in the script
 * agree with its fetch lines. Names, Climate IDs and addresses go through PrintableText first, and
 * those that become shell arguments are put in single quotes as well. The script is only composed
 * here, neither saved nor run.
 */
#include "download_script.h"

#include <string_view>

#include "climate_file_name.h"
#include "printable_text.h"
#include "text_format/fixed_field.h"

namespace met_sta_list {
namespace {

using station_inventory::Station;

// The part of the script before the downloads: the check of a file and the fetch
// function that every download line calls as `fetch CLIMATE_ID YEAR FILE ADDRESS`. The
// check is the one met-fetch makes, as far as a POSIX shell can: the first line of one of
// the archive's two layouts (a web page refused), the station's Climate ID and the year
// in every record (today's layout) or in the header and the records (the classic one),
// at least one record, and a line end at the end.
constexpr std::string_view kFunctions = R"script(failed=0
part=
trap 'rm -f "$part"; exit 130' INT
trap 'rm -f "$part"; exit 143' TERM
bom=$(printf '\357\273\277')

# check FILE CLIMATE_ID YEAR: says why FILE is not the archive's daily CSV of the
# station and year; says nothing when it is.
check() {
  if [ ! -s "$1" ]; then echo "an empty body"; return; fi
  first=$(head -n 1 "$1" | tr -d '\r')
  first=${first#"$bom"}
  case $first in
    '<'* | *'<html'* | *'<HTML'* | *'<!'*) echo "a web page, not a CSV"; return ;;
  esac
  if [ -n "$(tail -c 1 "$1")" ]; then echo "cut short: its last line has no line end"; return; fi
  case $first in
    '"Longitude (x)"'* | 'Longitude (x)'*)
      records=$(sed 1d "$1" | grep -c '[^[:space:]]')
      ours=$(sed 1d "$1" | grep -c -F -e "\"$2\",\"$3-" -e ",$2,$3-") ;;
    *)
      if ! grep -q -F -e "\"Climate Identifier\",\"$2\"" -e "Climate Identifier,$2" "$1"; then
        if grep -q 'Climate Identifier' "$1"; then echo "the file of another station"
        else echo "not the archive's daily CSV"; fi
        return
      fi
      records=$(sed '1,/^"*Date\/Time/d' "$1" | grep -c '[^[:space:]]')
      ours=$(sed '1,/^"*Date\/Time/d' "$1" | grep -c -e "^\"$3-" -e "^$3-") ;;
  esac
  if [ "$records" -eq 0 ]; then echo "an empty table: no daily record"
  elif [ "$ours" -ne "$records" ]; then echo "the file of another station or year"; fi
}

# fetch CLIMATE_ID YEAR FILE ADDRESS: downloads the daily data of the station and year
# from ADDRESS into FILE, unless FILE is there already and passes the check.
fetch() {
  if [ -e "$3" ] && [ -z "$(check "$3" "$1" "$2")" ]; then
    echo "kept $3 (already there)"
    return 0
  fi
  part="$3.part"
  if err=$(curl --fail --silent --show-error --location --retry 4 --connect-timeout 30 \
      --max-time 300 --output "$part" "$4" 2>&1); then
    why=$(check "$part" "$1" "$2")
  else
    why="the download failed: $err"
  fi
  if [ -z "$why" ]; then
    mv "$part" "$3"
    echo "downloaded $3"
  else
    rm -f "$part"
    echo "FAILED: Climate ID $1, year $2 ($3): $why" >&2
    failed=$((failed + 1))
  fi
  part=
}
)script";

// `text` in single quotes for the shell.
std::string ShellQuoted(std::string_view text) {
  // Between single quotes a POSIX shell expands nothing, so $, backticks and the & of an address
  // reach fetch as they are. An empty text gives '', which still counts as an argument and keeps
  // the ones after it in place.
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // A single quote cannot stand inside single quotes, so the quoted part is closed, an escaped
      // quote added and a new part opened: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Reads both daily years without testing them, so the station must have them; DownloadScript calls
// this only after DailyYearsWithin has given a span. The text must stay on one line, since a line
// end closes a shell comment and the rest would run as a command.
void AppendStationComment(std::string& script, const Station& station, bool after_horizon) {
  script += "# " + PrintableText(station.name) + " (" +
            station_inventory::ProvinceCode(station.province).value_or("??") + ", Climate ID " +
            PrintableText(station.climate_id) + ", Station ID " +
            std::to_string(station.station_id) + ", daily data ";
  text_format::AppendInteger(script, *station.daily_first_year, 4);
  script += '-';
  text_format::AppendInteger(script, *station.daily_last_year, 4);
  if (after_horizon) script += ", still reporting when the inventory was made";
  script += ")\n";
}

}  // namespace

// A station with no year in the span adds nothing, and an empty list gives 0.
std::int64_t DownloadCount(const std::vector<const Station*>& stations, YearRange years,
                           const Horizon& horizon) {
  std::int64_t count = 0;
  for (const Station* station : stations) {
    if (const auto within = DailyYearsWithin(*station, years, horizon)) {
      // Both end years count: 1990 to 1992 is 1992 - 1990 + 1 = 3 files. Widening the first
      // operand makes the whole sum 64-bit.
      count += std::int64_t{within->last} - within->first + 1;
    }
  }
  return count;
}

std::string DownloadScript(const std::vector<const Station*>& stations, YearRange years,
                           const Horizon& horizon, std::string_view url_template) {
  // Counted ahead of the loop because the header quotes the total before any fetch line is
  // written.
  const std::int64_t count = DownloadCount(stations, years, horizon);
  std::string script = "#!/bin/sh\n";
  // The number of stations is that of the list given, including those the loop below skips; the
  // number of files covers only the years to be fetched.
  script += "# Downloads the climate archive's daily data of " + std::to_string(stations.size()) +
            " stations, " + std::to_string(years.first) + " to " + std::to_string(years.last) +
            " (" + std::to_string(count) + " files),\n";
  script +=
      "# into the files sta_<station>_<year>.csv that quarn reads, in the current directory.\n"
      "# Written by met-sta-list, each address from the request template\n"
      "#   " +
      PrintableText(url_template) +
      "\n"
      "# A file already there that is the daily CSV of its station and year is kept; a\n"
      "# download that fails or is not that CSV is reported and leaves no file; the script\n"
      "# then goes on and ends with status 1.\n"
      "\n";
  // Has to come before the fetch lines, since a shell runs a script from the top and must know a
  // function before it is called. It also sets failed to 0.
  script += kFunctions;

  for (const Station* station : stations) {
    const auto within = DailyYearsWithin(*station, years, horizon);
    // Such a station leaves no trace in the script, not even its comment.
    if (!within) continue;
    script += '\n';
    // True when the span runs past the last year the inventory gives: with 2020 in the inventory
    // and a span to 2021, the comment says that the station was still reporting.
    AppendStationComment(script, *station, within->last > *station->daily_last_year);
    const std::string climate_id = ShellQuoted(PrintableText(station->climate_id));
    // A 64-bit counter can step past the last year even if that were the largest 32-bit value, so
    // the loop ends.
    for (std::int64_t year = within->first; year <= within->last; ++year) {
      const auto the_year = static_cast<std::int32_t>(year);
      const archive_request::Request request{station->climate_id, station->station_id, the_year};
      // The order must be the one fetch reads as $1 to $4: Climate ID, year, file, address. The
      // address is filled in from the Climate ID as the inventory has it, then made printable and
      // quoted as a whole.
      script += "fetch " + climate_id + ' ' + std::to_string(the_year) + ' ' +
                ShellQuoted(area_tarnvale::ClimateFileName(station->station_id, the_year)) + ' ' +
                ShellQuoted(PrintableText(archive_request::FillTemplate(url_template, request))) +
                '\n';
    }
  }

  // $failed is left for the shell to expand when the script runs, while the total is written in as
  // a number. The fetch lines run in the script's own shell, not in a subshell, so their additions
  // to failed are still there.
  script += "\nif [ \"$failed\" -gt 0 ]; then\n";
  script += "  echo \"$failed of " + std::to_string(count) + " downloads failed\" >&2\n";
  script += "  exit 1\nfi\n";
  script += "echo \"all " + std::to_string(count) + " files are there\"\n";
  return script;
}

}  // namespace met_sta_list
