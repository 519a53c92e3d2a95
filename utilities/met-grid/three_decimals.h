// The values of met-grid's r2c frames, of its cross-validation table and of its NetCDF:
// the EnSim library's three-decimal formatter, the one its r2c frame writer uses, so that
// each output says what the r2c frames say.
#ifndef TARNVALE_MET_GRID_THREE_DECIMALS_H_
#define TARNVALE_MET_GRID_THREE_DECIMALS_H_

#include "EF_Module/three_decimals.h"

namespace met_grid {

using EF_Module::AppendThreeDecimals;
using EF_Module::kMaxThreeDecimalsChars;
using EF_Module::ThreeDecimalsValue;
using EF_Module::ThreeDecimalsValues;

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_THREE_DECIMALS_H_
