/*
 * Loads the optional station inventory and announces what it gave. ReadStationInventory settles
 * the file name, reads the text and parses it, and turns a failure of either step into a Stop.
 * ReportStationInventory works from that result alone and touches only the logs and the console.
 */
#include "inventory_file.h"

#include <cstddef>
#include <cstring>

#include "input_file.h"
#include "stop.h"

namespace quarn {

std::optional<InventoryFile> ReadStationInventory(const std::optional<std::string>& path) {
  // Only the default file may be absent in silence. A path that was given goes on to ReadWholeFile
  // even when nothing is there, and the fault then ends the run.
  if (!path && !FileExists(station_inventory::kDefaultFileName)) return std::nullopt;
  InventoryFile file{path.value_or(station_inventory::kDefaultFileName), {}};
  std::string text;
  if (const FileFault fault = ReadWholeFile(file.name, text)) {
    throw Stop("in Quarn: the station inventory " + file.name +
               " cannot be read: " + fault.Reason());
  }
  try {
    file.inventory = station_inventory::ReadInventory(text);
  } catch (const station_inventory::InventoryError& error) {
    throw Stop("in Quarn: " + file.name + " is not a station inventory: " + error.what());
  }
  return file;
}

void ReportStationInventory(const InventoryFile& file, RunContext& run) {
  const station_inventory::Inventory& inventory = file.inventory;
  const std::string& name = file.name;
  const text_format::FreeFormatLine line = text_format::FreeFormatLine()
                                           << inventory.stations.size()
                                           << "stations read from the station inventory" << name;
  run.console.Line(line);
  run.logs.Info(line);
  const std::size_t without = inventory.lines_without_station_id.size();
  const std::size_t repeating = inventory.lines_repeating_station_id.size();
  // With 1 row lacking an ID and 2 repeating one, the line says 3 rows skipped; with none skipped,
  // no problem is counted.
  if (const std::size_t skipped = without + repeating; skipped > 0) {
    run.logs.problems.Report(
        ProblemLog::Kind::kOther,
        name + ": " + std::to_string(skipped) + (skipped == 1 ? " row" : " rows") +
            " skipped: " + std::to_string(without) + " without a whole-number Station ID, " +
            std::to_string(repeating) + " repeating an earlier Station ID");
  }
}

}  // namespace quarn
