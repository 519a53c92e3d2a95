// Where the parts of an r2c picture go: the maps of the attributes drawn, arranged in
// rows, each keeping the shape of the grid on the ground, with its axes in the grid's
// coordinates and its scale bar (map_axes.h), its colour bar as tall as the map (its round
// values far enough apart for their labels, its caption along it or, where the bar is
// shorter, across above it) and the stations placed on it; and the picture's size when
// none is given, which follows the shape of the grid: a wide grid gives a wide, low
// picture, a tall one a narrow, high one.
#ifndef TARNVALE_ENSIM_PLOT_R2C_LAYOUT_H_
#define TARNVALE_ENSIM_PLOT_R2C_LAYOUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "axes.h"
#include "colour_scale.h"
#include "drawing.h"
#include "map_axes.h"
#include "r2c_input.h"
#include "station_marks.h"

namespace ensim_plot {

// The margin round the picture; the title and the subtitles stand in the band of
// kR2cTitleHeight above the maps.
inline constexpr double kR2cMargin = 20.0;
inline constexpr double kR2cTitleHeight = 80.0;

struct R2cLayout {
  struct Map {
    std::size_t attribute = 0;  // index into attList
    Rect area;                  // the grid
    MapAxes axes;               // its ticks and scale bar
    // The colour bar: from the map's top as tall as the map (at least kShortestColourBar,
    // which a map lower than it overhangs).
    Rect colour_bar;
    CaptionPlace caption_place = CaptionPlace::kAlong;
    ValueAxis scale;         // the values from the bottom to the top of the colour bar
    bool any_value = false;  // whether some cell has a value
    std::string caption;     // the colour bar's (ColourBarCaption)
    std::vector<PlacedStation> stations;
  };
  std::vector<Map> maps;
  double width = 0.0;  // of the picture
};

// Below a map: its x labels and scale bar (map_axes.h), then the baseline of its note.
inline constexpr double kMapNoteBaseline = 50.0;

// The units of `attribute` as the maps show them: none for "Unknown", "°C" for the
// converter's "dC" (ShownUnits).
std::string AttributeUnits(const EF_Module::Attribute& attribute);

// The caption of the colour bar of `attribute`: what the grid is and its units, e.g.
// "sum of 366 frames, mm", "frame 12, 2016/01/12 00:00, mm", "m".
std::string ColourBarCaption(const R2cInput& input, std::size_t attribute);

// The size of the picture of the maps of `attributes`: `width` and `height` when both
// are given; when neither is, each map covers about as much of the picture as a
// 400 x 400 square, in the shape of the grid, at most 1050 wide (so that one map and its
// colour bar fill 1200) and 800 high; when one is given, the maps fill it. The other
// sides take what the maps, their y labels, colour bars and texts need, a width at least
// 560 (the title's room), both within kMinSide to kMaxSide.
std::pair<int, int> R2cPictureSize(const R2cInput& input,
                                   const std::vector<std::size_t>& attributes,
                                   std::optional<int> width, std::optional<int> height);

// Lays out the maps of `attributes` on a picture of `width` x `height`, each keeping the
// shape of the grid (xCount x xDelta by yCount x yDelta), with `stations` placed on each
// (none when null).
R2cLayout LayOutR2c(const R2cInput& input, const std::vector<std::size_t>& attributes, int width,
                    int height, const Stations* stations = nullptr);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_LAYOUT_H_
