#include "map_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <tuple>

namespace ensim_plot {

const TextStyle kCoordinateText{11.0, false, kMutedInk, Align::kLeft};

namespace {

constexpr double kTickLength = 4.0;
constexpr double kLabelGap = 3.0;  // between a tick's end and its label
// The sphere of the LATLONG grids' distances, as met-grid measures them.
constexpr double kEarthRadiusMetres = 6371000.0;
// Ticks of a vertical axis keep labels apart by more than three lines of them (by two on
// a map that would have fewer than three ticks); those of a horizontal one a gap beside
// their labels.
constexpr double kVerticalApart = 40.0;
constexpr double kLeastVerticalApart = 26.0;
constexpr double kHorizontalGap = 28.0;
// The scale bar takes at most this share of the map's width, and this much.
constexpr double kScaleShare = 0.3;
constexpr double kLongestScale = 160.0;

// The decimals of a label of `step` (1, 2 or 5 times a power of ten).
int Decimals(double step) {
  if (!(step > 0.0) || !std::isfinite(step)) return 0;
  return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 12);
}

std::string Fixed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// `value` rounded to a multiple of `step`, without "-0".
double OnStep(double value, double step) {
  const double rounded = step > 0.0 ? std::round(value / step) * step : value;
  return std::abs(rounded) < std::abs(step) * 1e-6 ? 0.0 : rounded;
}

// The round steps, finest first, from one below `least` on.
std::vector<double> RoundSteps(double least, double most) {
  std::vector<double> steps;
  if (!(least > 0.0) || !std::isfinite(least) || !std::isfinite(most)) return steps;
  double power = std::pow(10.0, std::floor(std::log10(least)));
  for (int decade = 0; decade < 40 && steps.size() < 120; ++decade, power *= 10.0) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      const double step = factor * power;
      if (step >= least * (1.0 - 1e-9)) steps.push_back(step);
      if (step > most) return steps;
    }
  }
  return steps;
}

std::vector<double> Multiples(double low, double high, double step) {
  std::vector<double> values;
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  for (double n = first; n <= last && values.size() < 1000; ++n) values.push_back(n * step);
  return values;
}

}  // namespace

