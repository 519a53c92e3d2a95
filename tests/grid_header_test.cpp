// The grid files that the programs refuse by the grid-geometry unit's one rule: a grid
// without its :xOrigin or :yOrigin line (named, with the misspelt line that no parser
// took), a grid line's number with characters after it (the decimal comma named); and
// grid values that are not numbers: an error at their line in met-grid, a warning with
// their count and the first line in ensim-info. The real programs, run in a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ScratchDir;

// A LATLONG grid of 3 x 2 cells with their elevations; lines 4 and 5 are the origin, 9
// the :xDelta, 12 and 13 the values.
constexpr char kGrid[] =
    ":FileType r2c  ASCII  EnSim 1.0\n"
    ":Projection         LATLONG\n"
    ":Ellipsoid          WGS84\n"
    ":xOrigin            -80.5\n"
    ":yOrigin            43.0\n"
    ":AttributeName 1 Elevation\n"
    ":xCount 3\n"
    ":yCount 2\n"
    ":xDelta 0.25\n"
    ":yDelta 0.25\n"
    ":EndHeader\n"
    "200 210 220\n"
    "230 240 250\n";

std::string Replaced(const std::string& replace, const std::string& by) {
  std::string text = kGrid;
  const std::size_t at = text.find(replace);
  EXPECT_NE(at, std::string::npos) << replace;
  return at == std::string::npos ? text : text.replace(at, replace.size(), by);
}

struct Program {
  const char* name;
  const char* path;
  std::vector<std::string> arguments;  // reading the grid g.r2c
};

const Program kGridReaders[] = {
    {"met-grid", MET_GRID_PATH, {"rain.tb0", "--grid", "g.r2c", "-o", "out.r2c"}},
    {"met-sta-list", MET_STA_LIST_PATH, {"--grid", "g.r2c", "-o", "out.txt"}},
    {"ensim-plot", ENSIM_PLOT_PATH, {"g.r2c", "-o", "out.png"}},
};

// Every program that reads a model's grid refuses these, with status 1, the same message
// and no output.
TEST(GridHeader, EveryGridReaderRefusesAMissingOriginAndAPartNumber) {
  const struct {
    const char* what;
    std::string replace;
    std::string by;
    std::string message;  // after "<program>: g.r2c"
  } cases[] = {
      {"misspelt :xOrigin", ":xOrigin", ":xOrgin",
       ": no :xOrigin line: the grid needs :xOrigin and :yOrigin; no reader of an r2c header "
       "takes line 4 \":xOrgin            -80.5\""},
      {"misspelt :yOrigin", ":yOrigin", ":yOrign",
       ": no :yOrigin line: the grid needs :xOrigin and :yOrigin; no reader of an r2c header "
       "takes line 5 \":yOrign            43.0\""},
      {"no origin at all", ":xOrigin            -80.5\n:yOrigin            43.0\n", "",
       ": no :xOrigin or :yOrigin line: the grid needs :xOrigin and :yOrigin"},
      {"decimal comma in the origin", "-80.5", "-80,5",
       " line 4: :xOrigin \"-80,5\" is not a number (a decimal comma: write -80.5)"},
      {"decimal comma in a delta", ":xDelta 0.25", ":xDelta 0,25",
       " line 9: :xDelta \"0,25\" is not a number (a decimal comma: write 0.25)"},
      {"letters in the origin", "-80.5", "12x.5",
       " line 4: \":xorigin\" value \"12x.5\" is not a number"},
      {"a count with a fraction", ":yCount 2", ":yCount 2,5",
       " line 8: :yCount \"2,5\" is not a whole number"},
  };
  for (const auto& c : cases) {
    for (const Program& program : kGridReaders) {
      SCOPED_TRACE(std::string(c.what) + ", " + program.name);
      const ScratchDir dir;
      dir.Write("g.r2c", Replaced(c.replace, c.by));
      const ProgramRun run =
          program_run::Run(program.path, program.arguments, {.directory = dir.path()});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, std::string(program.name) + ": g.r2c" + c.message + "\n");
      EXPECT_FALSE(fs::exists(dir.path() / "out.r2c") || fs::exists(dir.path() / "out.txt") ||
                   fs::exists(dir.path() / "out.png"));
    }
  }
}

// Grid values that are not numbers: met-grid's --elevation stops at the first, ensim-info
// reads on and warns; a file that ends before its values: met-grid refuses it.
TEST(GridHeader, GridValuesThatAreNotNumbersAreNamedAtTheirLine) {
  const struct {
    const char* what;
    std::string replace;
    std::string by;
    std::string met_grid;    // after "met-grid: e.r2c"
    std::string ensim_info;  // the warning
  } cases[] = {
      {"letters in a value", "230 240 250", "230 12x.5 250",
       " line 13: the value \"12x.5\" is not a number",
       "1 grid value is not a number (counted as 0.0), the first at line 13: \"12x.5\""},
      {"not a number, twice", "200 210 220\n230 240 250", "200 nan 220\n230 nan 250",
       " line 12: the value \"nan\" is not a number, nor is 1 more value",
       "2 grid values are not numbers (counted as 0.0), the first at line 12: \"nan\""},
      {"a value written over", "230 240 250", "230 2.4e99 250",
       " line 13: the value \"2.4e99\" is not a number",
       "1 grid value is not a number (counted as 0.0), the first at line 13: \"2.4e99\""},
      // Blanks give the room that the values need: ensim-info keeps the library's rule
      // for a file that ends early (the rest 0.0), met-grid wants every elevation.
      {"the file ends early", "230 240 250\n", "230" + std::string(12, ' ') + "\n",
       " line 14: the file ends before the last of the grid's values", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("g.r2c", kGrid);
    dir.Write("e.r2c", Replaced(c.replace, c.by));
    const ProgramRun grid = program_run::Run(MET_GRID_PATH,
                                             {"rain.tb0", "--grid", "g.r2c", "--lapse-rate", "-6.5",
                                              "--elevation", "e.r2c:Elevation", "-o", "out.r2c"},
                                             {.directory = dir.path()});
    EXPECT_EQ(grid.status, 1);
    EXPECT_EQ(grid.err, "met-grid: e.r2c" + c.met_grid + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "out.r2c"));

    const ProgramRun info = program_run::Run(ENSIM_INFO_PATH, {"e.r2c"}, {.directory = dir.path()});
    EXPECT_EQ(info.status, 0) << info.err;
    if (c.ensim_info.empty()) {
      EXPECT_EQ(info.out.find("warnings:"), std::string::npos) << info.out;
    } else {
      EXPECT_NE(info.out.find("  warnings:\n    " + c.ensim_info + "\n"), std::string::npos)
          << info.out;
    }
  }
}

}  // namespace
