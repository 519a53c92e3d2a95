/*
 * Builds climate file names and reads them back, one prefix and suffix serving both directions;
 * reading also takes numbers without the padding that building adds.
 */
#include "climate_file_name.h"

#include <algorithm>

#include "text_format/fixed_field.h"
#include "text_format/numbers.h"

namespace area_tarnvale {
namespace {

constexpr std::string_view kPrefix = "sta_";
constexpr std::string_view kSuffix = ".csv";

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int StationNumberWidth(std::int32_t station_number) {
  return station_number < 1000 ? 3 : station_number < 10000 ? 4 : 5;
}

std::string ClimateFileName(std::int32_t station_number, std::int32_t year) {
  std::string name(kPrefix);
  text_format::AppendInteger(name, station_number, StationNumberWidth(station_number));
  name += '_';
  text_format::AppendInteger(name, year, 4);
  name += kSuffix;
  return name;
}

std::optional<ClimateFileKey> ReadClimateFileName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  // <number>_<YEAR>, blanks before the number.
  if (name.size() < 6 || name[name.size() - 5] != '_') return std::nullopt;
  // In " 57_2016" the last four characters are the year, and what stands before the underscore, "
  // 57", is the number.
  const std::string_view year_text = name.substr(name.size() - 4);
  std::string_view number_text = name.substr(0, name.size() - 5);
  // For a text of blanks find_first_not_of returns npos; min limits that to the size, and
  // AllDigits then refuses the empty rest.
  number_text.remove_prefix(std::min(number_text.find_first_not_of(' '), number_text.size()));
  ClimateFileKey key{};
  // The digit checks run first, so a sign or an inner blank is refused whatever ParseInteger would
  // accept.
  if (!AllDigits(year_text) || !AllDigits(number_text) ||
      !text_format::ParseInteger(year_text, key.year) ||
      !text_format::ParseInteger(number_text, key.station_number)) {
    return std::nullopt;
  }
  return key;
}

}  // namespace area_tarnvale
