#include "station_inventory.h"

#include <array>
#include <utility>

#include "csv_fields.h"
#include "text_format/numbers.h"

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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

using Positions = std::array<std::size_t, kColumnCount>;  // field index of each column

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameTitle(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Takes the next line of `text` without its line end (LF, or CR LF) and advances past it.
std::string_view NextLine(std::string_view& text) {
  const std::size_t feed = text.find('\n');
  std::string_view line = text.substr(0, feed);
  text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The trimmed value of field `index` of a row, empty when the row is shorter.
std::string Value(const std::vector<std::string_view>& fields, std::size_t index) {
  if (index >= fields.size()) return {};
  const std::string value = csv::FieldValue(fields[index]);
  const std::string_view trimmed = TrimBlanks(value);
  return trimmed.size() == value.size() ? value : std::string(trimmed);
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

// Whether `fields` hold the title "Station ID", which marks the title line.
bool IsTitleLine(const std::vector<std::string_view>& fields) {
  for (std::string_view field : fields) {
    if (SameTitle(TrimBlanks(csv::FieldValue(field)), kTitles[kStationId])) return true;
  }
  return false;
}

// The field index of every column read; the first field of a title counts.
Positions FindColumns(const std::vector<std::string_view>& fields, int line_number) {
  Positions positions;
  positions.fill(kAbsent);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string value = csv::FieldValue(fields[i]);
    for (std::size_t column = 0; column < kColumnCount; ++column) {
      if (positions[column] == kAbsent && SameTitle(TrimBlanks(value), kTitles[column])) {
        positions[column] = i;
      }
    }
  }
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    if (positions[column] == kAbsent) {
      throw InventoryError("the title line (line " + std::to_string(line_number) +
                           ") has no column \"" + std::string(kTitles[column]) + "\"");
    }
  }
  return positions;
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
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> fields;
  int line_number = 0;
  bool titles_found = false;
  while (!text.empty() && !titles_found) {
    ++line_number;
    csv::SplitRawFields(NextLine(text), fields);
    titles_found = IsTitleLine(fields);
  }
  if (!titles_found) {
    throw InventoryError("no title line with a column \"Station ID\"");
  }
  const Positions at = FindColumns(fields, line_number);

  Inventory inventory;
  while (!text.empty()) {
    const std::string_view line = NextLine(text);
    if (TrimBlanks(line).empty()) continue;
    csv::SplitRawFields(line, fields);
    const std::optional<std::int32_t> station_id = IntegerValue(fields, at[kStationId]);
    if (!station_id) {
      ++inventory.rows_without_station_id;
    } else if (inventory.Find(*station_id) != nullptr) {
      ++inventory.repeated_station_ids;
    } else {
      inventory.Add(ReadStation(fields, at, *station_id));
    }
  }
  return inventory;
}

}  // namespace station_inventory
