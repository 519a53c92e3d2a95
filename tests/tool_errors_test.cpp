// The programs end to end on inputs and places that are wrong in ways a user meets: a
// file without a line feed (a device of zero bytes through a link), a full disk (the
// file-size limit), a file of another type under an r2c name, an output folder that does
// not exist, SIGHUP during a run, and the temporary files a killed run left behind. Each
// stops at once, in one line with its status, and leaves no file it did not finish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "quarn_tree.h"
#include "test_data.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;

// A tb0 of two stations and `steps` daily steps (station A from 1.0 up, B every value
// missing when `b_missing`, else from 2.0 up), or of station A alone.
std::string Tb0(int steps, bool two_stations = true, bool every_value_missing = false) {
  std::ostringstream out;
  out << ":FileType tb0  ASCII  EnSim 1.0\n:Projection LATLONG\n:StartDate 2016/01/01\n"
      << ":StartTime 00:00:00.0\n:DeltaT 24\n:ColumnMetaData\n"
      << (two_stations ? "   :ColumnUnits mm mm\n   :ColumnName A B\n"
                         "   :ColumnLocationX -114.0 -113.5\n   :ColumnLocationY 51.0 51.2\n"
                       : "   :ColumnUnits mm\n   :ColumnName A\n"
                         "   :ColumnLocationX -114.0\n   :ColumnLocationY 51.0\n")
      << ":EndColumnMetaData\n:EndHeader\n";
  for (int k = 0; k < steps; ++k) {
    const double a = every_value_missing ? -999.0 : 1.0 + k;
    out << a;
    if (two_stations) out << ' ' << (every_value_missing ? -999.0 : 2.0 + k);
    out << '\n';
  }
  return out.str();
}

