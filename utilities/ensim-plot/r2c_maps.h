// Drawing the attribute grids of an r2c file where r2c_layout.h places them: one colour
// map per attribute, with its name and units, a colour bar of round values that says
// what the grid is (a frame, a sum or a mean over frames, and the units), the grid's
// corner coordinates, cells without a value in grey, and the stations of --stations.
// Row 1 of a grid lies at its origin, at the bottom of the map, and the rows go north
// from there.
#ifndef TARNVALE_ENSIM_PLOT_R2C_MAPS_H_
#define TARNVALE_ENSIM_PLOT_R2C_MAPS_H_

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "r2c_input.h"
#include "r2c_layout.h"
#include "station_marks.h"

namespace ensim_plot {

// The attributes that `selectors` name (by name, in any case, or number from 1), in
// their order; all when `selectors` is empty. Throws PlotError for a name that is none
// of them.
std::vector<std::size_t> SelectAttributes(const R2cInput& input,
                                          const std::vector<std::string>& selectors);

// Draws the maps as `layout` places them, with the stations it placed on each; the
// subtitle counts `stations` (none when null).
void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout, const Stations* stations);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_MAPS_H_
