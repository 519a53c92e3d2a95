/*
 * Builds one line of the station list from a station: name, province code, Station ID, first daily
 * year and a Y or N flag, in fixed columns. A station whose ID does not fit yields no line, which
 * the caller must handle.
 */
#include "station_list_line.h"

#include <string_view>

#include "climate_file_name.h"
#include "printable_text.h"
#include "station_list_layout.h"
#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"

namespace met_sta_list {
namespace {

namespace layout = station_list_layout;

using NameField = text_format::FixedText<layout::kNameWidth>;
using ProvinceField = text_format::FixedText<layout::kProvinceWidth>;

// `name` as PrintableText, cut to at most `width` bytes where a UTF-8 character starts,
// so that the cut never leaves half a character.
std::string PrintableName(std::string_view name, std::size_t width) {
  std::string printable = PrintableText(name);
  if (printable.size() > width) {
    // printable[cut] is the first byte dropped. If it continues a character (10xxxxxx), the cut
    // moves back to that character's first byte: a two-byte letter at width-1 and width is dropped
    // whole.
    std::size_t cut = width;
    while (cut > 0 && (static_cast<unsigned char>(printable[cut]) & 0xC0) == 0x80) --cut;
    printable.resize(cut);
  }
  return printable;
}

}  // namespace

std::optional<std::string> StationListLine(const station_inventory::Station& station) {
  if (station.station_id < 0 || station.station_id > layout::kLargestNumber) {
    return std::nullopt;
  }
  const NameField name(PrintableName(station.name, NameField::kWidth));
  const ProvinceField province(
      station_inventory::ProvinceCode(station.province).value_or(std::string()));
  const bool has_daily_years = station.daily_first_year && station.daily_last_year;

  std::string line(name.view());
  line += province.view();
  line += ' ';
  text_format::AppendInteger(line, station.station_id,
                             area_tarnvale::StationNumberWidth(station.station_id));
  line += "   ";
  if (station.daily_first_year) {
    text_format::AppendInteger(line, *station.daily_first_year, 4);
  } else {
    // Four blanks stand in for the year, so the flag keeps its column.
    line += "    ";
  }
  // Y needs both years; a station with only a first year shows that year and N.
  line += has_daily_years ? " Y" : " N";
  return line;
}

}  // namespace met_sta_list