// A grid of `columns` x `rows` cells of 0.01 degrees around the stations of Tb0.
std::vector<std::string> Grid(int columns = 4, int rows = 3) {
  return {"--origin",
          "-114.2",
          "50.9",
          "--delta",
          "0.01",
          "0.01",
          "--count",
          std::to_string(columns),
          std::to_string(rows)};
}

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Runs `program` with `arguments` in `directory` from a shell that first runs `setup`
// (a limit, a redirection), as a user's shell would.
ProgramRun InShell(const std::string& setup, const std::string& program,
                   const std::vector<std::string>& arguments, const fs::path& directory) {
  std::vector<std::string> shell = {"-c", setup + "\nexec \"$0\" \"$@\"", program};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return program_run::Run("/bin/sh", shell, {.directory = directory});
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The first line of `text`, with its line end.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

// The memory a program may take in these runs, in KiB: enough for every program and its
// libraries, far below what reading an endless line would take. The address sanitizer
// reserves terabytes of address space for itself: its builds run without the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr char kMemoryLimit[] = ":";
#else
constexpr char kMemoryLimit[] = "ulimit -v 600000";
#endif

constexpr char kHeaderLine[] =
    " line 1: a line of more than 32768 characters: the header's lines are read up to 32768\n";

// Every reader, given a file that is one endless line (a link to /dev/zero), stops at
// the line's limit and names it, with status 1, in little memory.
TEST(EndlessLines, EveryReaderStopsAtTheLimitOfItsLines) {
  const std::string tooLong = " is longer than 32768 characters";
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    std::string message;  // the first line of standard error
  } cases[] = {
      {"ensim-info tb0",
       ENSIM_INFO_PATH,
       {"zero.tb0"},
       std::string("ensim-info: zero.tb0") + kHeaderLine},
      {"ensim-info r2c",
       ENSIM_INFO_PATH,
       {"zero.r2c"},
       std::string("ensim-info: zero.r2c") + kHeaderLine},
      {"ensim-info event",
       ENSIM_INFO_PATH,
       {"zero.evt"},
       std::string("ensim-info: zero.evt") + kHeaderLine},
      {"met-grid series", MET_GRID_PATH, Joined({"zero.tb0", "-o", "out.r2c"}, Grid()),
       std::string("met-grid: zero.tb0") + kHeaderLine},
      {"met-grid grid",
       MET_GRID_PATH,
       {"rain.tb0", "--grid", "zero.r2c", "-o", "out.r2c"},
       std::string("met-grid: zero.r2c") + kHeaderLine},
      {"met-grid elevation",
       MET_GRID_PATH,
       {"rain.tb0", "--grid", "grid.r2c", "--lapse-rate", "-6.5", "--elevation", "zero.r2c", "-o",
        "out.r2c"},
       std::string("met-grid: zero.r2c") + kHeaderLine},
      {"ensim-plot tb0",
       ENSIM_PLOT_PATH,
       {"zero.tb0", "-o", "out.png"},
       std::string("ensim-plot: zero.tb0") + kHeaderLine},
      {"ensim-plot r2c",
       ENSIM_PLOT_PATH,
       {"zero.r2c", "-o", "out.png"},
       std::string("ensim-plot: zero.r2c") + kHeaderLine},
      {"met-sta-list inventory",
       MET_STA_LIST_PATH,
       {"--inventory", "zero.csv", "--id", "57"},
       "met-sta-list: \"zero.csv\": line 1" + tooLong + "\n"},
      {"met-sta-list grid",
       MET_STA_LIST_PATH,
       {"--inventory", "inventory.csv", "--grid", "zero.r2c", "--id", "57"},
       std::string("met-sta-list: zero.r2c") + kHeaderLine},
  };
  const ScratchDir dir;
  for (const char* name : {"zero.tb0", "zero.r2c", "zero.evt", "zero.csv"}) {
    fs::create_symlink("/dev/zero", dir.path() / name);
  }
  dir.Write("rain.tb0", Tb0(3));
  dir.Write("grid.r2c", ReadFile(test_data::Path("four_days_rain.r2c")));
  dir.Write("inventory.csv", ReadFile(test_data::Path("inventory/archive_form.csv")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = InShell(kMemoryLimit, c.program, c.arguments, dir.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(FirstLine(run.err), c.message) << run.err;
  }
}

// quarn's station list, climate files, inventory and its dialogue on standard input.
TEST(EndlessLines, QuarnStopsAtTheLimitOfItsLines) {
  const struct {
    const char* what;
    std::string endless;  // the file linked to /dev/zero
    std::vector<std::string> arguments;
    std::string message;  // the end of standard error
  } cases[] = {
      {"station list",
       "met_sta_list.txt",
       {"2016", "2016"},
       "in Quarn: met_sta_list.txt cannot be read: line 1 is longer than 32768 characters\n"},
      {"climate file",
       "sta_707_2016.csv",
       {"2016", "2016"},
       "exists but cannot be read: line 1 is longer than 32768 characters\n"},
      {"inventory",
       "inventory.csv",
       {"--inventory", "inventory.csv", "2016", "2016"},
       "in Quarn: the station inventory inventory.csv cannot be read: line 1 is longer than "
       "32768 characters\n"},
      {"standard input",
       "",
       {},
       "in Quarn: the start year is given on a line longer than 32768 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const quarn_test::QuarnTree tree;
    tree.Write("met_sta_list.txt", quarn_test::StationLine("TARNVALE", " 707"));
    tree.Write("sta_707_2016.csv", quarn_test::ClimateFile(2016, 3, "1.0", "-1.0", "0.5"));
    tree.Write("inventory.csv", quarn_test::InventoryText({}));
    if (!c.endless.empty()) {
      fs::remove(tree.work() / c.endless);
      fs::create_symlink("/dev/zero", tree.work() / c.endless);
    }
    const ProgramRun run = InShell(std::string(kMemoryLimit) + "\nexec </dev/zero", QUARN_PATH,
                                   c.arguments, tree.work());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.err.ends_with(c.message)) << run.err;
  }
}

// An elevation grid whose header ends with the file (no :EndHeader, no values) but
// announces many cells is refused before its values are made room for: once, 148 million
// cells took 1.8 GB.
TEST(EndlessLines, AnElevationGridWithoutValuesTakesNoMemory) {
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0(3));
  dir.Write("grid.r2c",
            ":FileType r2c  ASCII  EnSim 1.0\n:Projection LATLONG\n:xOrigin -114.2\n"
            ":yOrigin 50.9\n:xCount 74037096\n:yCount 2\n:xDelta 0.000001\n:yDelta 0.01");
  const ProgramRun run = InShell(kMemoryLimit, MET_GRID_PATH,
                                 {"rain.tb0", "--grid", "grid.r2c", "--elevation", "grid.r2c",
                                  "--lapse-rate", "-6.5", "-o", "out.r2c"},
                                 dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "met-grid: grid.r2c: 0 characters after the header cannot hold its 74037096 x 2 "
            "values\n");
}

// A data line without end, after a good header (a pipe fed the header, then zero bytes),
// stops its reader at 16 MB with the line's number.
TEST(EndlessLines, DataLinesStopAtTheirLimit) {
  const std::string tb0_header = Tb0(0);  // 12 header lines
  const std::string r2c = ReadFile(test_data::Path("four_days_rain.r2c"));
  const std::string r2c_header = r2c.substr(0, r2c.find(":Frame"));
  const std::string limit =
      ": a data line of more than 16777216 characters: the data lines are read up to 16777216\n";
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    std::string header;
    std::string message;  // the first line of standard error
  } cases[] = {
      {"ensim-info",
       ENSIM_INFO_PATH,
       {"endless.tb0"},
       tb0_header,
       "ensim-info: endless.tb0 line 13" + limit},
      {"met-grid", MET_GRID_PATH, Joined({"endless.tb0", "-o", "out.r2c"}, Grid()), tb0_header,
       "met-grid: endless.tb0 line 13" + limit},
      {"ensim-plot",
       ENSIM_PLOT_PATH,
       {"endless.r2c", "-o", "out.png"},
       r2c_header,
       "ensim-plot: endless.r2c line 28: a data line of more than 16777216 characters\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("header", c.header);
    const std::string pipe = c.arguments.front();
    const std::string feed =
        "mkfifo " + pipe + " && { timeout 60 cat header /dev/zero > " + pipe + " 2>/dev/null & }";
    const ProgramRun run =
        InShell(std::string(kMemoryLimit) + "\n" + feed, c.program, c.arguments, dir.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(FirstLine(run.err), c.message) << run.err;
  }
}

// Under a file-size limit (a full disk: 2 blocks, room for the messages on standard
// error but not for the results), every result is refused with the system's own reason,
// and no file is left: neither the result nor its temporary file.
TEST(FullDisk, EveryResultSaysTheSystemsReasonAndLeavesNoFile) {
  const std::string no_room = "trap '' XFSZ\nulimit -f 2";
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    std::string message;  // in standard error, before the reason
  } cases[] = {
      {"met-grid r2c", MET_GRID_PATH, Joined({"rain.tb0", "-o", "out.r2c"}, Grid(100, 100)),
       "met-grid: out.r2c: cannot write: "},
      {"met-grid NetCDF", MET_GRID_PATH,
       Joined({"rain.tb0", "-o", "/dev/null", "--netcdf", "out.nc"}, Grid(100, 100)),
       "met-grid: out.nc: NetCDF cannot "},
      {"met-sta-list",
       MET_STA_LIST_PATH,
       {"--inventory", "inventory.csv", "--daily", "1900", "2030", "--download-script", "get.sh"},
       "met-sta-list: \"get.sh\": cannot be written: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", Tb0(3));
    dir.Write("inventory.csv", ReadFile(test_data::Path("inventory/archive_form.csv")));
    const ProgramRun run = InShell(no_room, c.program, c.arguments, dir.path());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(": File too large\n")) << run.err;
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"inventory.csv", "rain.tb0"}));
  }

  const quarn_test::QuarnTree tree;
  tree.Write("met_sta_list.txt", quarn_test::StationLine("TARNVALE", " 707"));
  tree.Write("sta_707_2016.csv", quarn_test::ClimateFile(2016, 366, "1.0", "-1.0", "0.5"));
  const ProgramRun run =
      InShell(no_room + "\nexec >/dev/null", QUARN_PATH, {"2016", "2016"}, tree.work());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "in Quarn: writing ../20160101_rag.tb0 failed: File too large\n");
  EXPECT_TRUE(fs::is_empty(tree.root() / "tempg"));
  EXPECT_EQ(Names(tree.root() / "raing"), (std::set<std::string>{"met"}));
}

