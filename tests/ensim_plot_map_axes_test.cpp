// The axes and titles that place ensim-plot's maps: tick labels in the grid's own
// coordinates (degrees, km of the UTM zone with the northing in full), never in exponent
// form; round ticks and scale bars; the colour bar as tall as the map on the picture the
// program drew; "°C" for the converter's "dC", in a font that has the glyph; titles that
// say the quantity and the years rather than the converter's fixed :Name.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "colour_scale.h"
#include "drawing.h"
#include "drawing_caches.h"
#include "ensim_plot_run.h"
#include "map_axes.h"
#include "png_picture.h"
#include "program_run.h"
#include "r2c_input.h"
#include "r2c_layout.h"
#include "r2c_maps.h"
#include "tb0_chart.h"
#include "tb0_input.h"
#include "titles.h"

namespace ensim_plot {
namespace {

using ensim_plot_run::EnsimPlot;
using png_picture::Picture;
using program_run::ProgramRun;
using program_run::ScratchDir;

TEST(EnsimPlotMapAxes, LabelsInTheGridsOwnCoordinatesNeverInExponentForm) {
  const struct {
    double value;
    double step;
    Coordinate kind;
    const char* label;
  } cases[] = {
      {-117.5, 0.5, Coordinate::kLongitude, "117.5° W"},
      {-115.0, 5.0, Coordinate::kLongitude, "115° W"},
      {0.0, 5.0, Coordinate::kLongitude, "0°"},
      {12.0, 2.0, Coordinate::kLongitude, "12° E"},
      {45.0, 1.0, Coordinate::kLatitude, "45° N"},
      {-3.5, 0.5, Coordinate::kLatitude, "3.5° S"},
      {-1e-13, 0.1, Coordinate::kLatitude, "0.0°"},
      {49.999999999, 0.1, Coordinate::kLatitude, "50.0° N"},
      // UTM in km of the zone: the northing in full.
      {5012000.0, 2000.0, Coordinate::kKilometres, "5012"},
      {5000000.0, 10000.0, Coordinate::kKilometres, "5000"},
      {420000.0, 10000.0, Coordinate::kKilometres, "420"},
      {5012500.0, 500.0, Coordinate::kKilometres, "5012.5"},
      {5012000.0000001, 100.0, Coordinate::kKilometres, "5012.0"},
      {-1e-9, 1000.0, Coordinate::kKilometres, "0"},
      {10000000.0, 1000000.0, Coordinate::kKilometres, "10000"},
      // Another projection: the number as it is.
      {1.5e20, 1e19, Coordinate::kNumber, "150000000000000000000"},
      {0.0001, 0.0001, Coordinate::kNumber, "0.0001"},
      {-1e-9, 0.0001, Coordinate::kNumber, "0.0000"},
      {0.30000000000000004, 0.1, Coordinate::kNumber, "0.3"},
      {2.0, 1.0, Coordinate::kNumber, "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CoordinateLabel(c.value, c.step, c.kind), c.label) << c.value << " " << c.step;
  }
}

TEST(EnsimPlotMapAxes, RoundTicksWithinTheEdgesAndApart) {
  const auto width = [](const std::string& label) {
    return 6.0 * static_cast<double>(label.size());
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    double low, high, pixels;
    Coordinate kind;
    bool horizontal;
    double step;
    std::vector<double> values;
  } cases[] = {
      // The watershed's northings on 365 pixels: every 10 km.
      {"northing",
       5000000.0,
       5050000.0,
       365.0,
       Coordinate::kKilometres,
       false,
       10000.0,
       {5000000.0, 5010000.0, 5020000.0, 5030000.0, 5040000.0, 5050000.0}},
      // Longitudes on 1043 pixels, labels 42 wide: every 5 degrees.
      {"longitude",
       -118.0,
       -50.0,
       1043.0,
       Coordinate::kLongitude,
       true,
       5.0,
       {-115, -110, -105, -100, -95, -90, -85, -80, -75, -70, -65, -60, -55, -50}},
      // A map too small for two ticks apart still has one.
      {"tiny", 43.0, 43.5, 10.0, Coordinate::kLatitude, false, 0.5, {43.0, 43.5}},
      {"one cell", 43.05, 43.1, 5.0, Coordinate::kLatitude, false, 0.05, {43.05, 43.1}},
      {"no range", 43.0, 43.0, 100.0, Coordinate::kLatitude, false, 0.0, {}},
      {"not a number", nan, 43.0, 100.0, Coordinate::kLatitude, false, 0.0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ticks ticks = c.horizontal ? ChooseTicks(c.low, c.high, c.pixels, c.kind, 28.0, width)
                                     : ChooseTicks(c.low, c.high, c.pixels, c.kind, 40.0, nullptr);
    EXPECT_DOUBLE_EQ(ticks.step, c.step);
    ASSERT_EQ(ticks.values.size(), c.values.size());
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_NEAR(ticks.values[i], c.values[i], 1e-9 * std::abs(c.values[i]));
    }
  }
}

TEST(EnsimPlotMapAxes, ScaleBarsOfARoundDistance) {
  const struct {
    double metres_per_pixel;
    double most_pixels;
    std::optional<double> metres;
    const char* label;
  } cases[] = {
      {60000.0 / 438.0, 131.0, 10000.0, "10 km"},  // the watershed's map
      {1000.0, 160.0, 100000.0, "100 km"},
      {0.5, 160.0, 50.0, "50 m"},
      {0.001, 160.0, 0.1, "0.1 m"},
      {1e6, 160.0, 1e8, "100000 km"},
      {1000.0, 100.0, 100000.0, "100 km"},  // exactly the most
      {0.0, 160.0, std::nullopt, ""},
      {std::numeric_limits<double>::infinity(), 160.0, std::nullopt, ""},
      {100.0, 0.0, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const std::optional<ScaleBar> bar = ChooseScaleBar(c.metres_per_pixel, c.most_pixels);
    ASSERT_EQ(bar.has_value(), c.metres.has_value()) << c.metres_per_pixel;
    if (!bar) continue;
    EXPECT_DOUBLE_EQ(bar->metres, *c.metres);
    EXPECT_EQ(bar->label, c.label);
    EXPECT_LE(bar->pixels, c.most_pixels + 1e-9);
    EXPECT_NEAR(bar->pixels * c.metres_per_pixel, bar->metres, bar->metres * 1e-12);
  }
}

// A UTM grid like the watershed's: 30 x 25 cells of 2 km from 420000 E, 5000000 N, its
// values rising to the north-east, in dC.
std::string UtmGrid() {
  std::string text =
      ":FileType r2c ASCII\n:Name daily_precip\n:Projection UTM\n:Zone 18\n:Ellipsoid NAD83\n"
      ":AttributeName 1 Temperature\n:AttributeUnits dC\n:xOrigin 420000.0\n"
      ":yOrigin 5000000.0\n:xCount 30\n:yCount 25\n:xDelta 2000.0\n:yDelta 2000.0\n"
      ":EndHeader\n";
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 30; ++column) {
      text += std::to_string(column + row) + (column + 1 < 30 ? " " : "\n");
    }
  }
  return text;
}

// The picture the program drew: the colour bar from the map's top to its bottom and no
// further, the ticks of both axes below and left of the map, the scale bar below it.
TEST(EnsimPlotMapAxes, TheColourBarSpansTheMapAndTheAxesStandOutsideIt) {
  const ScratchDir dir;
  const std::string file = dir.Write("basin.r2c", UtmGrid()).string();
  const std::string png = (dir.path() / "basin.png").string();
  const ProgramRun run = EnsimPlot({file, "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());

  const R2cInput input = ReadR2cInput(file);
  const std::vector<std::size_t> attributes = SelectAttributes(input, {});
  const auto [width, height] = R2cPictureSize(input, attributes, std::nullopt, std::nullopt);
  ASSERT_EQ(picture.width(), width);
  ASSERT_EQ(picture.height(), height);
  const R2cLayout layout = LayOutR2c(input, attributes, width, height);
  const R2cLayout::Map& map = layout.maps.at(0);
  const Rect& area = map.area;
  const Rect& bar = map.colour_bar;
  const double middle = bar.left + bar.width / 2.0;
  const Colour white{1.0, 1.0, 1.0};
  EXPECT_TRUE(picture.Has(middle, area.top + 1.5, ScaleColour(1.0), 12.0));
  EXPECT_TRUE(picture.Has(middle, area.bottom() - 1.5, ScaleColour(0.0), 12.0));
  EXPECT_TRUE(picture.Has(middle, area.bottom() + 3.0, white));
  EXPECT_TRUE(picture.Has(middle, area.top - 3.0, white));

  // Northings every 10 km from 5000 to 5050, eastings every 10 km.
  const MapAxes& axes = map.axes;
  EXPECT_EQ(axes.y.values, (std::vector<double>{5000000.0, 5010000.0, 5020000.0, 5030000.0,
                                                5040000.0, 5050000.0}));
  EXPECT_EQ(axes.x.step, 10000.0);
  for (const double northing : axes.y.values) {
    const double y = area.bottom() - (northing - 5000000.0) / 50000.0 * area.height;
    EXPECT_TRUE(picture.HasLineNear(area.left - 2.0, y, kFrame, 1)) << northing;
  }
  for (const double easting : axes.x.values) {
    const double x = area.left + (easting - 420000.0) / 60000.0 * area.width;
    bool tick = false;
    for (const double dx : {-0.5, 0.0, 0.5})
      tick = tick || picture.Has(x + dx, area.bottom() + 2.0, kFrame, 80.0);
    EXPECT_TRUE(tick) << easting;
  }
  ASSERT_TRUE(axes.scale_bar.has_value());
  EXPECT_EQ(axes.scale_bar->label, "10 km");
  EXPECT_TRUE(picture.HasLineNear(area.left + axes.scale_bar->pixels / 4.0,
                                  area.bottom() + kScaleBarTop + 5.0, kInk, 1));
}

// The degree sign of "°C" and of the coordinates is a glyph of the font the pictures take,
// not the font's mark of a missing one.
TEST(EnsimPlotMapAxes, TheFontHasTheDegreeSign) {
  MeasuringContext measure;
  cairo_t* cr = measure.get();
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11.0);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  const std::string text = ShownUnits("dC");
  ASSERT_EQ(text, "°C");
  ASSERT_EQ(
      cairo_scaled_font_text_to_glyphs(font, 0.0, 0.0, text.c_str(), static_cast<int>(text.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr),
      CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(count, 2);
  EXPECT_NE(glyphs[0].index, 0u);
  EXPECT_NE(glyphs[1].index, 0u);
  cairo_glyph_free(glyphs);
}

TEST(EnsimPlotTitles, QuantityYearsFileAndAName) {
  const struct {
    const char* quantity;
    int first_year, last_year;
    const char* path;
    const char* name;
    const char* title;
  } cases[] = {
      {"Temperature", 2016, 2016, "tempg/20160101_tag.tb0", "daily_precip",
       "Temperature 2016  ·  20160101_tag.tb0"},
      {"Precipitation", 2015, 2016, "rain.r2c", "20160101_rag",
       "Precipitation 2015–2016  ·  rain.r2c  ·  20160101_rag"},
      {"", 2016, 2016, "x.tb0", "Unknown", "2016  ·  x.tb0"},
      {"Elevation", 0, 0, "watershed.r2c", "Hollow_Fen_basin",
       "Elevation  ·  watershed.r2c  ·  Hollow_Fen_basin"},
      {"", 0, 0, "a/b.r2c", "", "b.r2c"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureTitle(c.quantity, c.first_year, c.last_year, c.path, c.name), c.title);
  }
  for (const auto& [units, shown, quantity] :
       {std::tuple{"dC", "°C", "Temperature"}, std::tuple{"DC", "°C", "Temperature"},
        std::tuple{"degC", "degC", "Temperature"}, std::tuple{"mm", "mm", "Precipitation"},
        std::tuple{"m", "m", ""}, std::tuple{"", "", ""}}) {
    EXPECT_EQ(ShownUnits(units), shown);
    EXPECT_EQ(QuantityOf(units), quantity) << units;
  }
}

// A tb0 as the converter writes it, its :Name the same for rain and temperature: the
// title of its chart says what it holds and when, and its units read "°C".
TEST(EnsimPlotTitles, Tb0ChartsAreTitledByTheirQuantityAndYears) {
  const ScratchDir dir;
  const auto tb0 = [&dir](const char* name, const char* units, const char* start) {
    return dir
        .Write(name, std::string(":FileType tb0 ASCII\n:Name daily_precip\n:Projection LATLONG\n"
                                 ":StartDate ") +
                         start +
                         "\n:StartTime 00:00:00.0\n:DeltaT 24\n:ColumnMetaData\n"
                         ":ColumnUnits " +
                         units + " " + units +
                         "\n:ColumnName A B\n:ColumnLocationX -114.0 -113.0\n"
                         ":ColumnLocationY 51.0 51.5\n:EndColumnMetaData\n:endHeader\n"
                         "1.0 2.0\n3.0 4.0\n5.0 6.0\n")
        .string();
  };
  const Tb0Chart temperature =
      MakeTb0Chart(ReadTb0Input(tb0("20160101_tag.tb0", "dC", "2016/01/01")), Options());
  EXPECT_EQ(temperature.title, "Temperature 2016  ·  20160101_tag.tb0");
  EXPECT_EQ(temperature.panels.at(0).units, "°C");
  const Tb0Chart rain = MakeTb0Chart(ReadTb0Input(tb0("rain.tb0", "mm", "2015/12/31")), Options());
  EXPECT_EQ(rain.title, "Precipitation 2015–2016  ·  rain.tb0");
}

}  // namespace
}  // namespace ensim_plot
