// The leave-one-out check written for the user: a CSV file with one line per station and
// a line over all of them, and the one-line summary of standard error.
#ifndef TARNVALE_MET_GRID_CROSS_VALIDATION_FILE_H_
#define TARNVALE_MET_GRID_CROSS_VALIDATION_FILE_H_

#include <span>
#include <string>

#include "cross_validation.h"
#include "distance.h"
#include "geometry.h"
#include "station_series.h"

namespace met_grid {

// The CSV of `check` of `series`: the title line
// "column,name,x,y,steps,mean_observed,mean_estimated,bias,mae,rmse", then per station its
// column number (from 1), its name (quoted where it holds a comma or a quote), its place
// in the grid's coordinates (`places`: degrees with 4 decimals for LATLONG, metres with 1
// for UTM), the steps compared, the means of the values and of their estimates, the bias
// (estimated minus observed), the mean absolute and the root mean square errors, with 3
// decimals (empty for a station without any step compared); last the line "all" over
// every pair. Lines end in "\n".
std::string CrossValidationCsv(const StationSeries& series, std::span<const Place> places,
                               Projection projection, const CrossValidation& check);

// Writes `text` to `path` under a temporary name that takes the real name when complete.
// Throws GridError when it cannot be written (the file then keeps what it held).
void WriteCrossValidationFile(const std::string& path, const std::string& text);

// The summary of `check` of `series`, one line without its end:
// "met-grid: rain.tb0: leave-one-out at 5 stations, 98 values: bias 0.120, mean absolute
// error 1.402, root mean square error 2.113 mm", and "; 3 values that no other station
// serves not compared" where there are such; "no value compared" when none was.
std::string CrossValidationSummary(const StationSeries& series, const CrossValidation& check);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_CROSS_VALIDATION_FILE_H_