// A file whose :FileType is not the one its name says (a tb0 named .r2c) is refused in
// one line naming its :FileType line, without the library's own text beside it; ensim-info
// ends with status 1 on it.
TEST(OneLineErrors, AFileOfAnotherTypeIsOneLine) {
  const ScratchDir dir;
  const std::string tb0 = ReadFile(test_data::Path("converter_precip.tb0"));
  dir.Write("rain.tb0", tb0);
  dir.Write("tb0.r2c", tb0);
  std::string r2c_named_tb0 = tb0;
  r2c_named_tb0.replace(r2c_named_tb0.find(":FileType tb0"), 13, ":FileType r2c");
  dir.Write("r2c.tb0", r2c_named_tb0);
  dir.Write("inventory.csv", ReadFile(test_data::Path("inventory/archive_form.csv")));
  const std::string tb0_as_r2c = "tb0.r2c line 2: not an r2c file (:FileType \"tb0\")\n";
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"met-grid grid",
       MET_GRID_PATH,
       {"rain.tb0", "--grid", "tb0.r2c"},
       "met-grid: " + tb0_as_r2c},
      {"met-grid series", MET_GRID_PATH, Joined({"r2c.tb0"}, Grid()),
       "met-grid: r2c.tb0 line 2: not a tb0 file (:FileType \"r2c\")\n"},
      {"met-sta-list grid",
       MET_STA_LIST_PATH,
       {"--inventory", "inventory.csv", "--grid", "tb0.r2c", "--id", "57"},
       "met-sta-list: " + tb0_as_r2c},
      {"ensim-info r2c",
       ENSIM_INFO_PATH,
       {"tb0.r2c"},
       "ensim-info: tb0.r2c line 2: not an r2c file as its name says (:FileType \"tb0\")\n"},
      {"ensim-info tb0",
       ENSIM_INFO_PATH,
       {"r2c.tb0"},
       "ensim-info: r2c.tb0 line 2: not a tb0 file as its name says (:FileType \"r2c\")\n"},
      {"ensim-plot",
       ENSIM_PLOT_PATH,
       {"tb0.r2c", "-o", "out.png"},
       "ensim-plot: tb0.r2c line 2: ERROR in file: Expected: r2c Found: tb0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = program_run::Run(c.program, c.arguments, {.directory = dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(Names(dir.path()),
            (std::set<std::string>{"inventory.csv", "r2c.tb0", "rain.tb0", "tb0.r2c"}));
}

