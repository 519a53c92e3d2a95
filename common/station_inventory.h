// The climate archive's station inventory ("Station Inventory EN.csv"): one row per
// station with its name, province, Climate ID, Station ID, position, elevation and the
// years of its daily data. Read from the archive's own form or a spreadsheet re-save.
#ifndef TARNVALE_STATION_INVENTORY_H_
#define TARNVALE_STATION_INVENTORY_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace station_inventory {

// The name under which the archive serves its inventory, and under which the tools look
// for it when no other file is named.
inline constexpr char kDefaultFileName[] = "Station Inventory EN.csv";

// One station of the inventory. Texts are trimmed of blanks; a number that is empty or
// does not read is absent.
struct Station {
  std::string name;                // "Name"
  std::string province;            // "Province", as the inventory writes it ("ALBERTA")
  std::string climate_id;          // "Climate ID", the identifier of today's download names
  std::int32_t station_id = 0;     // "Station ID", the archive's station number
  std::optional<float> latitude;   // "Latitude (Decimal Degrees)"
  std::optional<float> longitude;  // "Longitude (Decimal Degrees)"
  std::optional<float> elevation;  // "Elevation (m)", metres
  std::optional<std::int32_t> daily_first_year;  // "DLY First Year"
  std::optional<std::int32_t> daily_last_year;   // "DLY Last Year"
};

// The day an inventory snapshot was made, from its "Modified Date: 2019-01-04 23:33 UTC"
// line.
struct SnapshotDate {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12
  std::int32_t day = 0;    // 1 to 31
};

struct Inventory {
  std::vector<Station> stations;  // file order, the first row of each Station ID
  // The "Modified Date" of a line before the title line (quoted or not), when one reads
  // as a date YYYY-MM-DD; a spreadsheet re-save may have lost it.
  std::optional<SnapshotDate> modified_date;
  // The rows skipped, by their line numbers in the file (from 1), in file order, so that
  // a message can count them and point at them.
  std::vector<int> lines_without_station_id;    // Station ID empty or not an integer
  std::vector<int> lines_repeating_station_id;  // a Station ID seen in an earlier row

  // Appends `station` unless its Station ID is already there. Returns whether it was
  // added (a repeated Station ID is not, and its row is not noted here).
  bool Add(Station station);

  // The station with `station_id`, or nullptr if there is none. Knows the stations that
  // came in through Add (ReadInventory uses it).
  const Station* Find(std::int32_t station_id) const;

 private:
  std::unordered_map<std::int32_t, std::size_t> index_;  // Station ID -> position
};

// What is wrong with a text that is not a station inventory.
class InventoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole text of an inventory file: a UTF-8 byte-order mark and any lines before
// the title line are passed over; the title line is the first line with a field
// "Station ID"; the columns are found by their titles (any case, blanks around them
// ignored), and each later line is one station row (quoted or not, LF or CR LF line
// ends; lines of nothing but blanks are passed over). A row whose Station ID is empty
// or not an integer, and a row whose Station ID an earlier row had, are skipped and their
// line numbers kept. A line "Modified Date: YYYY-MM-DD ..." before the title line gives
// the snapshot's date. Throws InventoryError when there is no title line or it lacks one of
// the columns read, naming the first title missing.
Inventory ReadInventory(std::string_view text);

// The two-letter code of a province or territory as the archive's download names use
// it ("ALBERTA" -> "AB", "YUKON TERRITORY" -> "YT"), given by the inventory's name or its
// usual English names ("Newfoundland and Labrador", "Yukon") in any case, or already as
// a code ("on" -> "ON"); blanks around it are ignored. Returns nullopt for anything else.
std::optional<std::string> ProvinceCode(std::string_view province);

}  // namespace station_inventory

#endif  // TARNVALE_STATION_INVENTORY_H_
