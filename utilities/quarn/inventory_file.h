// The station inventory of a run: the climate archive's "Station Inventory EN.csv" in the
// working directory, or the file that --inventory names. It supplies what a climate file
// lacks: the elevation of today's downloads, a missing position, elevation or name, and
// the Climate ID by which a station's download is found.
#ifndef TARNVALE_QUARN_INVENTORY_FILE_H_
#define TARNVALE_QUARN_INVENTORY_FILE_H_

#include <optional>
#include <string>

#include "run_context.h"
#include "station_inventory.h"

namespace quarn {

// An inventory read, and the name of its file.
struct InventoryFile {
  std::string name;
  station_inventory::Inventory inventory;
};

// Reads the inventory `path` names, or the default one (station_inventory::kDefaultFileName)
// when `path` is empty and it is in the working directory. Returns nullopt when there is
// no inventory. Ends the run with a Stop when the file cannot be read or is not an
// inventory.
std::optional<InventoryFile> ReadStationInventory(const std::optional<std::string>& path);

// Says on the console and in the info log how many stations were read from which file;
// skipped rows go to the problems log.
void ReportStationInventory(const InventoryFile& file, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_INVENTORY_FILE_H_