// An output in a folder that does not exist is refused before any work: no other output
// of the run is written.
TEST(OutputFolders, AMissingFolderIsRefusedBeforeAnyWork) {
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    std::string missing;  // the output in the missing folder
  } cases[] = {
      {"cross-validation CSV", MET_GRID_PATH,
       Joined({"rain.tb0", "-o", "ok.r2c", "--cross-validate", "missing/x.csv"}, Grid()),
       "missing/x.csv"},
      {"NetCDF", MET_GRID_PATH,
       Joined({"rain.tb0", "-o", "ok.r2c", "--netcdf", "missing/x.nc"}, Grid()), "missing/x.nc"},
      {"r2c", MET_GRID_PATH,
       Joined({"rain.tb0", "-o", "missing/x.r2c", "--cross-validate", "ok.csv"}, Grid()),
       "missing/x.r2c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", Tb0(3));
    const ProgramRun run = program_run::Run(c.program, c.arguments, {.directory = dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "met-grid: the folder " + (dir.path() / "missing").string() +
                           " does not exist, so " + c.missing + " cannot be written\n");
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"rain.tb0"}));
  }
}

// --cross-validate that can compare nothing is an error saying what was missing, and
// writes neither the CSV nor the grids.
TEST(OneLineErrors, ACrossValidationThatComparesNothingIsAnError) {
  const struct {
    const char* what;
    std::string tb0;
    std::string message;
  } cases[] = {
      {"one station", Tb0(3, false),
       "met-grid: rain.tb0: --cross-validate compares nothing: one station with a position, and "
       "no other to estimate it from\n"},
      {"every value missing", Tb0(3, true, true),
       "met-grid: rain.tb0: --cross-validate compares nothing: every value of its 2 stations is "
       "missing\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", c.tb0);
    const ProgramRun run = program_run::Run(
        MET_GRID_PATH,
        Joined({"rain.tb0", "-o", "rain.r2c", "--cross-validate", "check.csv"}, Grid()),
        {.directory = dir.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"rain.tb0"}));
  }
}

