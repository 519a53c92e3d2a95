// The layout of ensim-plot's r2c pictures on grids of every shape: the picture's size
// follows the grid's (a wide grid a wide, low picture, a tall one a high, narrow one),
// each map keeps the grid's shape and stays with its colour bar within the picture, the
// round values of a colour bar lie far enough apart for their labels, and the names of
// the stations stay on their map and cover no other station's dot or name (smaller, off
// their dot, or left out where they must). Checked on the layout the program draws from,
// and on pictures that the program drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "colour_scale.h"
#include "drawing.h"
#include "drawing_caches.h"
#include "ensim_plot_run.h"
#include "map_axes.h"
#include "options.h"
#include "png_picture.h"
#include "program_run.h"
#include "r2c_input.h"
#include "r2c_layout.h"
#include "r2c_maps.h"
#include "station_marks.h"
#include "test_data.h"

namespace ensim_plot {
namespace {

using ensim_plot_run::EnsimPlot;
using png_picture::Picture;
using program_run::ProgramRun;
using program_run::ScratchDir;

// A LATLONG grid of `columns` x `rows` cells of `delta` degrees from (`west`, 43), one
// attribute in mm whose values rise to the east and north.
std::string Grid(int columns, int rows, double delta, int west = -118) {
  std::string text =
      ":FileType r2c ASCII\n:Projection LATLONG\n:AttributeName 1 rain\n"
      ":AttributeUnits mm\n:xOrigin " +
      std::to_string(west) + "\n:yOrigin 43\n:xCount " + std::to_string(columns) + "\n:yCount " +
      std::to_string(rows) + "\n:xDelta " + std::to_string(delta) + "\n:yDelta " +
      std::to_string(delta) + "\n:EndHeader\n";
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      text += std::to_string(column + row) + (column + 1 < columns ? " " : "\n");
    }
  }
  return text;
}

// Stations at the edges and corners of the grids below: on the east edge (the label
// right of its dot would leave the map), at the north edge and in the north-east and
// south-west corners of the wide grid, and in the tall grid's corners and middle (in
// the wide grid too).
constexpr std::string_view kStations =
    ":FileType tb0 ASCII EnSim 1.0\n"
    ":Projection LATLONG\n"
    ":ColumnMetaData\n"
    ":ColumnName ST._BRIDE NORTH_EDGE NORTH_EAST SOUTH_WEST TALL_NE TALL_MIDDLE_STATION "
    "TALL_SW\n"
    ":ColumnLocationX -50.3 -90.0 -50.2 -117.9 -59.05 -59.5 -59.95\n"
    ":ColumnLocationY 47.0 52.9 52.9 43.1 48.95 46.0 43.05\n"
    ":EndColumnMetaData\n"
    ":EndHeader\n";

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.right() <= outer.right() && inner.top >= outer.top &&
         inner.bottom() <= outer.bottom();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// Every name shown stays on its map (or is longer than the map) and covers no other
// station's dot and no other name.
void ExpectNamesClear(const R2cLayout::Map& map) {
  const Rect& area = map.area;
  for (std::size_t i = 0; i < map.stations.size(); ++i) {
    const PlacedStation& station = map.stations[i];
    if (station.side == NameSide::kNone) continue;
    const Rect& label = station.label;
    EXPECT_TRUE(Inside(label, area) || label.width > area.width || label.height > area.height)
        << station.name;
    for (std::size_t j = 0; j < map.stations.size(); ++j) {
      const PlacedStation& other = map.stations[j];
      if (j == i) continue;
      EXPECT_FALSE(Overlap(label, DotBox(other.x, other.y))) << station.name << " " << other.name;
      if (other.side != NameSide::kNone) {
        EXPECT_FALSE(Overlap(label, other.label)) << station.name << " " << other.name;
      }
    }
  }
}

