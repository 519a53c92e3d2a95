/*
 * Goes through the files of the working directory and accounts for those of the year that no
 * station read. Names in the set of files read are skipped first; the others are tried as a
 * download and then as a classic name, and names of neither form or of another year are passed
 * over. A download is matched to the list through the Climate IDs of the inventory, since its name
 * has no station number. The reason is worded by DownloadReason or ClassicReason and goes to the
 * problems log.
 */
#include "unread_files.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "climate_file_name.h"
#include "downloads.h"
#include "station_inventory.h"
#include "station_list.h"

namespace quarn {
namespace {

using station_inventory::Inventory;
using station_inventory::Station;

// The first station of an inventory with each Climate ID.
using ClimateIdHolders = std::unordered_map<std::string_view, const Station*>;

// The keys are views into the inventory's strings and the values point at its stations, so the
// inventory must stay unchanged while the map is in use. emplace keeps the first station when
// several share a Climate ID.
ClimateIdHolders HoldersOf(const Inventory& inventory) {
  ClimateIdHolders holders;
  holders.reserve(inventory.stations.size());
  for (const Station& station : inventory.stations) holders.emplace(station.climate_id, &station);
  return holders;
}

// Why the download `download` of no listed station is not read; `holders` is null when
// the run has no inventory.
std::string DownloadReason(const DownloadName& download, const ClimateIdHolders* holders) {
  if (holders == nullptr) {
    return "there is no station inventory to match its Climate ID " + download.climate_id +
           " to a station of " + kStationListName + " (put \"" +
           station_inventory::kDefaultFileName + "\" in this folder or give --inventory FILE)";
  }
  std::string reason = "no station of " + std::string(kStationListName) + " has Climate ID " +
                       download.climate_id + " in the station inventory, which ";
  // Two cases: the inventory knows the Climate ID, and the station named is the one to look for in
  // the list, or it does not know it at all.
  if (const auto holder = holders->find(download.climate_id); holder != holders->end()) {
    return reason + "gives it to station " + std::to_string(holder->second->station_id) + ", " +
           holder->second->name;
  }
  return reason + "has no station with it";
}

// Why the classic-named file `name` of station `number` is not read.
std::string ClassicReason(std::string_view name, std::int32_t number, std::int32_t year,
                          const std::vector<std::int32_t>& listed, const Inventory* inventory) {
  const std::string expected = area_tarnvale::ClimateFileName(number, year);
  // The number is in the list, so only the form of the name kept the file from being found; the
  // message gives the name to use.
  if (std::find(listed.begin(), listed.end(), number) != listed.end() && name != expected) {
    return "the file of station " + std::to_string(number) + " is named \"" + expected +
           "\", with the number right-aligned in " +
           std::to_string(area_tarnvale::StationNumberWidth(number)) + " columns";
  }
  std::string reason = "no station of " + std::string(kStationListName) + " has the number " +
                       std::to_string(number);
  if (inventory != nullptr) {
    // A number that the inventory does not have either is reported without a station name.
    if (const Station* station = inventory->Find(number)) {
      reason += " (" + station->name + " in the station inventory)";
    }
  }
  return reason;
}

}  // namespace

void ReportUnreadFiles(std::int32_t year, const area_tarnvale::StationTable& table,
                       std::span<const StationRead> stations, const StationSources& sources,
                       RunLogs& logs) {
  std::set<std::string_view> read;
  // A refused file counts as read here if its name was kept. Stations without a file add an empty
  // name, which matches no file.
  for (const StationRead& station : stations) read.insert(station.file);
  // The listed station that has each Climate ID in the inventory: the first in list order.
  std::map<std::string_view, int> listed_ids;
  // Without an inventory this map stays empty, and each unread download of the year goes on to
  // DownloadReason.
  if (sources.inventory != nullptr) {
    for (int i = 0; i < table.count(); ++i) {
      const Station* entry = sources.inventory->Find(table.stanum[i]);
      // Stations with no Climate ID are left out, so they cannot share one empty key.
      if (entry != nullptr && !entry->climate_id.empty()) listed_ids.emplace(entry->climate_id, i);
    }
  }
  std::optional<ClimateIdHolders> holders;  // made for the first download that needs it
  for (const std::string& name : sources.folder) {
    if (read.contains(name)) continue;
    if (const std::optional<DownloadName> download = ReadDownloadName(name)) {
      if (download->year != year) continue;
      if (const auto listed = listed_ids.find(download->climate_id); listed != listed_ids.end()) {
        // The listed station's own download: it read its classic file, or its several
        // downloads are reported already.
        const std::string& other = stations[static_cast<std::size_t>(listed->second)].file;
        // With no file to name, nothing is logged here, and the download is still not passed on to
        // the problems log.
        if (!other.empty()) {
          logs.Info(text_format::FreeFormatLine()
                    << name << "is not read: station" << table.stanum[listed->second] << "reads"
                    << other);
        }
        continue;
      }
      // Built at most once, and not at all when no download needs it. Without an inventory it
      // stays empty, and DownloadReason gets the null that stands for that case.
      if (sources.inventory != nullptr && !holders) holders = HoldersOf(*sources.inventory);
      logs.problems.Report(
          ProblemLog::Kind::kUnreadDownload,
          name + " is not read: " + DownloadReason(*download, holders ? &*holders : nullptr));
    } else if (const std::optional<area_tarnvale::ClimateFileKey> classic =
                   area_tarnvale::ReadClimateFileName(name)) {
      // The year in the name decides, so files of the run's other years are not reported in this
      // one.
      if (classic->year != year) continue;
      logs.problems.Report(
          ProblemLog::Kind::kUnreadDownload,
          name + " is not read: " +
              ClassicReason(name, classic->station_number, year, table.stanum, sources.inventory));
    }
  }
}

}  // namespace quarn
