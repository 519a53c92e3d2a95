// Drawing the attribute grids of an r2c file: one colour map per attribute, with its name
// and units, a colour bar of round values that says what the grid is (a frame, a sum or
// a mean over frames, and the units), the grid's corner coordinates, cells without a
// value in grey, and the stations of --stations. Row 1 of a grid lies at its origin, at
// the bottom of the map, and the rows go north from there.
#ifndef TARNVALE_ENSIM_PLOT_R2C_MAPS_H_
#define TARNVALE_ENSIM_PLOT_R2C_MAPS_H_

#include <cairo.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "axes.h"
#include "drawing.h"
#include "r2c_input.h"
#include "station_marks.h"

namespace ensim_plot {

struct R2cLayout {
  struct Map {
    std::size_t attribute = 0;  // index into attList
    Rect area;                  // the grid
    Rect colour_bar;
    ValueAxis scale;         // the values from the bottom to the top of the colour bar
    bool any_value = false;  // whether some cell has a value
  };
  std::vector<Map> maps;
};

// The attributes that `selectors` name (by name, in any case, or number from 1), in
// their order; all when `selectors` is empty. Throws PlotError for a name that is none
// of them.
std::vector<std::size_t> SelectAttributes(const R2cInput& input,
                                          const std::vector<std::string>& selectors);

// The picture size when --width and --height are not given: `maps` maps in a grid.
std::pair<int, int> DefaultR2cSize(std::size_t maps);

// Lays out the maps of `attributes` on a picture of `width` x `height`, each keeping the
// shape of the grid (xCount x xDelta by yCount x yDelta).
R2cLayout LayOutR2c(const R2cInput& input, const std::vector<std::size_t>& attributes, int width,
                    int height);

// The caption of the colour bar of `attribute`: what the grid is and its units, e.g.
// "sum of 366 frames, mm", "frame 12, 2016/01/12 00:00, mm", "m".
std::string ColourBarCaption(const R2cInput& input, std::size_t attribute);

// Draws the maps as `layout` places them, with `stations` marked on each (none when
// null).
void DrawR2c(cairo_t* cr, const R2cInput& input, const R2cLayout& layout, const Stations* stations);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_MAPS_H_
