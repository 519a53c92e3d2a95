// met-grid refuses bad grids, elevation grids, tb0 files and command lines with status 1
// or 2 and a message naming the file and what is wrong, and a run that fails leaves no
// output under its name and no temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "met_grid_files.h"
#include "program_run.h"

namespace met_grid_test {
namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ScratchDir;

// A bad input or command line: the files of the scratch folder besides rain.tb0, the
// arguments, then the test grid's when `grid`, the status and a piece of stderr.
struct BadRun {
  const char* what;
  // Written to the scratch folder after the default rain.tb0, so an entry named rain.tb0 supplies
  // the tb0 that the run reads.
  std::map<std::string, std::string> files;
  std::vector<std::string> arguments;
  bool grid;  // the test grid's --origin, --delta, --count follow the arguments
  int status;
  // Looked for anywhere in stderr, so a case may give only the part that does not vary, such as
  // "cannot open: " without the system's own text.
  const char* message;
};

// The names of the files in `folder`, in order.
std::vector<std::string> FolderNames(const fs::path& folder) {
  // directory_iterator gives entries in no specified order, so the names are sorted before a test
  // compares them with a fixed list.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string GridFile(const std::string& replace, const std::string& by) {
  std::string text = kUtmGrid;
  const std::size_t at = text.find(replace);
  return at == std::string::npos ? text : text.replace(at, replace.size(), by);
}

// Each case changes one thing in an input or command line that is otherwise complete, so the
// message expected can come only from that change.
TEST(MetGridErrors, RefusesBadInputsAndCommandLines) {
  const TestGrid grid;
  // 30 values for the 6 x 5 grid. The 3 x 2 file below is made from the same vector and takes its
  // first 6.
  std::vector<double> flat(static_cast<std::size_t>(grid.x_count * grid.y_count), 500.0);
  // Same origin and cell size as the test grid, so the counts are the only difference the
  // elevation check can meet.
  const TestGrid small{grid.x_origin, grid.y_origin, grid.x_delta, grid.y_delta, 3, 2};
  const BadRun cases[] = {
      {"grid without counts",
       {{"g.r2c", GridFile(":xCount                        5\n", "")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: no :xCount line"},
      {"grid without deltas",
       {{"g.r2c", GridFile(":yDelta             12000.000000\n", "")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: no :yDelta line"},
      {"count not positive",
       {{"g.r2c", GridFile("yCount                        4", "yCount 0")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c line 11: :yCount \"0\" is not positive"},
      {"delta not positive",
       {{"g.r2c", GridFile("xDelta             15000.000000", "xDelta -1.5")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c line 12: :xDelta \"-1.5\" is not positive"},
      {"too many cells",
       {{"g.r2c", GridFile(":xCount                        5\n:yCount                        4",
                           ":xCount 16385\n:yCount 16384")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: a grid of 16385 x 16384 cells is more than 268,435,456 cells"},
      {"UTM without zone",
       {{"g.r2c", GridFile(":Zone               11\n", "")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: a UTM grid without a :Zone line"},
      {"unknown projection",
       {{"g.r2c", GridFile("UTM", "POLARSTEREO")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: projection \"POLARSTEREO\" is not one met-grid knows (LATLONG or UTM)"},
      {"no projection",
       {{"g.r2c", GridFile(":Projection         UTM\n", "")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: projection \"Cartesian\" is not one met-grid knows (LATLONG or UTM) "
       "(the file has no :Projection line)"},
      {"other ellipsoid",
       {{"g.r2c", GridFile("GRS80", "CLARKE1866")}},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: :Ellipsoid \"CLARKE1866\" is not one met-grid takes for UTM"},
      {"grid file missing",
       {},
       {"rain.tb0", "--grid", "g.r2c"},
       false,
       1,
       "met-grid: g.r2c: cannot open: "},
      {"elevation grid of another size",
       {{"dem.r2c", ElevationR2c(small, flat)}},
       {"rain.tb0", "--lapse-rate", "-6.5", "--elevation", "dem.r2c"},
       true,
       1,
       "met-grid: dem.r2c: an elevation grid of 3 x 2 cells for a grid of 6 x 5"},
      {"elevation attribute missing",
       {{"dem.r2c", ElevationR2c(grid, flat)}},
       {"rain.tb0", "--lapse-rate", "-6.5", "--elevation", "dem.r2c:height"},
       true,
       1,
       "met-grid: dem.r2c: no attribute named \"height\" (it has Slope, Elevation)"},
      {"lapse rate without elevations",
       {},
       {"rain.tb0", "--lapse-rate", "-6.5"},
       true,
       1,
       "met-grid: --lapse-rate needs the cells' elevations: give --elevation FILE[:NAME]"},
      {"tb0 missing",
       {},
       {"missing.tb0"},
       true,
       1,
       "met-grid: missing.tb0: cannot open: No such file or directory"},
      {"tb0 value not a number",
       {{"rain.tb0", Tb0Text("mm").replace(Tb0Text("mm").rfind("1000"), 4, "1.2.3")}},
       {"rain.tb0"},
       true,
       1,
       "met-grid: rain.tb0 line 20: value 6 \"1.2.3\" is not a number"},
      {"tb0 without positions",
       {{"rain.tb0",
         ":DeltaT 24\n:StartDate 2016/01/01\n:ColumnMetaData\n:ColumnName A B\n"
         ":EndColumnMetaData\n:EndHeader\n1 2\n"}},
       {"rain.tb0"},
       true,
       1,
       "met-grid: rain.tb0: no column positions (:ColumnLocationX and"},
      {"tb0 of different units",
       {{"rain.tb0",
         ":DeltaT 24\n:StartDate 2016/01/01\n:ColumnMetaData\n:ColumnUnits mm dC\n"
         ":ColumnLocationX -114 -113\n:ColumnLocationY 51 51\n"
         ":EndColumnMetaData\n:EndHeader\n1 2\n"}},
       {"rain.tb0"},
       true,
       1,
       "met-grid: rain.tb0: columns of different units: \"mm\" (column 1) and"},
      {"tb0 positions in UTM",
       {{"rain.tb0", Tb0Text("mm").replace(Tb0Text("mm").find("LATLONG"), 7, "UTM")}},
       {"rain.tb0"},
       true,
       1,
       "met-grid: rain.tb0: column positions in projection \"UTM\": met-grid reads them as "
       "longitude and latitude (LATLONG)"},
      {"tb0 without start",
       {{"rain.tb0", Tb0Text("mm").replace(Tb0Text("mm").find(":StartDate"), 1, "#")}},
       {"rain.tb0"},
       true,
       1,
       "met-grid: rain.tb0: no :StartDate line"},
      {"no grid",
       {},
       {"rain.tb0"},
       false,
       2,
       "met-grid: no grid: give --grid FILE, or --origin X Y"},
      {"grid twice",
       {{"g.r2c", kUtmGrid}},
       {"rain.tb0", "--grid", "g.r2c"},
       true,
       2,
       "met-grid: --grid and --origin, --delta, --count give a grid each"},
      {"origin alone",
       {},
       {"rain.tb0", "--origin", "-114", "50"},
       false,
       2,
       "met-grid: --origin, --delta and --count give a grid together"},
      {"count not positive on the command line",
       {},
       {"rain.tb0", "--origin", "-114", "50", "--delta", "0.1", "0.1", "--count", "0", "4"},
       false,
       1,
       "met-grid: the grid of --origin, --delta, --count: a grid of 0 x 4 cells: counts must be "
       "positive\n"},
      {"beyond the pole",
       {},
       {"rain.tb0", "--origin", "-114", "80", "--delta", "1", "1", "--count", "4", "40"},
       false,
       1,
       "reach beyond the poles"},
      {"power out of range", {}, {"rain.tb0", "--power", "25"}, true, 2, "met-grid: --power"},
      {"neighbours not positive",
       {},
       {"rain.tb0", "--neighbours", "0"},
       true,
       2,
       "met-grid: --neighbours"},
      {"unknown option", {}, {"rain.tb0", "--bogus"}, true, 2, "met-grid: "},
      {"-o and --netcdf the same",
       {},
       {"rain.tb0", "-o", "x.out", "--netcdf", "x.out"},
       true,
       2,
       "met-grid: the r2c and --netcdf would both be 'x.out'"},
      {"-o with two files",
       {{"rain2.tb0", Tb0Text("mm")}},
       {"rain.tb0", "rain2.tb0", "-o", "x.r2c"},
       true,
       2,
       "met-grid: -o names the r2c of one TB0FILE"},
  };
  for (const BadRun& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for every case, so that no file of an earlier case can satisfy or upset the
    // checks below.
    const ScratchDir dir;
    // The default comes first; the case's own files must follow it to be able to replace it.
    dir.Write("rain.tb0", Tb0Text("mm"));
    for (const auto& [name, content] : c.files) dir.Write(name, content);
    std::vector<std::string> arguments = c.arguments;
    // The geometry goes after the case's arguments, so an option under test that lacks a value
    // would be followed by --origin.
    if (c.grid) {
      const std::vector<std::string> geometry = GridArguments(grid);
      arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    }
    const ProgramRun run = MetGrid(arguments, dir.path());
    EXPECT_EQ(run.status, c.status) << run.err;
    // Errors belong on stderr alone; stdout stays empty even when the run fails.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Command-line errors also end by pointing to --help; the check is made for status 2 only.
    if (c.status == 2) {
      EXPECT_TRUE(run.err.ends_with("\nRun with --help for more information.\n")) << run.err;
    }
    // Input grids such as g.r2c and dem.r2c are listed in c.files and may stay. Another .r2c would
    // be output of the failed run, and ".tmp" is refused anywhere in a name.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_FALSE(name.ends_with(".r2c") && !c.files.count(name)) << name;
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
}

TEST(MetGridErrors, AFailedRunLeavesNoOutputUnderItsName) {
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0Text("mm"));
  // A NetCDF in a folder that does not exist is refused before the r2c is begun.
  std::vector<std::string> arguments = {"rain.tb0", "-o", "rain.r2c", "--netcdf",
                                        "nowhere/rain.nc"};
  const std::vector<std::string> geometry = GridArguments(TestGrid());
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  // Stands where -o points. Finding it unchanged after the run shows that the failure over the
  // NetCDF neither emptied nor replaced an earlier result.
  dir.Write("rain.r2c", "the previous grid\n");
  const ProgramRun run = MetGrid(arguments, dir.path());
  EXPECT_EQ(run.status, 1);
  // Compared whole, so nothing else may be printed. The folder appears with its full path, the
  // file as it was given on the command line.
  EXPECT_EQ(run.err, "met-grid: the folder " + (dir.path() / "nowhere").string() +
                         " does not exist, so nowhere/rain.nc cannot be written\n");
  EXPECT_EQ(program_run::ReadFile(dir.path() / "rain.r2c"), "the previous grid\n");
  // The exact list also shows that the folder "nowhere" was not created.
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"rain.r2c", "rain.tb0"}));
}

// A NetCDF that cannot be written whole (here the file-size limit reached) ends the run
// with its message and status 1, leaves no temporary file behind, and the NetCDF library's
// shutdown at the exit, with the file it could not close, does not bring the run down.
TEST(MetGridErrors, ANetcdfThatCannotBeWrittenEndsTheRunWithItsMessage) {
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0Text("mm"));
  // 160,000 cells a step: at 4 bytes a cell one step is 640,000 bytes, far above the limit set
  // below.
  const TestGrid large{-114.8, 50.4, 0.002, 0.002, 400, 400};
  // With sh -c the first argument after the script is $0, here the program, and the rest are "$@".
  // ulimit -f counts blocks of 512 bytes, so 64 is 32 KB. Going over it normally kills the process
  // with SIGXFSZ; the empty trap makes the signal ignored, which exec passes on, so the write
  // returns an error the program can report. The r2c goes to /dev/null, a device the limit does
  // not touch, which leaves the NetCDF to reach it.
  std::vector<std::string> arguments = {
      "-c",          "trap '' XFSZ; ulimit -f 64 && exec \"$0\" \"$@\"",
      MET_GRID_PATH, "rain.tb0",
      "-o",          "/dev/null",
      "--netcdf",    "rain.nc"};
  const std::vector<std::string> geometry = GridArguments(large);
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun run = program_run::Run("/bin/sh", arguments, {.directory = dir.path()});
  EXPECT_EQ(run.status, 1) << run.err;
  // The text stops at "cannot " because the NetCDF call that meets the limit depends on when the
  // library flushes its buffers.
  EXPECT_NE(run.err.find("met-grid: rain.nc: NetCDF cannot "), std::string::npos) << run.err;
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"rain.tb0"}));
}

// An error quotes at most the start of a long line, and a header line longer than the
// library reads is an error at its line rather than cut.
TEST(MetGridErrors, LongLinesGiveShortErrors) {
  const std::string tb0 = Tb0Text("mm");
  std::string long_data_line;
  // 20,000 values of 4 characters make a line of 80,000.
  for (int value = 0; value < 20'000; ++value) long_data_line += " 1.5";
  long_data_line += '\n';
  // Fifty rounds of "1.5 " give exactly 200 characters, so the quote ends with a blank before the
  // dots.
  std::string quoted;  // its start, without the blank before it
  while (quoted.size() < 200) quoted += "1.5 ";
  const std::string long_name = ":Name " + std::string(40'000, 'n') + "\n";
  // The "value" line holds six words for the six columns, so the count of values is right and the
  // run gets as far as reading the first one as a number.
  const struct {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"data line", tb0 + long_data_line,
       "met-grid: rain.tb0 line 21: 20000 values for 6 columns: \"" + quoted.substr(0, 200) +
           "...\"\n"},
      {"value", tb0 + std::string(500, 'x') + " 1 2 3 4 5\n",
       "met-grid: rain.tb0 line 21: value 1 \"" + std::string(200, 'x') +
           "...\" is not a number\n"},
      {"header line", long_name + tb0,
       "met-grid: rain.tb0 line 1: :name line of more than 32768 characters: the header's lines "
       "are read up to 32768\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", c.text);
    std::vector<std::string> arguments = {"rain.tb0"};
    const std::vector<std::string> geometry = GridArguments(TestGrid());
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    const ProgramRun run = MetGrid(arguments, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with(c.message)) << run.err;
    // ends_with would accept any amount of text before the message; this bound makes sure the long
    // line is not printed there as well.
    EXPECT_LT(run.err.size(), 400u);
  }
}

// A grid that cannot fit in the memory the process may take is refused before anything is
// written, saying how much it would need: here the NetCDF's frame of 16384 x 16384 cells
// (1 GB) under an address space of 200 MB.
TEST(MetGridErrors, AGridThatCannotFitIsRefusedBeforeAnyWork) {
#if defined(__SANITIZE_ADDRESS__)
  // GTEST_SKIP returns from the test, so the run below is not started.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0Text("mm"));
  // 16384 x 16384 is exactly the largest number of cells allowed, so the count check lets it pass
  // and memory is what stops it. The small steps keep the grid to about 1.64 degrees a side, clear
  // of the poles.
  const TestGrid huge{-114.8, 50.4, 0.0001, 0.0001, 16384, 16384};
  // ulimit -v counts in units of 1024 bytes. The limit is set in the shell and kept through exec;
  // the && keeps the program from running without it.
  std::vector<std::string> arguments = {"-c",          "ulimit -v 200000 && exec \"$0\" \"$@\"",
                                        MET_GRID_PATH, "rain.tb0",
                                        "-o",          "rain.r2c",
                                        "--netcdf",    "rain.nc"};
  const std::vector<std::string> geometry = GridArguments(huge);
  arguments.insert(arguments.end(), geometry.begin(), geometry.end());
  const ProgramRun run = program_run::Run("/bin/sh", arguments, {.directory = dir.path()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  // The 5 neighbours are the five stations of kStations; the sixth column has no position.
  EXPECT_NE(run.err.find("met-grid: rain.tb0: gridding onto 16384 x 16384 cells with 5 "
                         "neighbours needs about "),
            std::string::npos)
      << run.err;
  // The two amounts are not compared, since they depend on the program's estimate and on the
  // memory already in use.
  EXPECT_NE(run.err.find(" MB of memory; "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" MB are available\n"), std::string::npos) << run.err;
  EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"rain.tb0"}));
}

}  // namespace
}  // namespace met_grid_test
