/*
 * Runs the station pass for 2013 over five station numbers and compares each result with a table
 * row. The climate files are written to a scratch directory first. Only then does the working
 * directory change to it and get listed, because the lookup works from the listed names. One set
 * of day buffers serves all cases, so day values are compared only where days were read.
 */
#include "station_year.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "area_tarnvale.h"
#include "quarn_tree.h"
#include "station_inventory.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;
using quarn_test::ClimateFile;
using quarn_test::kColumnTitles;

// Runs the test in `directory`, as the converter runs in its working directory.
class InDirectory {
 public:
  // The old path is saved before the body changes directory. If that change throws, no object
  // exists and the directory stays as it was.
  explicit InDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  // The working directory belongs to the whole process, so later tests would inherit it. Locals
  // are destroyed in reverse order, so the test leaves the scratch directory before its ScratchDir
  // is destroyed.
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

// The station pass hands over what a station's climate file gave, with the file it came
// from and why its records were not read.
TEST(StationYear, ReturnsWhatTheClimateFileGave) {
  const program_run::ScratchDir dir;
  // Three days of 1.5 each give the 4.5 total expected for 707.
  dir.Write("sta_707_2013.csv", ClimateFile(2013, 3, "5.0", "-5.0", "1.5"));
  dir.Write("sta_709_2013.csv", "\"Station Name\",\"NO TITLES\"\n\"Latitude\",\"50.00\"\n");
  dir.Write("sta_710_2013.csv", std::string("\"Station Name\",\"NO LONGITUDE\"\n") +
                                    "\"Latitude\",\"50.00\"\n\"Elevation\",\"80.0\"\n" +
                                    kColumnTitles);
  // This name carries the id 8200001 and not the number 711; the inventory row below links the
  // two.
  dir.Write("en_climate_daily_NS_8200001_2013_P1D.csv",
            quarn_test::TodaysDownload(2013, 2, "LOON PORTAGE", "8200001"));
  const InDirectory in(dir.path());
  const station_inventory::Inventory inventory =
      station_inventory::ReadInventory(quarn_test::InventoryText(
          {quarn_test::InventoryRow("LOON PORTAGE", "8200001", "711", "44.88", "-63.51", "12.5")}));
  // `sources` keeps a pointer to the inventory, which must outlive it. The downloads are picked
  // from `folder`, so that is filled first.
  StationSources sources;
  sources.inventory = &inventory;
  sources.folder = WorkingDirectoryNames();
  sources.downloads = Downloads(sources.folder);

  const struct {
    std::int32_t number;
    std::string file;
    Refusal refusal;
    int days;
    float day_precip;  // the precipitation of each day read
    float precip_total;
    std::int32_t precip_days;
    std::string name;  // empty: none given
    float elevation;   // 0.0: none given
  } cases[] = {
      {707, "sta_707_2013.csv", Refusal::kNone, 3, 1.5f, 4.5f, 3, "TEST_STATION", 0.0f},
      {708, "", Refusal::kNone, 0, 0.0f, 0.0f, 0, "", 0.0f},
      {709, "sta_709_2013.csv", Refusal::kNoColumnTitles, 0, 0.0f, 0.0f, 0, "NO_TITLES", 0.0f},
      {710, "sta_710_2013.csv", Refusal::kNoPosition, 0, 0.0f, 0.0f, 0, "NO_LONGITUDE", 80.0f},
      // Found through the inventory, which also gives the elevation the download lacks.
      {711, "en_climate_daily_NS_8200001_2013_P1D.csv", Refusal::kNone, 2, 1.0f, 2.0f, 2,
       "LOON_PORTAGE", 12.5f},
  };
  std::vector<float> max(area_tarnvale::kMaxDays, 0.0f);
  std::vector<float> min(area_tarnvale::kMaxDays, 0.0f);
  std::vector<float> precip(area_tarnvale::kMaxDays, 0.0f);
  for (const auto& c : cases) {
    RunContext run(/*quiet=*/true);
    const StationRead read = ReadStationYear(0, c.number, 2013, {max, min, precip}, sources, run);
    EXPECT_EQ(read.file, c.file) << c.number;
    EXPECT_EQ(read.refusal, c.refusal) << c.number;
    // A station without a file (708) has no refusal either, so both conditions are needed.
    EXPECT_EQ(read.read(), !c.file.empty() && c.refusal == Refusal::kNone) << c.number;
    EXPECT_EQ(read.days(), c.days) << c.number;
    EXPECT_EQ(read.records ? read.records->precip_total : 0.0f, c.precip_total) << c.number;
    EXPECT_EQ(read.records ? read.records->precip_days : 0, c.precip_days) << c.number;
    EXPECT_EQ(read.precipitation_found(), c.precip_days > 0) << c.number;
    // Blanks in a station name come back as underscores.
    EXPECT_EQ(read.header.name ? read.header.name->str() : "", c.name) << c.number;
    EXPECT_EQ(read.header.elevation.value_or(0.0f), c.elevation) << c.number;
    if (c.days > 0) {
      // The last day read is checked: index 2 for 707, index 1 for 711.
      EXPECT_EQ(max[static_cast<std::size_t>(c.days - 1)], 5.0f) << c.number;
      EXPECT_EQ(min[static_cast<std::size_t>(c.days - 1)], -5.0f) << c.number;
      EXPECT_EQ(precip[static_cast<std::size_t>(c.days - 1)], c.day_precip) << c.number;
    }
  }
}

}  // namespace
}  // namespace quarn
