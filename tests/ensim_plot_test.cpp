// End-to-end runs of the ensim-plot binary on tb0 files: pictures read back with cairo
// have the size asked for, and a bar, a line, a missing-value mark, a heat-map cell and a
// grid cell lie where the program's own layout puts the known values of small files; SVG
// output is well-formed XML, PDF output a PDF; the command line and unreadable files give
// their messages and statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "colour_scale.h"
#include "drawing.h"
#include "drawing_caches.h"
#include "ensim_plot_run.h"
#include "options.h"
#include "png_picture.h"
#include "program_run.h"
#include "r2c_input.h"
#include "r2c_maps.h"
#include "tb0_chart.h"
#include "tb0_heat_map.h"
#include "tb0_input.h"
#include "tb0_panels.h"
#include "test_data.h"

namespace ensim_plot {
namespace {

using ensim_plot_run::EnsimPlot;
using png_picture::Picture;
using program_run::ProgramRun;
using program_run::ScratchDir;

// Reads `arguments` as ensim-plot's command line; what it prints is kept from the test's
// output.
std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments) {
  // Googletest allows one capture per stream at a time, so each call here has to end both captures
  // before it returns; the tests call this helper again and again.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::variant<Options, int> result = ReadCommandLine(arguments);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return result;
}

// Four days of one amount (mm) and one temperature (dC) column; day 3 of the amounts is
// missing.
constexpr std::string_view kTwoColumns =
    ":FileType tb0 ASCII\n"
    ":Name test_series\n"
    ":Projection LATLONG\n"
    ":StartDate 2016/02/27\n"
    ":StartTime 00:00:00.0\n"
    ":DeltaT 24\n"
    ":ColumnMetaData\n"
    "  :ColumnUnits mm dC\n"
    "  :ColumnName RAIN TEMP\n"
    "  :ColumnLocationX -114.07 -114.07\n"
    "  :ColumnLocationY 51.05 51.05\n"
    ":EndColumnMetaData\n"
    ":endHeader\n"
    "  0.0  -10.0\n"
    " 10.0  -10.0\n"
    "-99.0   10.0\n"
    "  5.0   10.0\n";

// The binary draws the picture, then the test builds the same chart and layout in its own process
// to learn where to look. That works only while both get the same file, options and size, so the
// 600 by 400 below has to match the command line.
TEST(EnsimPlotTb0, BarsLinesAndMissingMarksLieWhereTheValuesPutThem) {
  const ScratchDir dir;
  const std::string file = dir.Write("two.tb0", kTwoColumns).string();
  const std::string png = (dir.path() / "two.png").string();
  const ProgramRun run = EnsimPlot({file, "-o", png, "--width", "600", "--height", "400"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), 600);
  EXPECT_EQ(picture.height(), 400);

  // The layout the program uses for this file and size.
  const Tb0Chart chart = MakeTb0Chart(ReadTb0Input(file), Options());
  const Tb0Layout layout = LayOutTb0(chart, 600, 400);
  ASSERT_EQ(layout.panels.size(), 2u);
  const Tb0Layout::Panel& rain = layout.panels[0];
  const Tb0Layout::Panel& temp = layout.panels[1];
  // Days count from 1 and chart.x from 0. The 12.0 is half of the file's 24-hour step, so the
  // point lies in the middle of the day's bar: day 2 gives chart.x[1] + 12.
  const auto day_centre = [&](const Rect& plot, int day) {
    return layout.XOf(plot, chart.x[static_cast<std::size_t>(day - 1)] + 12.0);
  };

  // Bars of 10 and 5 mm reach up to their values from zero; no bar on a day of 0.
  const double zero = Tb0Layout::YOf(rain, 0.0);
  // Pixel rows grow downwards, so top + 2 lies inside the bar and top - 3 just above it. The gaps
  // of two and three pixels keep the probes off the bar's edge, where colours may be blended.
  for (const auto& [day, value] : {std::pair{2, 10.0}, std::pair{4, 5.0}}) {
    const double x = day_centre(rain.plot, day);
    const double top = Tb0Layout::YOf(rain, value);
    EXPECT_TRUE(picture.Has(x, top + 2.0, kBar)) << "day " << day;
    EXPECT_TRUE(picture.Has(x, zero - 2.0, kBar)) << "day " << day;
    EXPECT_FALSE(picture.Has(x, top - 3.0, kBar)) << "day " << day;
  }
  // Day 1 holds 0.0, a real value of no height, so the spot just above the zero line must not have
  // the bar colour.
  EXPECT_FALSE(picture.Has(day_centre(rain.plot, 1), zero - 3.0, kBar));
  // Day 3 is missing: shaded, no bar, and marked along the time axis.
  EXPECT_TRUE(picture.Has(day_centre(rain.plot, 3), rain.plot.bottom() - 2.0, kMissing));
  // The mark is looked for near the bottom of the plot and the shade near its top, so that neither
  // probe can pass by hitting the other.
  EXPECT_TRUE(picture.Has(day_centre(rain.plot, 3), rain.plot.top + 5.0, kMissingShade));
  // Day 2 has a value; without this check a mark drawn along the whole axis would pass too.
  EXPECT_FALSE(picture.Has(day_centre(rain.plot, 2), rain.plot.bottom() - 2.0, kMissing));

  // The temperature line runs at -10 between days 1 and 2 and at 10 between days 3 and 4.
  const double low = Tb0Layout::YOf(temp, -10.0);
  // Only the amounts lack a value on day 3. The temperature there is 10, so its line has to be
  // present at chart.x[2], the start of that same day.
  const double high = Tb0Layout::YOf(temp, 10.0);
  EXPECT_TRUE(picture.HasLineNear(layout.XOf(temp.plot, chart.x[0] + 12.0), low, kLine, 1));
  EXPECT_TRUE(picture.HasLineNear(layout.XOf(temp.plot, chart.x[2] + 12.0), high, kLine, 1));
  // Day 1 is at -10, so a line at the height of 10 there would mean that the values or the axis
  // were mixed up.
  EXPECT_FALSE(picture.HasLineNear(layout.XOf(temp.plot, chart.x[0] + 12.0), high, kLine, 3));
}

TEST(EnsimPlotTb0, ColumnsAndPeriodChooseWhatIsDrawn) {
  const ScratchDir dir;
  const std::string file = dir.Write("two.tb0", kTwoColumns).string();
  Options options;
  // The header spells the name TEMP; the lower-case request has to find it, so column names match
  // whatever their case.
  options.columns = {"temp"};
  // Both ends of the period count. The series starts on 27 February, so 28 and 29 February are its
  // second and third lines, with temperatures -10 and 10, and the first and last lines drop out.
  options.from = Day{2016, 2, 28};
  options.to = Day{2016, 2, 29};
  const Tb0Chart chart = MakeTb0Chart(ReadTb0Input(file), options);
  ASSERT_EQ(chart.panels.size(), 1u);
  EXPECT_EQ(chart.panels[0].name, "TEMP");
  EXPECT_FALSE(chart.panels[0].bars);
  EXPECT_EQ(chart.panels[0].values, (std::vector<float>{-10.0f, 10.0f}));
  EXPECT_EQ(chart.period, "2016-02-28 to 2016-02-29 (2 lines, every 24 h)");
  // The signs of the header's coordinates turn into letters: latitude 51.05 becomes N and
  // longitude -114.07 becomes W, with the minus dropped.
  EXPECT_EQ(chart.panels[0].place, "51.05° N, 114.07° W");

  const std::string png = (dir.path() / "one.png").string();
  // This time the column is chosen by its number, counted from 1, and the period has no end. One
  // panel is left and no size is given, so the picture gets the default width and the default
  // height for a single panel.
  const ProgramRun run = EnsimPlot({file, "-o", png, "--columns", "2", "--from", "2016-02-28"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), 1200);
  EXPECT_EQ(picture.height(), DefaultTb0Height(1));

  // Without -o the picture is named after the file, in the current folder.
  const ScratchDir work;
  // The run gets a second, empty folder as its current one, so the two.png found there can only
  // come from this run and not from a picture beside the input.
  program_run::RunOptions in_work;
  in_work.directory = work.path();
  ASSERT_EQ(EnsimPlot({file}, in_work).status, 0);
  EXPECT_TRUE(Picture((work.path() / "two.png").string()).ok());
}

// A year or a month alone names its first day for --from and its last for --to.
TEST(EnsimPlotTb0, FromAndToTakeADayAMonthOrAYear) {
  // February ends on day 29 in 2016 and on day 28 in 2015, so the last day of a month has to
  // follow leap years. The refused rows hold a month 13, a one-digit month, a separator with
  // nothing after it, two different separators, a three-digit year, a sign, and a day that
  // February does not have.
  const struct {
    const char* option;
    const char* date;
    std::optional<Day> day;  // nullopt: a usage error
  } cases[] = {
      {"--from", "2016-02-28", Day{2016, 2, 28}},
      {"--to", "2016/02/28", Day{2016, 2, 28}},
      {"--from", "2016", Day{2016, 1, 1}},
      {"--to", "2016", Day{2016, 12, 31}},
      {"--from", "2016-02", Day{2016, 2, 1}},
      {"--to", "2016-02", Day{2016, 2, 29}},
      {"--to", "2015/02", Day{2015, 2, 28}},
      {"--to", "2016-12", Day{2016, 12, 31}},
      {"--to", "2016-13", std::nullopt},
      {"--to", "2016-2", std::nullopt},
      {"--to", "2016-02-", std::nullopt},
      {"--to", "2016-02/01", std::nullopt},
      {"--to", "201", std::nullopt},
      {"--from", "+2016", std::nullopt},
      {"--from", "2016-02-30", std::nullopt},
  };
  for (const auto& c : cases) {
    // The checks below are the same for every row, so the trace is what tells which option and
    // date failed.
    SCOPED_TRACE(std::string(c.option) + " " + c.date);
    const std::variant<Options, int> read = ReadArguments({"f.tb0", c.option, c.date});
    // A refused command line comes back as the exit status instead of Options, and 2 is the status
    // of a usage error.
    if (!c.day) {
      ASSERT_TRUE(std::holds_alternative<int>(read));
      EXPECT_EQ(std::get<int>(read), 2);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<Options>(read));
    const Options& options = std::get<Options>(read);
    // Each row gives only one of the two options, so only the optional that belongs to it may be
    // dereferenced; the other one was never asked for.
    const Day day = *(std::string_view(c.option) == "--from" ? options.from : options.to);
    // Comparing tuples checks year, month and day at once and asks for no equality operator on
    // Day.
    EXPECT_EQ(std::tuple(day.year, day.month, day.day),
              std::tuple(c.day->year, c.day->month, c.day->day));
  }

  const ScratchDir dir;
  const std::string file = dir.Write("two.tb0", kTwoColumns).string();
  // The request covers 1 to 29 February, but the label has to name the lines actually found: the
  // series starts on the 27th, which leaves three lines, and the one of 1 March falls outside.
  const Tb0Chart february = MakeTb0Chart(
      ReadTb0Input(file),
      std::get<Options>(ReadArguments({file, "--from", "2016-02", "--to", "2016-02"})));
  EXPECT_EQ(february.period, "2016-02-27 to 2016-02-29 (3 lines, every 24 h)");
}

// The converter writes a station without a climate file at latitude -89.9 and one whose
// file it refused at -89.0: such a column has no position, whatever its longitude.
TEST(EnsimPlotTb0, ColumnsAtTheConvertersNoPositionLatitudesHaveNoPosition) {
  // The third row shows that only the two exact latitudes are special: -89.5 is printed as a real
  // place. The last row shows that the rule holds for LATLONG alone, since under UTM a y of -89 is
  // an ordinary coordinate. Where there is no position, the elevation is left out of the text as
  // well.
  const struct {
    const char* projection;
    const char* x;
    const char* y;
    const char* place;
  } cases[] = {
      {"LATLONG", "0.0000", "-89.9000", "no position"},
      {"LATLONG", "-79.4000", "-89.0000", "no position"},
      {"LATLONG", "0.0000", "-89.5000", "89.50° S, 0.00° E, 113 m"},
      {"LATLONG", "-114.07", "51.05", "51.05° N, 114.07° W, 113 m"},
      {"UTM", "0", "-89", "x 0, y -89, 113 m"},
  };
  const ScratchDir dir;
  for (const auto& c : cases) {
    // Each row writes the same file name and reads it back before the next turn. The header has
    // neither a start date nor a step, so the chart must also come out for a series without times.
    const std::string file = dir.Write("one.tb0", std::string(":Projection ") + c.projection +
                                                      "\n:ColumnMetaData\n:ColumnUnits mm\n"
                                                      ":ColumnLocationX " +
                                                      c.x + "\n:ColumnLocationY " + c.y +
                                                      "\n:Elevation 113.\n:EndColumnMetaData\n"
                                                      ":endHeader\n1.0\n")
                                 .string();
    const Tb0Chart chart = MakeTb0Chart(ReadTb0Input(file), Options());
    ASSERT_EQ(chart.panels.size(), 1u);
    EXPECT_EQ(chart.panels[0].place, c.place) << c.projection << ' ' << c.y;
  }

  // A precipitation file the converter wrote, with two stations without a file and two
  // whose files it refused.
  const Tb0Chart written = MakeTb0Chart(
      ReadTb0Input(test_data::Path("quarn/basic/expected/raing/20140101_rag.tb0")), Options());
  ASSERT_EQ(written.panels.size(), 4u);
  for (const Tb0Panel& panel : written.panels) EXPECT_EQ(panel.place, "no position");
}

// Three days of `columns` columns of mm: column c (from 1) holds c, c + 1, c + 2 on the
// three days, except the -99.0 marker of column 5 on day 2.
std::string ManyColumns(int columns) {
  // The units, the names and the three data lines grow side by side, one column per turn, so every
  // line ends up with the same number of entries.
  std::string units = ":ColumnUnits";
  std::string names = ":ColumnName";
  std::string days[3];
  for (int c = 1; c <= columns; ++c) {
    units += " mm";
    names += " S" + std::to_string(c);
    for (int k = 0; k < 3; ++k) {
      // Here k counts days from 0: column 7 on day 2 gets 7 + 1 = 8. In column 5 on day 2 the
      // marker takes the place of the 6 that the rule would give.
      days[k] += " " + std::to_string(c == 5 && k == 1 ? -99 : c + k) + ".0";
    }
  }
  return ":StartDate 2016/02/27\n:DeltaT 24\n:ColumnMetaData\n" + units + "\n" + names +
         "\n:EndColumnMetaData\n:EndHeader\n" + days[0] + "\n" + days[1] + "\n" + days[2] + "\n";
}

// More than 12 columns are drawn as one heat map of the default size, stations from the
// top, days from the left, markers grey; 12, or 13 of which --columns picks fewer, as
// panels.
TEST(EnsimPlotTb0, MoreColumnsThanFitAsPanelsMakeAHeatMap) {
  const ScratchDir dir;
  const std::string many = dir.Write("many.tb0", ManyColumns(13)).string();
  const std::string png = (dir.path() / "many.png").string();
  ASSERT_EQ(EnsimPlot({many, "-o", png}).status, 0);
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), kHeatMapWidth);
  EXPECT_EQ(picture.height(), kHeatMapHeight);

  // The chart keeps one panel per column even when the picture is a heat map; each panel then
  // becomes a row of it.
  const Tb0Chart chart = MakeTb0Chart(ReadTb0Input(many), Options());
  ASSERT_EQ(chart.panels.size(), 13u);
  const HeatMapLayout layout = LayOutHeatMap(chart, kHeatMapWidth, kHeatMapHeight);
  EXPECT_EQ(HeatMapCaption(chart), "mm");
  // A value's colour depends on how far it lies between the two ends of the layout's scale, 0 at
  // the low end and 1 at the high end, so the colours have to be worked out from this layout.
  const auto colour = [&](double value) {
    return ScaleColour((value - layout.scale.low) / (layout.scale.high - layout.scale.low));
  };
  // The expected value is column + day - 1. Column 1 on day 1 gives 1, the lowest in the file, and
  // column 13 on day 3 gives 15, the highest; 8 lies between them, and the 5 of column 5 on day 1
  // sits right beside the marker.
  for (const auto& [column, day] : {std::pair{1, 1}, {13, 3}, {7, 2}, {5, 1}}) {
    const double x = layout.XOf(chart.x[static_cast<std::size_t>(day - 1)] + 12.0);
    // Rows count from 0 at the top, so column 1 is row 0 of 13.
    const double y = layout.RowCentre(static_cast<std::size_t>(column - 1), 13);
    EXPECT_TRUE(picture.Has(x, y, colour(column + day - 1))) << column << " " << day;
  }
  // Index 1 is day 2 and row 4 is column 5, the one cell that ManyColumns fills with the marker.
  EXPECT_TRUE(picture.Has(layout.XOf(chart.x[1] + 12.0), layout.RowCentre(4, 13), kNoData));

  const std::string twelve = dir.Write("twelve.tb0", ManyColumns(12)).string();
  // The height tells how the file was drawn: it has to be the default for 12 panels, then for 2.
  // The second run uses the 13-column file, so what counts is the number of columns picked and not
  // the number in the file.
  for (const auto& [arguments, panels] :
       {std::pair{std::vector<std::string>{twelve}, 12}, {{many, "--columns", "1,13"}, 2}}) {
    std::vector<std::string> with_output = arguments;
    with_output.insert(with_output.end(), {"-o", png});
    ASSERT_EQ(EnsimPlot(with_output).status, 0);
    EXPECT_EQ(Picture(png).height(), DefaultTb0Height(static_cast<std::size_t>(panels)));
  }
}

