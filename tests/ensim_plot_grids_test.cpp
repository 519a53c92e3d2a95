// ensim-plot on r2c grids of frames: the values the maps show for one frame, by its place
// or its time, and for the sum and mean over frames (checked on the values the program
// draws, and on one picture), the stations marked on a map, and the faults of frames and
// of counts that ask for more values than a file holds, with their messages.
#include <gtest/gtest.h>
#include <proj.h>

#include <string>
#include <vector>

#include "colour_scale.h"
#include "drawing_caches.h"
#include "ensim_plot_run.h"
#include "options.h"
#include "png_picture.h"
#include "program_run.h"
#include "r2c_input.h"
#include "r2c_maps.h"
#include "station_marks.h"
#include "station_projection.h"
#include "test_data.h"

namespace ensim_plot {
namespace {

using ensim_plot_run::EnsimPlot;
using png_picture::Picture;
using program_run::ProgramRun;
using program_run::ScratchDir;

// Four daily frames of 3 x 2 cells (rows from the south, cells from the west):
//   frame 1:  1 2 3 / 4 5 6           frame 3:  2 2 2 / -999 0 1.5
//   frame 2:  0 0 1 / -999 5 0.5      frame 4:  0.5 1 -99 / -999 10 2
const std::string kFourDays = test_data::Path("four_days_rain.r2c");
// Marks a cell without a value in the expected vectors below. Those vectors are compared float for
// float, so this has to be the very value that ReadR2cInput stores for such a cell; a -999 in the
// file becomes this.
constexpr float kNone = kNoGridValue;

// Three stations: one in the north middle cell, one without position, one far outside the
// grid, one in the south-west cell.
constexpr std::string_view kStations =
    ":FileType tb0 ASCII EnSim 1.0\n"
    ":Projection LATLONG\n"
    ":ColumnMetaData\n"
    ":ColumnName TORONTO_C NO_FILE FAR_AWAY WEST_END\n"
    ":ColumnLocationX -79.40 0.0 -60.0 -79.9\n"
    ":ColumnLocationY 43.65 -89.9 50.0 43.2\n"
    ":EndColumnMetaData\n"
    ":EndHeader\n";

// Builds the Options that the command line would give for one choice of frames, so that the table
// below can go straight to ReadR2cInput without running the program. Fields not named here keep
// their defaults, and a missing from or to leaves that end of the period open.
Options Choose(std::optional<int> frame, std::optional<Instant> at, Summary summary,
               std::optional<Day> from = std::nullopt, std::optional<Day> to = std::nullopt) {
  Options options;
  options.frame = frame;
  options.at = at;
  options.summary = summary;
  options.from = from;
  options.to = to;
  return options;
}

// Reads one file once per row of the table and compares the grid that the map would show. The
// values follow the order of the file, south row first: the fourth number is row 2, cell 1. The
// numbers were chosen so that sums and means are exact in float, which lets the vectors be
// compared without a tolerance.
TEST(EnsimPlotFrames, OneFrameOrTheSumOrMeanOverFrames) {
  const Day second{2016, 1, 2};
  const Day third{2016, 1, 3};
  // For the mean, a cell is divided by the number of frames in which it has a value: cell 3 gives
  // (3 + 1 + 2) / 3 = 2, cell 4 gives 4 / 1 = 4, cell 1 gives 3.5 / 4 = 0.875. `incomplete` counts
  // cells with a value in some of the chosen frames but not in the rest, so a cell with none in
  // the whole period is not counted. A single frame shows its -99 as it stands, while a sum or
  // mean takes it as no value.
  const struct {
    const char* what;
    Options options;
    std::vector<float> values;
    std::string caption;
    std::string span;
    std::size_t incomplete;
  } cases[] = {
      {"first", Options(), {1, 2, 3, 4, 5, 6}, "frame 1, 2016/01/01 00:00, mm", "", 0},
      {"--frame 3",
       Choose(3, std::nullopt, Summary::kNone),
       {2, 2, 2, kNone, 0, 1.5f},
       "frame 3, 2016/01/03 00:00, mm",
       "",
       0},
      {"--at day",
       Choose(std::nullopt, Instant{second, std::nullopt}, Summary::kNone),
       {0, 0, 1, kNone, 5, 0.5f},
       "frame 2, 2016/01/02 00:00, mm",
       "",
       0},
      {"--at time",
       Choose(std::nullopt, Instant{{2016, 1, 4}, 0}, Summary::kNone),
       {0.5f, 1, -99, kNone, 10, 2},
       "frame 4, 2016/01/04 00:00, mm",
       "",
       0},
      // Row 2, cell 1 has a value in frame 1 only, row 1, cell 3 none in frame 4 (-99):
      // no sum for either, their means over the frames they have.
      {"--sum",
       Choose(std::nullopt, std::nullopt, Summary::kSum),
       {3.5f, 5, kNone, kNone, 20, 10},
       "sum of 4 frames, mm",
       "frames 1 to 4, 2016/01/01 00:00 to 2016/01/04 00:00",
       2},
      {"--mean",
       Choose(std::nullopt, std::nullopt, Summary::kMean),
       {0.875f, 1.25f, 2, 4, 5, 2.5f},
       "mean of 4 frames, mm",
       "frames 1 to 4, 2016/01/01 00:00 to 2016/01/04 00:00",
       2},
      // Row 2, cell 1 has no value in frames 2 and 3: neither sum nor mean.
      {"--sum --from --to",
       Choose(std::nullopt, std::nullopt, Summary::kSum, second, third),
       {2, 2, 3, kNone, 5, 2},
       "sum of 2 frames, mm",
       "frames 2 to 3, 2016/01/02 00:00 to 2016/01/03 00:00",
       0},
      {"--mean --from --to",
       Choose(std::nullopt, std::nullopt, Summary::kMean, second, third),
       {1, 1, 1.5f, kNone, 2.5f, 1},
       "mean of 2 frames, mm",
       "frames 2 to 3, 2016/01/02 00:00 to 2016/01/03 00:00",
       0},
      {"--mean --to",
       Choose(std::nullopt, std::nullopt, Summary::kMean, std::nullopt, Day{2016, 1, 1}),
       {1, 2, 3, 4, 5, 6},
       "mean of 1 frame, mm",
       "frame 1, 2016/01/01 00:00",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is read anew for each row because the choice of frames is made while reading: the
    // result already holds the one grid to draw, in place of the frames.
    const R2cInput input = ReadR2cInput(kFourDays, c.options);
    EXPECT_EQ(input.header.ensim.attList[0].val, c.values);
    EXPECT_EQ(ColourBarCaption(input, 0), c.caption);
    EXPECT_EQ(input.span, c.span);
    // An empty list and a count of 0 both pass as nothing incomplete, so the table need not say
    // which of the two a row gives.
    EXPECT_EQ(input.incomplete.empty() ? 0 : input.incomplete[0], c.incomplete);
  }
}

// First checks how the stations file is read, then runs the program and looks at its picture. The
// places to look at come from the same layout functions, called here with the same file, options
// and size, so the test needs no pixel positions of its own.
TEST(EnsimPlotFrames, StationsAreMarkedOnTheSumMap) {
  const ScratchDir dir;
  const std::string stations_file = dir.Write("stations.tb0", kStations).string();
  const Stations stations = ReadStations(stations_file);
  // Four columns give three marks: NO_FILE, at latitude -89.9, is dropped and counted in
  // without_position. The later stations move up, so marks[2] is WEST_END. FAR_AWAY has a
  // position, if one off the grid, and therefore stays in the list.
  ASSERT_EQ(stations.marks.size(), 3u);
  EXPECT_EQ(stations.marks[0].name, "TORONTO_C");
  EXPECT_EQ(stations.marks[1].name, "FAR_AWAY");
  EXPECT_FLOAT_EQ(static_cast<float>(stations.marks[2].x), -79.9f);
  EXPECT_FLOAT_EQ(static_cast<float>(stations.marks[2].y), 43.2f);
  EXPECT_EQ(stations.without_position, 1u);

  const std::string png = (dir.path() / "sum.png").string();
  const ProgramRun run = EnsimPlot({kFourDays, "--sum", "--stations", stations_file, "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());

  // These options must say the same as the --sum of the run above. With another choice of frames
  // the colour scale would span other values, and the colours looked for would not be those in the
  // picture.
  Options sum;
  sum.summary = Summary::kSum;
  const R2cInput input = ReadR2cInput(kFourDays, sum);
  const auto [width, height] = R2cPictureSize(input, {0}, std::nullopt, std::nullopt);
  const R2cLayout layout = LayOutR2c(input, {0}, width, height);
  const R2cLayout::Map& map = layout.maps[0];
  // Centre of a cell in pixels. Pixel rows grow downwards and grid rows northwards, so the row is
  // taken off the bottom edge: column 2, row 1 lies at left + 1.5 / 3 of the width and at bottom -
  // 0.5 / 2 of the height.
  const auto cell = [&](double column, double row) {  // from 1, from the south
    return std::pair{map.area.left + (column - 0.5) / 3.0 * map.area.width,
                     map.area.bottom() - (row - 0.5) / 2.0 * map.area.height};
  };
  // Colour of a value by its place on the map's scale, 0 at the low end and 1 at the high end.
  const auto colour = [&](double value) {
    return ScaleColour((value - map.scale.low) / (map.scale.high - map.scale.low));
  };
  // Sums over the four frames: 2 + 0 + 2 + 1 = 5 in the south middle cell, 6 + 0.5 + 1.5 + 2 = 10
  // in the north-east one.
  for (const auto& [column, row, value] : {std::tuple{2.0, 1.0, 5.0}, {3.0, 2.0, 10.0}}) {
    const auto [x, y] = cell(column, row);
    EXPECT_TRUE(picture.Has(x, y, colour(value))) << column << " " << row;
  }
  // The south-east cell has -99 in frame 4, so it has no sum and takes the colour of missing data
  // although three frames have values.
  const auto [x, y] = cell(3.0, 1.0);
  EXPECT_TRUE(picture.Has(x, y, kNoData));
  // FAR_AWAY, marks[1], is left out here because its point lies outside the map area.
  for (const StationMark& mark : {stations.marks[0], stations.marks[2]}) {
    const auto [dot_x, dot_y] = MapPoint(input.header, map.area, mark.x, mark.y);
    EXPECT_TRUE(picture.Has(dot_x, dot_y, kInk, 40.0)) << mark.name;
  }
}

// Stations in longitude and latitude on a UTM grid: projected into its zone as met-grid
// projects them (PROJ, EPSG:326<zone>), and marked there.
TEST(EnsimPlotFrames, LatLongStationsAreProjectedOntoAUtmGrid) {
  // The expected position is worked out here with PROJ itself and compared exactly with what
  // InGridCoordinates gives; the second half then looks for the dot at that place in the picture.
  const ScratchDir dir;
  const std::string file =
      dir.Write("stations.tb0",
                ":FileType tb0 ASCII EnSim 1.0\n:Projection LATLONG\n:ColumnMetaData\n"
                ":ColumnName INSIDE NO_FILE\n:ColumnLocationX -115.69 0.0\n"
                ":ColumnLocationY 51.01 -89.9\n:EndColumnMetaData\n:EndHeader\n")
          .string();
  const std::string grid = test_data::Path("two_attributes.r2c");
  const R2cInput input = ReadR2cInput(grid, Options{});
  // Turns the longitudes and latitudes into the grid's own coordinates. The result carries the
  // grid's zone, and the station without position stays counted but is not projected into a mark.
  const Stations stations = InGridCoordinates(ReadStations(file), input.header);
  ASSERT_EQ(stations.marks.size(), 1u);
  EXPECT_EQ(stations.without_position, 1u);
  EXPECT_EQ(stations.coordSys.zone, 11);
  PJ_CONTEXT* context = proj_context_create();
  PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", "EPSG:32611", nullptr);
  // EPSG:4326 has latitude as its first axis. The normalised projection takes longitude first,
  // which is the order of the point passed below; it is a new object, so the raw one has to be
  // destroyed as well.
  PJ* projection = proj_normalize_for_visualization(context, raw);
  // The float literals matter: positions are read in float precision, and the double -115.69 would
  // project to a slightly different point and break the exact comparison.
  const PJ_XY expected = proj_trans(projection, PJ_FWD, proj_coord(-115.69f, 51.01f, 0, 0)).xy;
  // The projections go before the context they were created in. `expected` is a plain copy of the
  // coordinates and stays valid afterwards.
  proj_destroy(projection);
  proj_destroy(raw);
  proj_context_destroy(context);
  EXPECT_EQ(stations.marks[0].x, expected.x);
  EXPECT_EQ(stations.marks[0].y, expected.y);
  // A check that does not lean on PROJ: zone 11 has its central meridian at 117 W with easting
  // 500000, and 1.31 degrees east of it at this latitude is about 92 km, so near 592000.
  EXPECT_GT(expected.x, 590000.0);  // within the grid
  EXPECT_LT(expected.x, 593000.0);

  const std::string png = (dir.path() / "map.png").string();
  const ProgramRun run = EnsimPlot({grid, "--stations", file, "-o", png});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  // Both attributes have to be named, since the run above draws both: the size of the picture and
  // the place of the first map depend on how many maps share it.
  const auto [width, height] = R2cPictureSize(input, {0, 1}, std::nullopt, std::nullopt);
  const R2cLayout layout = LayOutR2c(input, {0, 1}, width, height);
  const auto [dot_x, dot_y] =
      MapPoint(input.header, layout.maps[0].area, stations.marks[0].x, stations.marks[0].y);
  EXPECT_TRUE(picture.Has(dot_x, dot_y, kInk, 40.0));
}

TEST(EnsimPlotFrames, FaultsOfFramesAndGridsAreErrorsOfTheFile) {
  const ScratchDir dir;
  const std::string header =
      ":FileType r2c ASCII EnSim 1.0\n:AttributeName 1 rain\n:xCount 3\n:yCount 2\n"
      ":xDelta 1\n:yDelta 1\n:EndHeader\n";
  const std::string frame_1 = ":Frame 1 1 \"2016/01/01 00:00:00.000\"\n1 2 3\n4 5 6\n:EndFrame\n";
  const std::string grid = dir.Write("grid.r2c", header + "1 2 3\n4 5 6\n").string();
  // 16384 x 16384 x 3 is 805,306,368 values. A value needs at least one character and a separator,
  // so the 12 characters of data can hold 6 at most, and the count is refused from the size of the
  // data.
  const std::string huge =
      dir.Write("huge.r2c",
                ":AttributeName 1 a\n:AttributeName 2 b\n:AttributeName 3 c\n:xCount 16384\n"
                ":yCount 16384\n:EndHeader\n1.0 2.0 3.0\n")
          .string();
  const std::string huge_frame =
      dir.Write("huge_frame.r2c", ":xCount 16384\n:yCount 16384\n:EndHeader\n" + frame_1).string();
  // 24 characters have room for 12 values, more than the 6 needed, so this file passes the check
  // on size and is found short while its 4 values are read. The frame below does the same with 18
  // characters and 3 values.
  const std::string short_grid =
      dir.Write("short_grid.r2c", header + "1.000 2.000 3.000 4.000\n").string();
  const std::string short_frame =
      dir.Write("short_frame.r2c",
                header + frame_1 + ":Frame 2 2 \"2016/01/02 00:00:00.000\"\n1.000 2.000 3.000\n")
          .string();
  const std::string unquoted =
      dir.Write("unquoted.r2c", header + ":Frame 1 1 2016/01/01 00:00:00.000\n1 2 3\n4 5 6\n")
          .string();
  const std::string keyword =
      dir.Write("keyword.r2c", header + ":Frame 1 1 \"2016/01/01 00:00\"\n1 2 3\n:Row 2\n4 5 6\n")
          .string();
  const std::string after_end = dir.Write("after_end.r2c", header + frame_1 + "7 8 9\n").string();
  // Positions already in UTM, but one zone east of the grid's; they are refused with a message,
  // not converted.
  const std::string zone_12 =
      dir.Write("zone_12.tb0",
                ":FileType tb0 ASCII EnSim 1.0\n:Projection UTM\n:Zone 12\n:ColumnMetaData\n"
                ":ColumnName A\n:ColumnLocationX 400000\n:ColumnLocationY 5600000\n"
                ":EndColumnMetaData\n:EndHeader\n")
          .string();
  const std::string out = (dir.path() / "out.png").string();
  // Ending shared by the messages that name the file's frames. The message for --frame 9 has the
  // same words after a colon, without brackets, and is written out in full.
  const std::string kFrames = " (the 4 frames run from 2016/01/01 00:00 to 2016/01/04 00:00)";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{kFourDays, "--frame", "9"},
       kFourDays + ": no frame 9: the 4 frames run from 2016/01/01 00:00 to 2016/01/04 00:00"},
      {{kFourDays, "--at", "2016-01-04 06:00"},
       kFourDays + ": no frame at 2016-01-04 06:00" + kFrames},
      {{kFourDays, "--mean", "--from", "2017"},
       kFourDays + ": no frame in the period asked for" + kFrames},
      {{kFourDays, "--from", "2016-01-02"},
       kFourDays + ": --from and --to choose the frames of --sum or --mean"},
      {{grid, "--frame", "1"},
       grid + ": --frame needs a file of frames; this one holds one grid per attribute, "
              "without :Frame lines"},
      {{grid, "--to", "2016"},
       grid + ": --from and --to choose the frames of --sum or --mean; this file holds one "
              "grid per attribute, without :Frame lines"},
      {{huge},
       huge + ": the data part holds 12 characters, room for at most 6 values: too few for "
              "16384 x 16384 cells x 3 attributes"},
      {{huge_frame},
       huge_frame + " line 4: frame 1 holds 12 characters, room for at most 6 values: too few "
                    "for 16384 x 16384 cells x 1 attribute"},
      {{short_grid},
       short_grid + ": the data part ends before its grids do (3 x 2 cells x 1 attribute)"},
      {{short_frame, "--sum"},
       short_frame + " line 12: frame 2 ends before its grids do (3 x 2 cells x 1 attribute)"},
      {{unquoted},
       unquoted + " line 8: a :Frame line needs a frame number, a step number and a time "
                  "stamp in double quotes: \":Frame 1 1 2016/01/01 00:00:00.000\""},
      {{keyword}, keyword + " line 10: \":Row 2\" stands among the values of frame 1"},
      {{after_end}, after_end + " line 12: \"7 8 9\" follows :EndFrame of frame 1"},
      {{test_data::Path("two_attributes.r2c"), "--stations", zone_12},
       zone_12 + ": the stations' positions are in UTM zone 12, the grid of " +
           test_data::Path("two_attributes.r2c") + " in UTM zone 11: they cannot be marked on it"},
  };
  // Faults found in a file end with status 1, unlike mistakes on the command line, which end with
  // 2. The error text is compared as a whole, so an extra warning would fail the case too.
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-o", out});
    const ProgramRun run = EnsimPlot(arguments);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.err, "ensim-plot: " + c.err + "\n");
  }
}

}  // namespace
}  // namespace ensim_plot