std::pair<Coordinate, Coordinate> CoordinatesOf(const EF_Module::R2CParam& header) {
  if (EF_Module::IsLatLong(header.coordSys.projection)) {
    return {Coordinate::kLongitude, Coordinate::kLatitude};
  }
  std::string projection(header.coordSys.projection.trimmed());
  std::transform(projection.begin(), projection.end(), projection.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (projection == "utm") return {Coordinate::kKilometres, Coordinate::kKilometres};
  return {Coordinate::kNumber, Coordinate::kNumber};
}

std::string CoordinateLabel(double value, double step, Coordinate kind) {
  value = OnStep(value, step);
  switch (kind) {
    case Coordinate::kLongitude:
    case Coordinate::kLatitude: {
      const std::string degrees = Fixed(std::abs(value), Decimals(step)) + "°";
      if (value == 0.0) return degrees;
      const bool east_or_north = value > 0.0;
      if (kind == Coordinate::kLongitude) return degrees + (east_or_north ? " E" : " W");
      return degrees + (east_or_north ? " N" : " S");
    }
    case Coordinate::kKilometres:
      return Fixed(OnStep(value / 1000.0, step / 1000.0), Decimals(step / 1000.0));
    case Coordinate::kNumber:
      break;
  }
  return Fixed(value, Decimals(step));
}

Ticks ChooseTicks(double low, double high, double pixels, Coordinate kind, double least_apart,
                  const std::function<double(const std::string&)>& label_width) {
  Ticks ticks;
  const double span = high - low;
  if (!(span > 0.0) || !std::isfinite(span) || !(pixels > 0.0)) return ticks;
  // From the step that would put a tick on every pixel to the span itself, the largest
  // round step that still has a multiple within any range of its length.
  const std::vector<double> steps = RoundSteps(span / pixels, span);
  for (const double step : steps) {
    if (step > span && !ticks.values.empty()) break;
    std::vector<double> values = Multiples(low, high, step);
    if (values.empty()) continue;
    double widest = 0.0;
    if (label_width) {
      for (const double value : values) {
        widest = std::max(widest, label_width(CoordinateLabel(value, step, kind)));
      }
    }
    ticks = {step, std::move(values)};
    if (step / span * pixels >= least_apart + widest) break;
  }
  return ticks;
}

std::string DistanceText(double metres) {
  if (metres >= 1000.0) return Fixed(metres / 1000.0, Decimals(metres / 1000.0)) + " km";
  return Fixed(metres, Decimals(metres)) + " m";
}

std::optional<ScaleBar> ChooseScaleBar(double metres_per_pixel, double most_pixels) {
  if (!(metres_per_pixel > 0.0) || !std::isfinite(metres_per_pixel) || !(most_pixels >= 1.0)) {
    return std::nullopt;
  }
  const double most = metres_per_pixel * most_pixels;
  std::optional<ScaleBar> bar;
  for (const double metres : RoundSteps(most / 1000.0, most)) {
    if (metres > most * (1.0 + 1e-9)) break;
    bar = ScaleBar{metres, metres / metres_per_pixel, DistanceText(metres)};
  }
  return bar;
}

std::optional<double> MetresPerPixel(const EF_Module::R2CParam& header, double map_width) {
  const double width = header.xCount * static_cast<double>(header.xDelta);
  if (!(map_width > 0.0) || !(width > 0.0)) return std::nullopt;
  const auto [x_kind, y_kind] = CoordinatesOf(header);
  if (x_kind == Coordinate::kKilometres) return width / map_width;
  if (x_kind != Coordinate::kLongitude) return std::nullopt;
  const double middle = header.yOrigin + header.yCount * static_cast<double>(header.yDelta) / 2.0;
  const double metres_per_degree =
      kEarthRadiusMetres * std::numbers::pi / 180.0 * std::cos(middle * std::numbers::pi / 180.0);
  const double metres = width * metres_per_degree / map_width;
  return metres > 0.0 && std::isfinite(metres) ? std::optional(metres) : std::nullopt;
}

MapAxes ChooseMapAxes(cairo_t* cr, const EF_Module::R2CParam& header, const Rect& area) {
  MapAxes axes;
  std::tie(axes.x_kind, axes.y_kind) = CoordinatesOf(header);
  axes.x_low = header.xOrigin;
  axes.y_low = header.yOrigin;
  axes.x_high = axes.x_low + header.xCount * static_cast<double>(header.xDelta);
  axes.y_high = axes.y_low + header.yCount * static_cast<double>(header.yDelta);
  const auto width = [cr](const std::string& label) {
    return TextWidth(cr, label, kCoordinateText);
  };
  axes.x = ChooseTicks(axes.x_low, axes.x_high, area.width, axes.x_kind, kHorizontalGap, width);
  axes.y = ChooseTicks(axes.y_low, axes.y_high, area.height, axes.y_kind, kVerticalApart, nullptr);
  if (axes.y.values.size() < 3) {
    axes.y = ChooseTicks(axes.y_low, axes.y_high, area.height, axes.y_kind, kLeastVerticalApart,
                         nullptr);
  }
  if (const std::optional<double> metres = MetresPerPixel(header, area.width)) {
    axes.scale_bar = ChooseScaleBar(*metres, std::min(area.width * kScaleShare, kLongestScale));
    if (axes.x_kind == Coordinate::kLongitude) {
      const double middle = (axes.y_low + axes.y_high) / 2.0;
      axes.scale_note = "at " + CoordinateLabel(middle, 1.0, Coordinate::kLatitude);
    }
  }
  return axes;
}

double YLabelRoom(cairo_t* cr, const MapAxes& axes) {
  double widest = 0.0;
  for (const double value : axes.y.values) {
    const std::string label = CoordinateLabel(value, axes.y.step, axes.y_kind);
    widest = std::max(widest, TextWidth(cr, label, kCoordinateText));
  }
  return kTickLength + kLabelGap + widest;
}

double YLabelRoom(cairo_t* cr, const EF_Module::R2CParam& header, double height) {
  const Rect area{0.0, 0.0, 1.0, std::max(height, 1.0)};
  return YLabelRoom(cr, ChooseMapAxes(cr, header, area));
}

namespace {

void DrawScaleBar(cairo_t* cr, double left, double top, const ScaleBar& bar,
                  const std::string& note) {
  constexpr double kRise = 5.0;
  const double bottom = top + kRise;
  StrokeLine(cr, left, bottom, left + bar.pixels, bottom, kInk, 1.5);
  for (const double x : {left, left + bar.pixels / 2.0, left + bar.pixels}) {
    const double rise = x == left + bar.pixels / 2.0 ? kRise / 2.0 : kRise;
    StrokeLine(cr, x, bottom - rise, x, bottom + 0.75, kInk, 1.0);
  }
  const std::string label = note.empty() ? bar.label : bar.label + " " + note;
  DrawText(cr, label, left + bar.pixels + 6.0, bottom + 1.0, kCoordinateText);
}

}  // namespace

void DrawMapAxes(cairo_t* cr, const Rect& area, const MapAxes& axes, double scale_top) {
  // Along the bottom: each label centred below its tick, the last kept within the map's
  // width (the colour bar's "no data" stands beyond it), none over the one before.
  double taken = -HUGE_VAL;
  TextStyle label_style = kCoordinateText;
  label_style.align = Align::kLeft;
  for (const double value : axes.x.values) {
    const double x = area.left + (value - axes.x_low) / (axes.x_high - axes.x_low) * area.width;
    StrokeLine(cr, x, area.bottom(), x, area.bottom() + kTickLength, kFrame, 1.0);
    const std::string label = CoordinateLabel(value, axes.x.step, axes.x_kind);
    const double width = TextWidth(cr, label, label_style);
    const double left = std::min(x - width / 2.0, area.right() - width);
    if (left < taken + 4.0) continue;
    DrawText(cr, label, left, area.bottom() + kXLabelBaseline, label_style);
    taken = left + width;
  }
  // Along the left edge: each label left of its tick's end, centred on it, none over the
  // one below (on a map lower than two lines of them).
  label_style.align = Align::kRight;
  constexpr double kLineHeight = 12.0;
  double below = HUGE_VAL;
  for (const double value : axes.y.values) {
    const double y =
        area.bottom() - (value - axes.y_low) / (axes.y_high - axes.y_low) * area.height;
    StrokeLine(cr, area.left - kTickLength, y, area.left, y, kFrame, 1.0);
    if (y > below - kLineHeight) continue;
    DrawText(cr, CoordinateLabel(value, axes.y.step, axes.y_kind),
             area.left - kTickLength - kLabelGap, y + 4.0, label_style);
    below = y;
  }
  if (axes.scale_bar) {
    DrawScaleBar(cr, area.left, area.bottom() + scale_top, *axes.scale_bar, axes.scale_note);
  }
}

}  // namespace ensim_plot
