#include "climate_file_name.h"

#include "text_format/fixed_field.h"

namespace area_tarnvale {

int StationNumberWidth(std::int32_t station_number) {
  return station_number < 1000 ? 3 : station_number < 10000 ? 4 : 5;
}

std::string ClimateFileName(std::int32_t station_number, std::int32_t year) {
  std::string name = "sta_";
  text_format::AppendInteger(name, station_number, StationNumberWidth(station_number));
  name += '_';
  text_format::AppendInteger(name, year, 4);
  name += ".csv";
  return name;
}

}  // namespace area_tarnvale
