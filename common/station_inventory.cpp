#include "station_inventory.h"

#include <array>
#include <utility>

#include "csv_fields.h"
#include "inventory_text.h"
#include "text_format/numbers.h"
#include "text_format/text_lines.h"

namespace station_inventory {
namespace {

// The columns read, in the order of their titles in kTitles.
enum Column : std::size_t {
  kName,
  kProvince,
  kClimateId,
  kStationId,
  kLatitude,
  kLongitude,
  kElevation,
  kDailyFirstYear,
  kDailyLastYear,
  kColumnCount
};

constexpr std::array<std::string_view, kColumnCount> kTitles = {"Name",
                                                                "Province",
                                                                "Climate ID",
                                                                "Station ID",
                                                                "Latitude (Decimal Degrees)",
                                                                "Longitude (Decimal Degrees)",
                                                                "Elevation (m)",
                                                                "DLY First Year",
                                                                "DLY Last Year"};

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

using Positions = std::array<std::size_t, kColumnCount>;  // field index of each column

// The value of field `index` of a row without the blanks around it; empty when the row is
// shorter.
std::string Value(const std::vector<std::string_view>& fields, std::size_t index) {
  if (index >= fields.size()) return {};
  std::string value = csv::FieldValue(fields[index]);
  // Trimmed in place; npos + 1 is 0, so a value of blanks alone becomes empty.
  value.erase(value.find_last_not_of(kBlanks) + 1);
  value.erase(0, value.find_first_not_of(kBlanks));
  return value;
}

std::optional<float> RealValue(const std::vector<std::string_view>& fields, std::size_t index) {
  float value = 0.0f;
  if (text_format::ParseReal(Value(fields, index), value)) return value;
  return std::nullopt;
}

std::optional<std::int32_t> IntegerValue(const std::vector<std::string_view>& fields,
                                         std::size_t index) {
  std::int32_t value = 0;
  if (text_format::ParseInteger(Value(fields, index), value)) return value;
  return std::nullopt;
}

// The field index of each column whose title `fields` hold, kAbsent for the others; the
// first field of a title counts.
Positions FindColumns(const std::vector<std::string_view>& fields) {
  Positions positions;
  positions.fill(kAbsent);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string value = csv::FieldValue(fields[i]);
    const std::string_view title = TrimBlanks(value);
    for (std::size_t column = 0; column < kColumnCount; ++column) {
      if (positions[column] == kAbsent && EqualInAnyCase(title, kTitles[column])) {
        positions[column] = i;
      }
    }
  }
  return positions;
}

// The date of a line "Modified Date: YYYY-MM-DD HH:MM UTC", quoted or not; nullopt for
// another line or a date that does not read.
std::optional<SnapshotDate> ModifiedDate(std::string_view line) {
  constexpr std::string_view kKey = "Modified Date:";
  if (line.starts_with('"')) line.remove_prefix(1);
  if (line.size() < kKey.size() || !EqualInAnyCase(line.substr(0, kKey.size()), kKey)) {
    return std::nullopt;
  }
  const std::string_view date = TrimBlanks(line.substr(kKey.size())).substr(0, 10);
  SnapshotDate read;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
      !text_format::ParseInteger(date.substr(0, 4), read.year) ||
      !text_format::ParseInteger(date.substr(5, 2), read.month) ||
      !text_format::ParseInteger(date.substr(8, 2), read.day) || read.month < 1 ||
      read.month > 12 || read.day < 1 || read.day > 31) {
    return std::nullopt;
  }
  return read;
}

// Takes the lines up to the title line, the first line with a field "Station ID", and
// returns the field index of every column read; a "Modified Date" line before it goes to
// `modified_date`. Throws InventoryError when there is no title line or it lacks one of
// the columns.
Positions TakeTitleLine(text_format::TextLines& lines, std::optional<SnapshotDate>& modified_date) {
  std::vector<std::string_view> fields;
  std::string_view line;
  while (lines.NextLine(line)) {
    if (const std::optional<SnapshotDate> date = ModifiedDate(line)) modified_date = date;
    csv::SplitRawFields(line, fields);
    const Positions positions = FindColumns(fields);
    if (positions[kStationId] == kAbsent) continue;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
      if (positions[column] == kAbsent) {
        throw InventoryError("the title line (line " + std::to_string(lines.line_number()) +
                             ") has no column \"" + std::string(kTitles[column]) + "\"");
      }
    }
    return positions;
  }
  throw InventoryError("no title line with a column \"Station ID\"");
}

Station ReadStation(const std::vector<std::string_view>& fields, const Positions& at,
                    std::int32_t station_id) {
  Station station;
  station.name = Value(fields, at[kName]);
  station.province = Value(fields, at[kProvince]);
  station.climate_id = Value(fields, at[kClimateId]);
  station.station_id = station_id;
  station.latitude = RealValue(fields, at[kLatitude]);
  station.longitude = RealValue(fields, at[kLongitude]);
  station.elevation = RealValue(fields, at[kElevation]);
  station.daily_first_year = IntegerValue(fields, at[kDailyFirstYear]);
  station.daily_last_year = IntegerValue(fields, at[kDailyLastYear]);
  return station;
}

}  // namespace

bool Inventory::Add(Station station) {
  const auto [where, added] = index_.try_emplace(station.station_id, stations.size());
  if (added) stations.push_back(std::move(station));
  return added;
}

const Station* Inventory::Find(std::int32_t station_id) const {
  const auto where = index_.find(station_id);
  return where == index_.end() ? nullptr : &stations[where->second];
}

Inventory ReadInventory(std::string_view text) {
  text_format::TextLines lines(text);  // a byte-order mark passed over
  Inventory inventory;
  const Positions at = TakeTitleLine(lines, inventory.modified_date);

  std::vector<std::string_view> fields;
  std::string_view line;
  while (lines.NextLine(line)) {
    const int line_number = lines.line_number();
    if (TrimBlanks(line).empty()) continue;
    csv::SplitRawFields(line, fields);
    const std::optional<std::int32_t> station_id = IntegerValue(fields, at[kStationId]);
    if (!station_id) {
      inventory.lines_without_station_id.push_back(line_number);
    } else if (!inventory.Add(ReadStation(fields, at, *station_id))) {
      inventory.lines_repeating_station_id.push_back(line_number);
    }
  }
  return inventory;
}

}  // namespace station_inventory
