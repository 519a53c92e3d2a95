// met-grid's outputs never destroy what was there: an output that is one of the run's
// inputs, under any name, is refused before anything is written; a run stopped by SIGINT
// or SIGTERM while it writes removes its temporary files, leaves the previous outputs as
// they were and ends by that signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "met_grid_files.h"
#include "program_run.h"

namespace met_grid_test {
namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;

// Every file of `folder` by name, with its content.
std::map<std::string, std::string> Files(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

// An output that is an input: the links to make in the scratch folder (name -> the file
// it names), the arguments, the message on standard error.
struct OverInput {
  const char* what;
  std::map<std::string, std::string> symbolic_links;
  std::map<std::string, std::string> hard_links;
  std::vector<std::string> arguments;
  const char* message;
};

TEST(MetGridOutputs, RefusesToWriteOverItsInputs) {
  const TestGrid grid;
  const std::vector<double> flat(static_cast<std::size_t>(grid.x_count * grid.y_count), 500.0);
  const std::vector<std::string> lapse = {"--lapse-rate", "-6.5", "--elevation", "dem.r2c"};
  std::vector<std::string> with_lapse = {"rain.tb0", "-o", "./dem.r2c"};
  with_lapse.insert(with_lapse.end(), lapse.begin(), lapse.end());
  const OverInput cases[] = {
      {"-o the grid",
       {},
       {},
       {"rain.tb0", "--grid", "watershed.r2c", "-o", "watershed.r2c"},
       "met-grid: watershed.r2c: is the --grid file; name another output\n"},
      {"-o a symbolic link to the grid",
       {{"link.r2c", "watershed.r2c"}},
       {},
       {"rain.tb0", "--grid", "watershed.r2c", "-o", "link.r2c"},
       "met-grid: link.r2c: is the --grid file watershed.r2c; name another output\n"},
      {"-o a hard link of the grid",
       {},
       {{"other.r2c", "watershed.r2c"}},
       {"rain.tb0", "--grid", "watershed.r2c", "-o", "other.r2c"},
       "met-grid: other.r2c: is the --grid file watershed.r2c; name another output\n"},
      {"--netcdf onto the grid",
       {},
       {},
       {"rain.tb0", "--grid", "watershed.r2c", "--netcdf", "watershed.r2c"},
       "met-grid: watershed.r2c: is the --grid file; name another output\n"},
      {"the r2c named after the tb0 is the grid",
       {},
       {{"watershed.tb0", "rain.tb0"}},
       {"watershed.tb0", "--grid", "watershed.r2c"},
       "met-grid: watershed.r2c: is the --grid file; name another output\n"},
      {"-o the elevation grid by another path",
       {},
       {},
       with_lapse,
       "met-grid: ./dem.r2c: is the --elevation file dem.r2c; name another output\n"},
      {"--netcdf a symbolic link to the tb0",
       {{"rain.nc", "rain.tb0"}},
       {},
       {"rain.tb0", "--grid", "watershed.r2c", "--netcdf", "rain.nc"},
       "met-grid: rain.nc: is the tb0 file rain.tb0; name another output\n"},
      {"--cross-validate onto the grid",
       {},
       {},
       {"rain.tb0", "--grid", "watershed.r2c", "--cross-validate", "watershed.r2c"},
       "met-grid: watershed.r2c: is the --grid file; name another output\n"},
  };
  for (const OverInput& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", Tb0Text("mm"));
    dir.Write("watershed.r2c", kUtmGrid);
    dir.Write("dem.r2c", ElevationR2c(grid, flat));
    for (const auto& [name, target] : c.symbolic_links) {
      fs::create_symlink(target, dir.path() / name);
    }
    for (const auto& [name, target] : c.hard_links) {
      fs::create_hard_link(dir.path() / target, dir.path() / name);
    }
    const std::map<std::string, std::string> before = Files(dir.path());
    std::vector<std::string> arguments = c.arguments;
    if (std::find(arguments.begin(), arguments.end(), "--grid") == arguments.end()) {
      const std::vector<std::string> geometry = GridArguments(grid);
      arguments.insert(arguments.end(), geometry.begin(), geometry.end());
    }
    const ProgramRun run = MetGrid(arguments, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(Files(dir.path()), before);
  }
}

// Starts met-grid with `arguments` in `directory`, its standard streams on /dev/null, as a
// shell's foreground job starts it: SIGINT and SIGTERM at their default actions.
pid_t StartMetGrid(const std::vector<std::string>& arguments, const fs::path& directory) {
  std::vector<std::string> argv_text{MET_GRID_PATH};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : argv_text) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string folder = directory.string();
  const pid_t child = fork();
  if (child == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(folder.c_str()) != 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 ||
        dup2(null, 2) < 0) {
      _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// A run stopped while it writes: the signal, whether it also writes the NetCDF, and
// whether the outputs had files before.
struct StoppedRun {
  const char* what;
  int signal_number;
  bool netcdf;
  bool previous;
};

TEST(MetGridOutputs, ARunStoppedWhileWritingLeavesNothingBehind) {
  // 300 frames of 160,000 cells (290 MB of r2c): a run that writes for long after it
  // begins. Its temporary files are awaited, not a time.
  std::string tb0 = Tb0Text("mm");
  const std::string data = tb0.substr(tb0.find(":endHeader\n") + 11);
  for (int copy = 0; copy < 59; ++copy) tb0 += data;
  TestGrid large;
  large.x_delta = 0.002;
  large.y_delta = 0.002;
  large.x_count = 400;
  large.y_count = 400;
  const StoppedRun cases[] = {
      {"SIGTERM, no previous grid", SIGTERM, false, false},
      {"SIGINT with the NetCDF, over previous files", SIGINT, true, true},
  };
  for (const StoppedRun& c : cases) {
    SCOPED_TRACE(c.what);
    const ScratchDir dir;
    dir.Write("rain.tb0", tb0);
    if (c.previous) {
      dir.Write("rain.r2c", "the previous grid\n");
      if (c.netcdf) dir.Write("rain.nc", "the previous NetCDF\n");
    }
    const std::map<std::string, std::string> before = Files(dir.path());
    std::vector<std::string> arguments = {"rain.tb0", "-o", "rain.r2c"};
    if (c.netcdf) arguments.insert(arguments.end(), {"--netcdf", "rain.nc"});
    const std::vector<std::string> geometry = GridArguments(large);
    arguments.insert(arguments.end(), geometry.begin(), geometry.end());

    const pid_t child = StartMetGrid(arguments, dir.path());
    ASSERT_GT(child, 0);
    // The NetCDF's temporary file is created after the r2c's; the r2c's holds frames once
    // its first large write is out.
    const std::string suffix = ".tmp" + std::to_string(child);
    const fs::path r2c = dir.path() / ("rain.r2c" + suffix);
    const fs::path nc = dir.path() / ("rain.nc" + suffix);
    int raw = 0;
    bool ended = false;
    for (;;) {
      std::error_code missing;
      const std::uintmax_t size = fs::file_size(r2c, missing);
      if (!missing && size > 0 && (!c.netcdf || fs::exists(nc, missing))) break;
      if (waitpid(child, &raw, WNOHANG) == child) {
        ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(ended) << "met-grid ended before it wrote, status " << raw;
    ASSERT_EQ(kill(child, c.signal_number), 0);
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    EXPECT_TRUE(WIFSIGNALED(raw)) << "status " << raw;
    EXPECT_EQ(WTERMSIG(raw), c.signal_number);
    EXPECT_EQ(Files(dir.path()), before);
  }
}

}  // namespace
}  // namespace met_grid_test
