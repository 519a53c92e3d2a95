// The axes that place an r2c map on the ground: round ticks along its edges in the grid's
// own coordinates (degrees of longitude and latitude on a LATLONG grid, kilometres of the
// zone on a UTM grid, the easting and the northing in full), and a scale bar of a round
// distance. Labels are fixed-point numbers, never in exponent form.
#ifndef TARNVALE_ENSIM_PLOT_MAP_AXES_H_
#define TARNVALE_ENSIM_PLOT_MAP_AXES_H_

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EF_Module.h"
#include "drawing.h"

namespace ensim_plot {

// What a coordinate of a map's axis is, which says how its labels read.
enum class Coordinate {
  kLongitude,   // degrees: "117.5° W", "0°", "12° E"
  kLatitude,    // degrees: "45° N", "3.5° S"
  kKilometres,  // metres, labelled in km: 5,012,000 m is "5012"
  kNumber,      // a projection ensim-plot does not know: the number as it is
};

// The coordinates of the x and y axes of a grid of `header`: its projection LATLONG, UTM
// or another.
std::pair<Coordinate, Coordinate> CoordinatesOf(const EF_Module::R2CParam& header);

// `value` of `kind` labelled with as many decimals as `step` (1, 2 or 5 times a power of
// ten, of the value's own unit: degrees or metres) needs; rounded to the step, never "-0",
// never in exponent form.
std::string CoordinateLabel(double value, double step, Coordinate kind);

struct Ticks {
  double step = 0.0;           // 0 when there are none
  std::vector<double> values;  // from low to high, each a multiple of step
};

// The round ticks (1, 2 or 5 times a power of ten) from `low` to `high` along `pixels`:
// the finest step whose ticks are `least_apart` pixels plus the widest of their labels
// (`label_width` of CoordinateLabel; 0 for a vertical axis) apart; at least one tick when
// the range is not empty, none when it is not a finite range.
Ticks ChooseTicks(double low, double high, double pixels, Coordinate kind, double least_apart,
                  const std::function<double(const std::string&)>& label_width);

// A scale bar: a round distance (1, 2 or 5 times a power of ten metres), its length on
// the map and its label ("50 km", "500 m").
struct ScaleBar {
  double metres = 0.0;
  double pixels = 0.0;
  std::string label;
};

// The longest round distance that takes at most `most_pixels` at `metres_per_pixel`;
// nothing when that is not a positive finite number.
std::optional<ScaleBar> ChooseScaleBar(double metres_per_pixel, double most_pixels);

// "50 km", "2 km", "500 m", "0.5 m": a round distance in metres, in km from 1 km up.
std::string DistanceText(double metres);

// The metres per pixel along the middle of a map of `header` `map_width` pixels wide:
// in the zone's plane for UTM, along the parallel through the map's middle on the sphere
// of 6371.0 km for LATLONG (the scale bar holds there); nothing for other projections.
std::optional<double> MetresPerPixel(const EF_Module::R2CParam& header, double map_width);

// What the axes of one map show: the ticks of each edge, in the grid's coordinates, and
// the scale bar with the latitude it holds at ("at 48° N"; empty for UTM).
struct MapAxes {
  Coordinate x_kind = Coordinate::kNumber;
  Coordinate y_kind = Coordinate::kNumber;
  double x_low = 0.0;  // the grid's edges: west, east, south, north
  double x_high = 1.0;
  double y_low = 0.0;
  double y_high = 1.0;
  Ticks x;
  Ticks y;
  std::optional<ScaleBar> scale_bar;
  std::string scale_note;
};

// The axes of a map of `header` drawn over `area`; labels measured on `cr`.
MapAxes ChooseMapAxes(cairo_t* cr, const EF_Module::R2CParam& header, const Rect& area);

// The room left of a map for its y labels: the widest of them and the gap to the frame.
double YLabelRoom(cairo_t* cr, const MapAxes& axes);

// The room left of a map that any map of `header` up to `height` high needs for its y
// labels (the finest ticks are the widest).
double YLabelRoom(cairo_t* cr, const EF_Module::R2CParam& header, double height);

// Draws the ticks outside the frame of `area`, the x labels below it (kept within the
// map's width) and the y labels left of it, and the scale bar with its label starting at
// (`area.left`, `scale_top`).
void DrawMapAxes(cairo_t* cr, const Rect& area, const MapAxes& axes, double scale_top);

// The text style of the labels, and where they go below the map: the x labels' baseline
// and the top of the scale bar, below the map's bottom.
extern const TextStyle kCoordinateText;
inline constexpr double kXLabelBaseline = 17.0;
inline constexpr double kScaleBarTop = 26.0;

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_MAP_AXES_H_