// A run that gets SIGHUP (its terminal closed) while it writes its r2c ends by that signal,
// its temporary file removed and the previous r2c kept whole.
TEST(Signals, SighupDuringARunLeavesThePreviousResult) {
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0(400));
  dir.Write("out.r2c", "the previous grid\n");
  // The run is stopped once its temporary file exists, sent SIGHUP, and let go on, so
  // that the signal comes while it writes whatever the machine's speed.
  const std::string script =
      "\"$0\" \"$@\" & pid=$!\n"
      "tries=0\n"
      "while [ ! -e out.r2c.tmp$pid ] && [ $tries -lt 3000 ]; do sleep 0.01; tries=$((tries+1)); "
      "done\n"
      "kill -STOP $pid; kill -HUP $pid; kill -CONT $pid\n"
      "wait $pid; echo \"status $?\"";
  std::vector<std::string> arguments = {"-c", script, MET_GRID_PATH, "rain.tb0", "-o", "out.r2c"};
  for (const std::string& argument : Grid(200, 200)) arguments.push_back(argument);
  const ProgramRun run = program_run::Run("/bin/sh", arguments, {.directory = dir.path()});
  EXPECT_EQ(run.out, "status 129\n") << run.err;  // 128 + SIGHUP
  EXPECT_EQ(ReadFile(dir.path() / "out.r2c"), "the previous grid\n");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"out.r2c", "rain.tb0"}));
}

// The number that no process can have: the system's highest process id is one less.
std::string NoProcess() {
  std::ifstream pid_max("/proc/sys/kernel/pid_max");
  long long most = 0;
  pid_max >> most;
  return std::to_string(most);
}

// A run removes the temporary files of its own outputs that a process which no longer
// exists left behind, and no other file: not one of a live process, not one of another
// output, not a name it would not make.
TEST(Signals, AStaleTemporaryFileIsRemovedALiveOneKept) {
  const std::string dead = NoProcess();
  const std::string live = std::to_string(::getpid());
  const struct {
    std::string name;
    bool kept;
  } cases[] = {
      {"out.r2c.tmp" + dead, false},       {"out.r2c.tmp" + dead + ".1", false},
      {"out.nc.tmp" + dead, false},        {"out.r2c.tmp" + live, true},
      {"out.r2c.tmp" + dead + ".x", true}, {"out.r2c.tmp" + dead + ".100", true},
      {"out.r2c.tmp0" + dead, true},       {"other.r2c.tmp" + dead, true},
      {"out.r2c.tmp" + dead + "x", true},
  };
  const ScratchDir dir;
  dir.Write("rain.tb0", Tb0(3));
  for (const auto& c : cases) dir.Write(c.name, "left by an earlier run\n");
  const ProgramRun run = program_run::Run(
      MET_GRID_PATH, Joined({"rain.tb0", "-o", "out.r2c", "--netcdf", "out.nc"}, Grid()),
      {.directory = dir.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path() / c.name), c.kept) << c.name;
}

}  // namespace
