#include "quantity.h"

#include <algorithm>
#include <array>
#include <span>

#include "EF_ParseUtilities.h"

namespace met_grid {
namespace {

// The quantities told by their unit, with the names the r2c and the NetCDF give them.
struct KnownQuantity {
  std::span<const std::string_view> units;  // lower-cased
  const char* attribute;
  const char* variable;
  const char* variable_units;
  const char* standard_name;
  const char* long_name;
  const char* cell_methods;  // a step's value: the amount of its interval, or its instant
};

constexpr std::array<std::string_view, 1> kMillimetres = {"mm"};
// Units of temperature in degrees Celsius: the converter writes dC.
constexpr std::array<std::string_view, 5> kCelsius = {"dc", "degc", "c", "deg_c", "celsius"};

constexpr std::array<KnownQuantity, 2> kKnown = {{
    {kMillimetres, "Precipitation", "pr", "mm", "lwe_thickness_of_precipitation_amount",
     "precipitation", "time: sum"},
    {kCelsius, "Temperature", "tas", "degC", "air_temperature", "air temperature", "time: point"},
}};

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// The names of the NetCDF file's own variables, and the dimension of a UTM grid's cell
// corners, which is defined after the values (a variable named as the dimension "bnds",
// defined before them, is kept under its name by the NetCDF library).
constexpr std::array<std::string_view, 12> kFileNames = {"time", "time_bnds", "crs",      "x",
                                                         "y",    "x_bnds",    "y_bnds",   "lat",
                                                         "lon",  "lat_bnds",  "lon_bnds", "nv4"};

// `name` as a NetCDF variable name: letters, digits and underscores, a letter first, and
// none of the file's own names (a series named "time" gives "v_time").
std::string VariableName(std::string_view name) {
  std::string variable;
  for (char c : name) variable += IsNameCharacter(c) ? c : '_';
  if (variable.empty() || !IsLetter(variable[0]) ||
      std::find(kFileNames.begin(), kFileNames.end(), variable) != kFileNames.end()) {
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
  for (const KnownQuantity& known : kKnown) {
    if (std::find(known.units.begin(), known.units.end(), lower) == known.units.end()) continue;
    quantity.attribute = known.attribute;
    quantity.variable = known.variable;
    quantity.variable_units = known.variable_units;
    quantity.standard_name = known.standard_name;
    quantity.long_name = known.long_name;
    quantity.cell_methods = known.cell_methods;
    return quantity;
  }
  const std::string name = tb0_name.empty() ? std::string("values") : std::string(tb0_name);
  quantity.attribute = name;
  quantity.variable = VariableName(name);
  quantity.variable_units = quantity.units;
  quantity.long_name = name;
  return quantity;
}

}  // namespace met_grid
