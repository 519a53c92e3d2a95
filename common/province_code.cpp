// The provinces and territories by the names the station inventory and people write and
// by the two-letter codes of the archive's download names.
#include <array>
#include <string_view>

#include "inventory_text.h"
#include "station_inventory.h"

namespace station_inventory {
namespace {

struct Province {
  std::string_view name;
  std::string_view code;
};

// The inventory writes the names of the first thirteen entries; the rest are the other
// English names in common use.
constexpr std::array<Province, 18> kProvinces = {{
    {"ALBERTA", "AB"},
    {"BRITISH COLUMBIA", "BC"},
    {"MANITOBA", "MB"},
    {"NEW BRUNSWICK", "NB"},
    {"NEWFOUNDLAND", "NL"},
    {"NOVA SCOTIA", "NS"},
    {"NORTHWEST TERRITORIES", "NT"},
    {"NUNAVUT", "NU"},
    {"ONTARIO", "ON"},
    {"PRINCE EDWARD ISLAND", "PE"},
    {"QUEBEC", "QC"},
    {"SASKATCHEWAN", "SK"},
    {"YUKON TERRITORY", "YT"},
    {"NEWFOUNDLAND AND LABRADOR", "NL"},
    {"NEWFOUNDLAND & LABRADOR", "NL"},
    {"YUKON", "YT"},
    {"NORTH WEST TERRITORIES", "NT"},
    {"P.E.I.", "PE"},
}};

}  // namespace

std::optional<std::string> ProvinceCode(std::string_view province) {
  province = TrimBlanks(province);
  for (const Province& p : kProvinces) {
    if (EqualInAnyCase(province, p.name) || EqualInAnyCase(province, p.code)) {
      return std::string(p.code);
    }
  }
  return std::nullopt;
}

}  // namespace station_inventory
