#include "quantity.h"

#include <algorithm>
#include <array>

#include "EF_ParseUtilities.h"

namespace met_grid {
namespace {

// Units of temperature in degrees Celsius, lower-cased: the converter writes dC.
constexpr std::array<std::string_view, 5> kCelsius = {"dc", "degc", "c", "deg_c", "celsius"};

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `name` as a NetCDF variable name: letters, digits and underscores, a letter first.
std::string VariableName(std::string_view name) {
  std::string variable;
  for (char c : name) variable += IsNameCharacter(c) ? c : '_';
  if (variable.empty() ||
      !((variable[0] >= 'a' && variable[0] <= 'z') || (variable[0] >= 'A' && variable[0] <= 'Z'))) {
    variable = "v_" + variable;
  }
  return variable;
}

}  // namespace

Quantity QuantityOf(std::string_view units, std::string_view tb0_name) {
  std::string lower(units);
  EF_ParseUtilities::ToLowerCase(lower);
  Quantity quantity;
  quantity.units = units.empty() ? std::string("unknown") : std::string(units);
  if (lower == "mm") {
    quantity.kind = Quantity::Kind::kPrecipitation;
    quantity.attribute = "Precipitation";
    quantity.variable = "pr";
    quantity.variable_units = "mm";
    quantity.standard_name = "lwe_thickness_of_precipitation_amount";
    quantity.long_name = "precipitation";
  } else if (std::find(kCelsius.begin(), kCelsius.end(), lower) != kCelsius.end()) {
    quantity.kind = Quantity::Kind::kTemperature;
    quantity.attribute = "Temperature";
    quantity.variable = "tas";
    quantity.variable_units = "degC";
    quantity.standard_name = "air_temperature";
    quantity.long_name = "air temperature";
  } else {
    const std::string name = tb0_name.empty() ? std::string("values") : std::string(tb0_name);
    quantity.attribute = name;
    quantity.variable = VariableName(name);
    quantity.variable_units = quantity.units;
    quantity.long_name = name;
  }
  return quantity;
}

}  // namespace met_grid
