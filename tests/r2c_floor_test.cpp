// The bench's r2c floor (bench/r2c_floor.cpp) run on r2c files that met-grid wrote from
// the made-up stations: it must write them again byte for byte, on a grid of a few cells
// (every frame formatted by one thread) and on one of 300,000 cells (the frames shared out
// between its two threads), and fail loudly when the file it is given is not written as
// met-grid writes it, since its time would then not be the floor of met-grid's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "met_grid_files.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using met_grid_test::TestGrid;
using program_run::ProgramRun;
using program_run::ReadFile;
using program_run::ScratchDir;
using testing::HasSubstr;
using testing::StartsWith;

ProgramRun Floor(const std::vector<std::string>& arguments) {
  return program_run::Run(R2C_FLOOR_PATH, arguments);
}

// met-grid's r2c of the made-up stations onto `grid`, in `dir`.
fs::path MetGridR2c(const ScratchDir& dir, const TestGrid& grid) {
  const fs::path tb0 = dir.Write("stations.tb0", met_grid_test::Tb0Text("mm"));
  std::vector<std::string> arguments = {tb0.string()};
  for (const std::string& a : met_grid_test::GridArguments(grid)) arguments.push_back(a);
  arguments.push_back("-o");
  arguments.push_back((dir.path() / "stations.r2c").string());
  const ProgramRun run = met_grid_test::MetGrid(arguments, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  return dir.path() / "stations.r2c";
}

TEST(R2cFloor, WritesMetGridsFramesAgainByteForByte) {
  const TestGrid small;
  TestGrid large;
  large.x_count = 600;
  large.y_count = 500;
  large.x_delta = small.x_delta * small.x_count / large.x_count;
  large.y_delta = small.y_delta * small.y_count / large.y_count;
  for (const TestGrid& grid : {small, large}) {
    SCOPED_TRACE(std::to_string(grid.x_count) + " x " + std::to_string(grid.y_count));
    const ScratchDir dir;
    const fs::path r2c = MetGridR2c(dir, grid);
    const fs::path copy = dir.path() / "copy.r2c";
    const ProgramRun run = Floor({r2c.string(), copy.string(), "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, StartsWith("seconds "));
    const std::string written = ReadFile(copy);
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(written == ReadFile(r2c));
  }
}

TEST(R2cFloor, FailsOnAFileNotWrittenAsMetGridWritesIt) {
  const ScratchDir dir;
  std::string text = ReadFile(MetGridR2c(dir, TestGrid{}));
  // The first value of the first frame with a fourth decimal: the same value, other bytes.
  const std::size_t values = text.find('\n', text.find(":Frame")) + 1;
  const std::size_t first_end = text.find(' ', values);
  ASSERT_NE(first_end, std::string::npos);
  text.insert(first_end, "0");
  const fs::path changed = dir.Write("changed.r2c", text);
  const ProgramRun run = Floor({changed.string(), (dir.path() / "copy.r2c").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("differs from " + changed.string() + " from byte " +
                                 std::to_string(first_end) + " on"));
}

TEST(R2cFloor, RefusesWhatItCannotRun) {
  const ScratchDir dir;
  const std::string missing = (dir.path() / "missing.r2c").string();
  const ProgramRun unread = Floor({missing, (dir.path() / "copy.r2c").string()});
  EXPECT_EQ(unread.status, 1);
  EXPECT_THAT(unread.err, HasSubstr(missing + ": cannot be read"));
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                    {missing},
                                                    {missing, "copy.r2c", "0"},
                                                    {missing, "copy.r2c", "2x"}}) {
    const ProgramRun usage = Floor(arguments);
    EXPECT_EQ(usage.status, 2);
    EXPECT_THAT(usage.err, HasSubstr("Usage: r2c_floor"));
  }
}

}  // namespace
