// What a grid holds, told by the unit of the tb0's columns: precipitation (mm) or
// temperature (dC, the converter's degrees Celsius), or otherwise what the tb0 names. It
// gives the names the r2c and the NetCDF write.
#ifndef TARNVALE_MET_GRID_QUANTITY_H_
#define TARNVALE_MET_GRID_QUANTITY_H_

#include <string>
#include <string_view>

namespace met_grid {

struct Quantity {
  std::string attribute;       // the r2c's :AttributeName: Precipitation, Temperature, ...
  std::string units;           // the r2c's :AttributeUnits: the tb0's unit
  std::string variable;        // the NetCDF variable: pr, tas, or from the tb0's name
  std::string variable_units;  // its units: mm, degC, or the tb0's unit
  std::string standard_name;   // its CF standard name; empty when there is none to give
  std::string long_name;
  std::string cell_methods;  // its CF cell_methods: "time: sum" for amounts (mm), "time:
                             // point" for temperature; empty for others
};

// The quantity of a tb0 whose columns are in `units` (any case: mm; dC, degC, C) and whose
// :Name is `tb0_name` (for other units: the attribute and, made of letters, digits and
// underscores, the variable; "values" when it is empty). A tb0 without units gives
// "unknown" units.
Quantity QuantityOf(std::string_view units, std::string_view tb0_name);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_QUANTITY_H_
