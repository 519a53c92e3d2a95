// The provinces and territories by the names the station inventory and people write and
// by the two-letter codes of the archive's download names.
#include <array>
#include <string_view>

#include "station_inventory.h"

namespace station_inventory {
namespace {

struct Province {
  std::string_view name;  // upper case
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

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ProvinceCode(std::string_view province) {
  const std::size_t begin = province.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return std::nullopt;
  province = province.substr(begin, province.find_last_not_of(" \t") - begin + 1);
  for (const Province& p : kProvinces) {
    if (SameUpper(province, p.name) || SameUpper(province, p.code)) {
      return std::string(p.code);
    }
  }
  return std::nullopt;
}

}  // namespace station_inventory