// Names from files written in Latin-1 are drawn as Latin-1, on panels and on a heat map.
TEST(EnsimPlotTb0, NamesThatAreNotUtf8AreDrawnAsLatin1) {
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // A of AL would become part of the escape. The Latin-1 byte C9 is code point U+00C9, which UTF-8
  // writes as the two bytes C3 89.
  EXPECT_EQ(TextForCairo("MONTR\xc9"
                         "AL"),
            "MONTR\xc3\x89"
            "AL");
  // Text that is already valid UTF-8 must come back unchanged; converting it again would turn each
  // of its two bytes into a letter of its own.
  EXPECT_EQ(TextForCairo("MONTR\xc3\x89"
                         "AL"),
            "MONTR\xc3\x89"
            "AL");
  // These bytes have the shape of UTF-8 but would stand for U+D800, which UTF-8 does not allow.
  // The text therefore counts as Latin-1 and each byte is converted by itself: ED to C3 AD, A0 to
  // C2 A0 and 80 to C2 80.
  EXPECT_EQ(TextForCairo("\xed\xa0\x80"), "\xc3\xad\xc2\xa0\xc2\x80");  // a surrogate
  const ScratchDir dir;
  std::string many = ManyColumns(13);
  // The blanks on both sides keep the search from stopping at S10 to S13. They are among the four
  // characters replaced, so the new name brings its own.
  many.replace(many.find(" S1 "), 4,
               " MONTR\xc9"
               "AL_AND_A_NAME_TOO_LONG_FOR_ITS_ROOM ");
  // The first text has one column and makes a panel, the second has 13 and makes a heat map, so
  // both ways of drawing names are run.
  for (const std::string& text : {std::string(":ColumnMetaData\n:ColumnName MONTR\xc9"
                                              "AL\n:EndColumnMetaData\n1\n"),
                                  many}) {
    const std::string file = dir.Write("latin1.tb0", text).string();
    const ProgramRun run = EnsimPlot({file, "-o", (dir.path() / "latin1.png").string()});
    // Cairo goes into an error state when it is handed text that is not UTF-8, so status 0 without
    // a message shows that the names were converted before they were drawn.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

TEST(EnsimPlotTb0, AmountsAreBarsOtherUnitsLines) {
  // Case does not matter, and a length per time counts as an amount too. The unit has to match as
  // a whole: mmm is refused although it begins with mm, and m and m3/s are not amounts.
  for (const char* units : {"mm", "MM", "mm/h", "cm", "in/d"}) EXPECT_TRUE(IsAmount(units));
  for (const char* units : {"dC", "m3/s", "mmm", "", "m"}) EXPECT_FALSE(IsAmount(units));
}

// Whether the tags of `xml` nest and close, every attribute value quoted; declarations,
// comments and CDATA are passed over.
bool WellFormed(std::string_view xml) {
  // Holds the names of the elements still open, innermost last. An opening tag pushes its name and
  // a closing tag has to match the last one.
  std::vector<std::string> open;
  std::size_t at = 0;
  bool root_seen = false;
  while ((at = xml.find('<', at)) != std::string_view::npos) {
    if (xml.substr(at, 4) == "<!--" || xml.substr(at, 9) == "<![CDATA[" ||
        xml.substr(at, 2) == "<?" || xml.substr(at, 2) == "<!") {
      // Comments and CDATA are tested before the plain declaration because they begin with the
      // same two characters; taken as a declaration, they would end at the first '>' inside them.
      const std::string_view close = xml.substr(at, 4) == "<!--"        ? "-->"
                                     : xml.substr(at, 9) == "<![CDATA[" ? "]]>"
                                     : xml.substr(at, 2) == "<?"        ? "?>"
                                                                        : ">";
      const std::size_t end = xml.find(close, at);
      if (end == std::string_view::npos) return false;
      // Going on behind the terminator skips the whole content, so a '<' within a comment or CDATA
      // is not taken for a tag.
      at = end + close.size();
      continue;
    }
    std::size_t end = at + 1;
    // Holds the quote character that opened the current attribute value, or 0 outside one. While
    // it is set, '>' does not end the tag, so a="x>y" is read as one value, and the other kind of
    // quote is plain text.
    char quote = 0;
    for (; end < xml.size() && (quote != 0 || xml[end] != '>'); ++end) {
      if (quote == 0 && (xml[end] == '"' || xml[end] == '\'')) {
        quote = xml[end];
      } else if (quote != 0 && xml[end] == quote) {
        quote = 0;
      } else if (quote == 0 && xml[end] == '<') {
        // A '<' outside quotes means that a new tag begins before this one was closed.
        return false;
      }
    }
    if (end >= xml.size()) return false;
    const std::string_view tag = xml.substr(at + 1, end - at - 1);
    // The name runs up to the first blank or slash. The search starts at index 1 so that the slash
    // of a closing tag does not end it at once. For "/svg" nothing is found, and the huge length
    // that results is cut by substr to the rest, "svg"; for "path d=..." the blank at index 4
    // gives "path".
    const std::string_view name =
        tag.substr(tag.front() == '/' ? 1 : 0,
                   tag.find_first_of(" \t\r\n/", 1) - (tag.front() == '/' ? 1 : 0));
    if (tag.front() == '/') {
      if (open.empty() || open.back() != name) return false;
      open.pop_back();
    } else if (tag.back() != '/') {
      if (open.empty() && root_seen) return false;  // one root element only
      // Only a tag that does not end in a slash is pushed; one like <path d="M 0 0"/> closes
      // itself and has no closing tag to wait for.
      open.emplace_back(name);
      root_seen = true;
    }
    at = end + 1;
  }
  // Elements left on the stack were never closed, as in "<svg><g>", and text without any element
  // has no root.
  return root_seen && open.empty();
}

TEST(EnsimPlotOutput, SvgIsWellFormedAndPdfIsAPdf) {
  // The checker is tried out first, because a WellFormed that accepted everything would make the
  // check of the real SVG worthless. The three samples are a '>' inside an attribute, tags that
  // cross, and tags left open.
  EXPECT_TRUE(WellFormed("<?xml version=\"1.0\"?><svg a=\"x>y\"><g><path d=\"M 0 0\"/></g></svg>"));
  EXPECT_FALSE(WellFormed("<svg><g></svg></g>"));
  EXPECT_FALSE(WellFormed("<svg><g>"));

  const ScratchDir dir;
  const std::string file = dir.Write("two.tb0", kTwoColumns).string();
  // The ending is in capitals on purpose: the format has to be recognised from .SVG as well as
  // from .svg.
  const std::string svg = (dir.path() / "two.SVG").string();
  const std::string pdf = (dir.path() / "two.pdf").string();
  ASSERT_EQ(EnsimPlot({file, "-o", svg}).status, 0);
  ASSERT_EQ(EnsimPlot({file, "-o", pdf}).status, 0);
  const std::string svg_text = program_run::ReadFile(svg);
  EXPECT_NE(svg_text.find("<svg"), std::string::npos);
  // The closing quote is left out of the search so that a unit after the number, as in 1200pt, is
  // accepted too.
  EXPECT_NE(svg_text.find("width=\"1200"), std::string::npos);
  EXPECT_TRUE(WellFormed(svg_text));
  EXPECT_EQ(program_run::ReadFile(pdf).substr(0, 5), "%PDF-");
}

TEST(EnsimPlotR2c, EachCellHasTheColourOfItsValue) {
  const ScratchDir dir;
  // Row 1 (the south edge) first: 0 and 2, then row 2: 1 and -999 (no value).
  const std::string file = dir.Write("grid.r2c",
                                     ":FileType r2c ASCII\n"
                                     ":Name basin\n"
                                     ":AttributeName 1 Elevation\n"
                                     ":AttributeUnits m\n"
                                     ":xOrigin 0\n:yOrigin 0\n"
                                     ":xCount 2\n:yCount 2\n:xDelta 1\n:yDelta 1\n"
                                     ":EndHeader\n"
                                     "0 2\n"
                                     "1 -999\n")
                               .string();
  const std::string png = (dir.path() / "grid.png").string();
  const ProgramRun run = EnsimPlot({file, "-o", png, "--width", "500", "--height", "400"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture picture(png);
  ASSERT_TRUE(picture.ok());
  EXPECT_EQ(picture.width(), 500);
  EXPECT_EQ(picture.height(), 400);

  const R2cInput input = ReadR2cInput(file);
  EXPECT_EQ(input.header.ensim.attList[0].units.trimmed(), "m");
  // The empty list of names selects every attribute, and the grid has one, so one map is expected.
  // The size has to match the one on the command line.
  const R2cLayout layout = LayOutR2c(input, SelectAttributes(input, {}), 500, 400);
  ASSERT_EQ(layout.maps.size(), 1u);
  const R2cLayout::Map& map = layout.maps[0];
  const ValueAxis& scale = map.scale;
  const auto colour = [&](double value) {
    return ScaleColour((value - scale.low) / (scale.high - scale.low));
  };
  const Rect& area = map.area;
  // With two cells each way, the cell centres lie at one and three quarters of the map. Pixel rows
  // grow downwards, so south, where the file's first row belongs, is at 0.75 of the height.
  const double west = area.left + area.width * 0.25, east = area.left + area.width * 0.75;
  const double south = area.top + area.height * 0.75, north = area.top + area.height * 0.25;
  EXPECT_TRUE(picture.Has(west, south, colour(0.0)));
  EXPECT_TRUE(picture.Has(east, south, colour(2.0)));
  EXPECT_TRUE(picture.Has(west, north, colour(1.0)));
  EXPECT_TRUE(picture.Has(east, north, kNoData));
  // The neighbouring value must not pass for this one; otherwise the checks above would hold even
  // if the rows were swapped.
  EXPECT_FALSE(picture.Has(west, north, colour(0.0)));
}

TEST(EnsimPlotErrors, MessagesAndStatuses) {
  const ScratchDir dir;
  const std::string good = dir.Write("good.tb0", kTwoColumns).string();
  // The header takes four lines and "1 2" is the fifth, so the short line is number 6, as the
  // message has to say.
  const std::string bad = dir.Write("bad.tb0",
                                    ":ColumnMetaData\n:ColumnUnits mm mm\n:EndColumnMetaData\n"
                                    ":endHeader\n1 2\n3\n")
                              .string();
  const std::string undated = dir.Write("undated.tb0",
                                        ":ColumnMetaData\n:ColumnUnits mm\n:EndColumnMetaData\n"
                                        ":endHeader\n1\n")
                                  .string();
  const std::string header_error = dir.Write("deltat.tb0", ":DeltaT 2.5\n:endHeader\n").string();
  const std::string other_type =
      dir.Write("other.tb0", ":FileType r2c ASCII\n:endHeader\n1 2\n").string();
  const std::string other_grid =
      dir.Write("other.r2c", "# a grid\n:FileType tb0 ASCII\n:xCount 1\n:yCount 1\n:endHeader\n1\n")
          .string();
  const std::string text = dir.Write("notes.txt", "x").string();
  const std::string missing = (dir.path() / "missing.tb0").string();
  const std::string out = (dir.path() / "out.png").string();
  const std::string kRunHelp = "Run with --help for more information.\n";
  // Status 2 is for a command line that cannot be accepted, and its message ends with the pointer
  // to --help. Status 1 is for a file that cannot be drawn or a picture that cannot be written,
  // and has no such pointer. The row with sub/good.tb0 gets 2 although that folder is never made:
  // the clash of output names is found from the names alone.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  } cases[] = {
      {{}, 2, "ensim-plot: no file given\n" + kRunHelp},
      {{good, "--colour"},
       2,
       "ensim-plot: The following argument was not expected: --colour\n" + kRunHelp},
      {{good, "-o"}, 2, "ensim-plot: -o: 1 required OUT missing\n" + kRunHelp},
      {{good, "-o", "x.jpg"},
       2,
       "ensim-plot: -o 'x.jpg' ends in none of .png, .svg and .pdf\n" + kRunHelp},
      {{good, good, "-o", out},
       2,
       "ensim-plot: -o names the picture of one FILE; leave it out to draw several\n" + kRunHelp},
      {{good, dir.path().string() + "/sub/good.tb0"},
       2,
       "ensim-plot: '" + good + "' and '" + dir.path().string() +
           "/sub/good.tb0' would both be drawn to 'good.png'; draw them one at a time with -o\n" +
           kRunHelp},
      {{good, "--from", "2016-02-30"},
       2,
       "ensim-plot: --from '2016-02-30' is not a date (YYYY-MM-DD, YYYY-MM or YYYY; or with /)\n" +
           kRunHelp},
      {{good, "--from", "2016-03-01", "--to", "2016-02-01"},
       2,
       "ensim-plot: --from is after --to\n" + kRunHelp},
      {{good, "--width", "50"},
       2,
       "ensim-plot: --width '50' is not a whole number from 200 to 20000\n" + kRunHelp},
      {{good, "--frame", "0"},
       2,
       "ensim-plot: --frame '0' is not a frame number (a whole number from 1)\n" + kRunHelp},
      {{good, "--at", "2016-01-01 24:00"},
       2,
       "ensim-plot: --at '2016-01-01 24:00' is not a day or a time (YYYY-MM-DD or "
       "'YYYY-MM-DD HH:MM'; or with /)\n" +
           kRunHelp},
      {{good, "--sum", "--mean"},
       2,
       "ensim-plot: --frame, --at, --sum and --mean choose what a map shows: give one\n" +
           kRunHelp},
      {{good, "--at", "2016-02-27", "--frame", "2"},
       2,
       "ensim-plot: --frame, --at, --sum and --mean choose what a map shows: give one\n" +
           kRunHelp},
      {{good, "--frame", "2", "--to", "2016"},
       2,
       "ensim-plot: --from and --to choose the frames of --sum or --mean; --frame and --at "
       "choose one\n" +
           kRunHelp},
      {{good, "--stations", missing},
       2,
       "ensim-plot: --stations: File does not exist: " + missing + "\n" + kRunHelp},
      {{good, "--stations", text},
       2,
       "ensim-plot: --stations '" + text + "' is not a tb0 file\n" + kRunHelp},
      {{good, "-o", out, "--sum"},
       1,
       "ensim-plot: " + good + ": --sum applies to r2c grids, not to tb0 series\n"},
      {{good, "-o", out, "--stations", good},
       1,
       "ensim-plot: " + good + ": --stations applies to r2c grids, not to tb0 series\n"},
      {{good, "-o", out, "--columns", "SNOW"},
       1,
       "ensim-plot: " + good +
           ": no column 'SNOW' (the columns are RAIN, TEMP, or their numbers 1 to 2)\n"},
      {{good, "-o", out, "--from", "2017-01-01"},
       1,
       "ensim-plot: " + good +
           ": no data line in the period asked for (the series runs from 2016-02-27 to "
           "2016-03-01)\n"},
      {{bad, "-o", out}, 1, "ensim-plot: " + bad + " line 6: 1 value for 2 columns: \"3\"\n"},
      {{header_error, "-o", out},
       1,
       "ensim-plot: " + header_error + " line 1: \":deltat\" value \"2.5\" is not an integer\n"},
      {{undated, "-o", out, "--to", "2016-01-01"},
       1,
       "ensim-plot: " + undated +
           ": --from and --to need a series with times (:StartDate and :DeltaT)\n"},
      {{other_type, "-o", out},
       1,
       "ensim-plot: " + other_type + " line 1: ERROR in file: Expected: TB0 Found: r2c\n"},
      {{other_grid, "-o", out},
       1,
       "ensim-plot: " + other_grid + " line 2: ERROR in file: Expected: r2c Found: tb0\n"},
      {{missing, "-o", out},
       1,
       "ensim-plot: " + missing + ": cannot open: No such file or directory\n"},
      {{text, "-o", out},
       1,
       "ensim-plot: " + text + ": not drawn: the name ends neither in tb0 nor in r2c\n"},
      {{good, "-o", (dir.path() / "no" / "such.png").string()},
       1,
       "ensim-plot: " + (dir.path() / "no" / "such.png").string() +
           ": cannot write the picture: error while writing to output stream\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = EnsimPlot(c.arguments);
    // The last argument labels a failing row; the row without arguments needs a label of its own
    // because back() may not be called on an empty vector.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
    // Every message belongs on standard error, so standard output has to stay empty in all these
    // runs.
    EXPECT_EQ(run.out, "") << shown;
  }

  // Help wins over the file given beside it: nothing is drawn, the text goes to standard output
  // and the status is 0.
  const ProgramRun usage = EnsimPlot({good, "--help"});
  EXPECT_EQ(usage.status, 0);
  EXPECT_NE(usage.out.find("Usage: ensim-plot [OPTIONS] [FILE...]\n"), std::string::npos);
  for (const char* option :
       {"-o OUT", "--columns NAME", "--from DATE", "--to DATE", "--frame N", "--at DATE", "--sum",
        "--mean", "--stations FILE", "--width PX", "--height PX", "Exit status: 0"}) {
    EXPECT_NE(usage.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(EnsimPlot({"-h"}).out, usage.out);
  // The macro has to expand to a string literal, since the compiler joins it with the literals on
  // either side.
  EXPECT_EQ(EnsimPlot({"--version"}).out, "ensim-plot " ENSIM_PLOT_VERSION "\n");
}

// CLI11's conventions: --opt=value, "--" before FILEs that look like options (right
// after --columns it ends the names instead), the last of a repeated option, --columns
// adding up over commas and repeats.
TEST(EnsimPlotOptions, ReadTheWayEveryToolReadsThem) {
  // The empty name between the commas is dropped, c still belongs to --columns, and =d adds to the
  // list, giving a, b, c, d. Of the two frames the later one, 3, stays. Behind "--" even -o is a
  // file name.
  const std::variant<Options, int> options_read =
      ReadArguments({"--columns", "a,,b", "c", "--frame", "2", "--frame=3", "--columns=d",
                     "--width=300", "--", "-x.r2c", "-o"});
  ASSERT_TRUE(std::holds_alternative<Options>(options_read));
  const Options& options = std::get<Options>(options_read);
  EXPECT_EQ(options.width, 300);
  EXPECT_EQ(options.frame, 3);
  EXPECT_EQ(options.columns, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(options.files, (std::vector<std::string>{"-x.r2c", "-o"}));

  const std::variant<Options, int> at = ReadArguments({"f.r2c", "--at=2016/02/27T06:30"});
  ASSERT_TRUE(std::holds_alternative<Options>(at));
  ASSERT_TRUE(std::get<Options>(at).at.has_value());
  // The time of day is kept as minutes since midnight, so 06:30 is 390. The T between day and time
  // is accepted as the blank is.
  EXPECT_EQ(std::get<Options>(at).at->minute, 6 * 60 + 30);
  // A period may go with --sum because it chooses the frames to add up.
  const std::variant<Options, int> sum = ReadArguments({"f.r2c", "--sum", "--from", "2016"});
  ASSERT_TRUE(std::holds_alternative<Options>(sum));
  EXPECT_EQ(std::get<Options>(sum).summary, Summary::kSum);
}

}  // namespace
}  // namespace ensim_plot