TEST(EnsimPlotLayout, PictureMapsColourBarsAndNamesOnGridsOfEveryShape) {
  const ScratchDir dir;
  const std::string wide = dir.Write("wide.r2c", Grid(136, 20, 0.5)).string();
  const std::string strip = dir.Write("strip.r2c", Grid(200, 2, 0.5)).string();
  const std::string tall = dir.Write("tall.r2c", Grid(10, 60, 0.1, -60)).string();
  const std::string square = dir.Write("square.r2c", Grid(30, 30, 0.5)).string();
  const std::string single = dir.Write("single.r2c", Grid(1, 1, 0.5)).string();
  const std::string two = test_data::Path("two_attributes.r2c");
  const Stations stations = ReadStations(dir.Write("stations.tb0", kStations).string());
  const struct {
    const char* what;
    std::string file;
    std::optional<int> width;  // --width, --height
    std::optional<int> height;
    int picture_width;
    int picture_height;
    bool roomy;  // room for every name apart and every caption along its bar
  } cases[] = {
      // 1043 x 153 map (the area of 400 x 400), its bar 153 long; its y labels left of it.
      {"wide", wide, std::nullopt, std::nullopt, 1233, 338, true},
      // 1050 x 10.5 map (at most 1050 wide); the bar the shortest, 48, overhanging it.
      {"strip", strip, std::nullopt, std::nullopt, 1239, 200, true},
      // 133 x 800 map (at most 800 high); the picture as wide as the title needs.
      {"tall", tall, std::nullopt, std::nullopt, 560, 984, true},
      {"square", square, std::nullopt, std::nullopt, 589, 584, true},
      {"single cell", single, std::nullopt, std::nullopt, 607, 584, true},
      // Two maps side by side.
      {"two attributes", two, std::nullopt, std::nullopt, 1332, 511, true},
      // One side given: the maps fill it, the other side follows.
      {"--width", wide, 2000, std::nullopt, 2000, 451, true},
      {"--height", tall, std::nullopt, 500, 560, 500, true},
      // Both given, smaller than the maps need: the shortest bar, 48, with three values.
      {"--width --height", wide, 300, 200, 300, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const R2cInput input = ReadR2cInput(c.file);
    const std::vector<std::size_t> attributes = SelectAttributes(input, {});
    const auto [width, height] = R2cPictureSize(input, attributes, c.width, c.height);
    EXPECT_EQ(width, c.picture_width);
    EXPECT_EQ(height, c.picture_height);
    const bool latlong = EF_Module::IsLatLong(input.header.coordSys.projection);
    const R2cLayout layout =
        LayOutR2c(input, attributes, width, height, latlong ? &stations : nullptr);
    ASSERT_EQ(layout.maps.size(), attributes.size());

    const Rect picture{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const EF_Module::R2CParam& grid = input.header;
    const double ground = grid.xCount * static_cast<double>(grid.xDelta) /
                          (grid.yCount * static_cast<double>(grid.yDelta));
    MeasuringContext measure;
    std::vector<Rect> taken;  // each map with its colour bar's room
    for (const R2cLayout::Map& map : layout.maps) {
      const Rect& area = map.area;
      const Rect& bar = map.colour_bar;
      EXPECT_NEAR(area.width / area.height, ground, ground * 1e-9);
      EXPECT_TRUE(Inside(area, picture));
      EXPECT_GT(bar.left, area.right());
      EXPECT_TRUE(Inside({bar.left, bar.top, kColourBarRoom, bar.height + kNoDataRoom}, picture));
      // The colour bar spans the map from its top to its bottom (the shortest bar that keeps
      // three values apart beside a lower map).
      EXPECT_EQ(bar.top, area.top);
      EXPECT_EQ(bar.height, std::max(area.height, kShortestColourBar));
      // Its caption along it, or across above it where it is shorter: within the picture,
      // clear of the map.
      const Rect caption =
          CaptionBox(measure.get(), bar, map.scale, map.caption, map.caption_place);
      EXPECT_TRUE(Inside(caption, picture));
      EXPECT_FALSE(Overlap(caption, area));
      if (c.roomy) {
        EXPECT_EQ(map.caption_place, CaptionPlace::kAlong);
      }

      // Ticks along both edges, within them, their labels in fixed point; the y labels
      // left of the map within the picture, the x labels, scale bar and note below it.
      const MapAxes& axes = map.axes;
      EXPECT_FALSE(axes.x.values.empty());
      EXPECT_FALSE(axes.y.values.empty());
      for (const auto& [ticks, kind, low, high] :
           {std::tuple{axes.x, axes.x_kind, axes.x_low, axes.x_high},
            std::tuple{axes.y, axes.y_kind, axes.y_low, axes.y_high}}) {
        for (const double value : ticks.values) {
          EXPECT_GE(value, low - 1e-9);
          EXPECT_LE(value, high + 1e-9);
          const std::string label = CoordinateLabel(value, ticks.step, kind);
          EXPECT_EQ(label.find_first_of("eE"), std::string::npos) << label;
        }
      }
      const double labels = YLabelRoom(measure.get(), axes);
      EXPECT_GE(area.left - labels, 0.0);
      EXPECT_LE(area.bottom() + kMapNoteBaseline, picture.bottom());
      const Rect room{area.left - labels, area.top, bar.left + kColourBarRoom - area.left + labels,
                      std::max(area.height + kMapNoteBaseline, bar.height + kNoDataRoom)};
      for (const Rect& other : taken) EXPECT_FALSE(Overlap(room, other));
      taken.push_back(room);

      // The labels of the colour bar's values, from its bottom up.
      const std::vector<double> ticks = map.scale.Ticks();
      ASSERT_GE(ticks.size(), 3u);
      const double pixels = bar.height / (map.scale.high - map.scale.low);
      for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE((ticks[i] - ticks[i - 1]) * pixels, kTickSpacing - 1e-9) << ticks[i];
      }
      if (c.roomy) {
        EXPECT_LE(CaptionLength(measure.get(), map.caption), bar.height);
      }

      ExpectNamesClear(map);
    }
  }
}

TEST(EnsimPlotLayout, ANameAtTheEastEdgeStandsLeftOfItsDotClearOfTheColourBar) {
  const ScratchDir dir;
  const std::string wide = dir.Write("wide.r2c", Grid(136, 20, 0.5)).string();
  const std::string stations_file = dir.Write("stations.tb0", kStations).string();
  const std::string png = (dir.path() / "wide.png").string();
  const ProgramRun run = EnsimPlot({wide, "--stations", stations_file, "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());

  const R2cInput input = ReadR2cInput(wide);
  const Stations stations = ReadStations(stations_file);
  const auto [width, height] = R2cPictureSize(input, {0}, std::nullopt, std::nullopt);
  EXPECT_EQ(picture.width(), width);
  EXPECT_EQ(picture.height(), height);
  const R2cLayout::Map map = LayOutR2c(input, {0}, width, height, &stations).maps[0];
  ASSERT_EQ(map.stations.size(), 7u);
  const PlacedStation& east = map.stations[0];
  ASSERT_EQ(east.name, "ST._BRIDE");
  EXPECT_LT(east.label.right(), east.x);
  EXPECT_TRUE(picture.Has(east.x, east.y, kInk, 40.0));

  // The colour bar beside the name shows its colours, nothing over them (a name's ink
  // or white outline would be far from them; the bar's steps blend a little at their
  // edges).
  const Rect& bar = map.colour_bar;
  for (double y = east.label.top; y <= east.label.bottom(); y += 2.0) {
    EXPECT_TRUE(picture.Has(bar.left + bar.width / 2.0, y,
                            ScaleColour((bar.bottom() - y) / bar.height), 20.0))
        << y;
  }
}

// Six cities on a one-degree grid of southern Canada at the default size, and a crowd of
// stations a few pixels apart farther north.
TEST(EnsimPlotLayout, NamesStandWhereTheyCoverNoStationOrAreLeftOutAndCounted) {
  const ScratchDir dir;
  const std::string canada = dir.Write("canada.r2c", Grid(90, 40, 1.0, -141)).string();
  std::string names = "VANCOUVER CALGARY WINNIPEG TORONTO OTTAWA MONTREAL";
  std::string xs = "-123.1 -114.1 -97.1 -79.4 -75.7 -73.6";
  std::string ys = "49.3 51.0 49.9 43.7 45.4 45.5";
  // The crowd: a 3 x 3 lattice of stations 1.5 degrees apart.
  for (int n = 0; n < 9; ++n) {
    names += " CROWD_" + std::to_string(n + 1);
    xs += " " + std::to_string(-110.0 + 1.5 * (n % 3));
    ys += " " + std::to_string(70.0 + 1.5 * (n / 3));
  }
  const std::string stations_file =
      dir.Write("stations.tb0",
                ":FileType tb0 ASCII EnSim 1.0\n:Projection LATLONG\n"
                ":ColumnMetaData\n:ColumnName " +
                    names + "\n:ColumnLocationX " + xs + "\n:ColumnLocationY " + ys +
                    "\n:EndColumnMetaData\n:EndHeader\n")
          .string();
  const std::string png = (dir.path() / "canada.png").string();
  const ProgramRun run = EnsimPlot({canada, "--stations", stations_file, "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());

  const R2cInput input = ReadR2cInput(canada);
  const Stations stations = ReadStations(stations_file);
  const auto [width, height] = R2cPictureSize(input, {0}, std::nullopt, std::nullopt);
  ASSERT_EQ(picture.width(), width);
  ASSERT_EQ(picture.height(), height);
  const R2cLayout::Map map = LayOutR2c(input, {0}, width, height, &stations).maps[0];
  ASSERT_EQ(map.stations.size(), 15u);
  ExpectNamesClear(map);
  std::map<std::string, const PlacedStation*> by_name;
  for (const PlacedStation& station : map.stations) {
    by_name[station.name] = &station;
    EXPECT_TRUE(picture.Has(station.x, station.y, kInk, 40.0)) << station.name << "'s dot";
  }
  // Right of its dot, Vancouver's name would cover Calgary's dot, Toronto's Ottawa's and
  // Montreal's, Ottawa's Montreal's: they stand left of their dots.
  const struct {
    const char* name;
    NameSide side;
  } cities[] = {{"VANCOUVER", NameSide::kLeft}, {"CALGARY", NameSide::kRight},
                {"WINNIPEG", NameSide::kRight}, {"TORONTO", NameSide::kLeft},
                {"OTTAWA", NameSide::kLeft},    {"MONTREAL", NameSide::kRight}};
  for (const auto& city : cities) {
    const PlacedStation& station = *by_name.at(city.name);
    EXPECT_EQ(station.side, city.side) << city.name;
    EXPECT_FALSE(station.smaller || station.leader) << city.name;
  }
  // The crowd's dots are 10 pixels apart: the names placed first take the free places
  // beside their dots, the next ones stand off with a leader line, the last two find no
  // place and are counted in the note under the map.
  const struct {
    NameSide side;
    bool leader;
  } crowd[] = {
      {NameSide::kLeft, false}, {NameSide::kRightBelow, false}, {NameSide::kRight, false},
      {NameSide::kLeft, true},  {NameSide::kRight, true},       {NameSide::kLeftBelow, true},
      {NameSide::kAbove, true}, {NameSide::kNone, false},       {NameSide::kNone, false}};
  for (std::size_t n = 0; n < std::size(crowd); ++n) {
    const std::string name = "CROWD_" + std::to_string(n + 1);
    const PlacedStation& station = *by_name.at(name);
    EXPECT_EQ(station.side, crowd[n].side) << name;
    EXPECT_EQ(station.leader, crowd[n].leader) << name;
    EXPECT_FALSE(station.smaller) << name;
  }
  EXPECT_EQ(NamesLeftOut(map.stations), 2u);
}

// A station at (200, 100) of a 400 x 200 map drawn at one pixel a unit, boxed in by
// dots on every side: its name right of it would reach a dot near its end, which a
// smaller name does not reach; with that dot nearer, the name stands off with a leader.
TEST(EnsimPlotLayout, ABoxedInNameIsSmallerOrOffItsDot) {
  EF_Module::R2CParam grid;
  grid.xCount = 400;
  grid.yCount = 200;
  grid.xDelta = 1.0f;
  grid.yDelta = 1.0f;
  const Rect area{0.0, 0.0, 400.0, 200.0};
  MeasuringContext measure;
  const std::string name = "LONG_STATION_NAME";
  // Map units: y up, so that (x, 200 - y) is the pixel.
  const auto mark = [](const std::string& text, double x, double pixel_y) {
    return StationMark{text, x, 200.0 - pixel_y};
  };
  const Rect alone = PlaceStations(measure.get(), grid, area, {mark(name, 200, 100)})[0].label;
  ASSERT_GT(alone.width, 100.0);
  ASSERT_GT(alone.left, 204.25);

  // Left of it and below its left, above and below it.
  const std::vector<StationMark> around = {mark("L", 188, 94), mark("LB", 188, 110),
                                           mark("A", 197, 86), mark("B", 197, 114)};
  const struct {
    double right_dots;  // the dots right of it, 6 pixels above and 10 below it, at this x
    bool smaller;
    bool leader;
  } cases[] = {{alone.right() - 2.0, true, false}, {alone.left + 20.0, false, true}};
  for (const auto& c : cases) {
    std::vector<StationMark> marks = {mark(name, 200, 100), mark("R", c.right_dots, 94),
                                      mark("RB", c.right_dots, 110)};
    marks.insert(marks.end(), around.begin(), around.end());
    R2cLayout::Map map;
    map.area = area;
    map.stations = PlaceStations(measure.get(), grid, area, marks);
    ASSERT_EQ(map.stations.size(), marks.size());
    const PlacedStation& boxed = map.stations[0];
    EXPECT_EQ(boxed.side, NameSide::kRight) << c.right_dots;
    EXPECT_EQ(boxed.smaller, c.smaller) << c.right_dots;
    EXPECT_EQ(boxed.leader, c.leader) << c.right_dots;
    if (c.smaller) {
      EXPECT_LT(boxed.label.width, alone.width);
    }
    if (c.leader) {
      EXPECT_DOUBLE_EQ(boxed.label.left, alone.left + 12.0);
      EXPECT_DOUBLE_EQ(boxed.label.top, alone.top - 12.0);
    }
    ExpectNamesClear(map);
  }
}

}  // namespace
}  // namespace ensim_plot
