/*
 * Feeds inventory texts, from fixture files and inline strings, to ReadInventory and checks the
 * stations, the line numbers of rows set aside and the errors thrown. Two fixtures hold the same
 * core stations in different forms, so both pass through one shared check after their own counts
 * are compared. The last test covers the mapping from province names to two-letter codes.
 */
#include "station_inventory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "test_data.h"

namespace station_inventory {
namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion needs a void function. A fixture that
// fails to open yields an empty text, which ReadInventory then refuses with an InventoryError.
std::string Fixture(const std::string& name) {
  const std::filesystem::path path = test_data::Dir() / "inventory" / name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Checks the stations that the archive form and its re-save both hold.
void ExpectCommonStations(const Inventory& inventory) {
  const Station* aspen = inventory.Find(57);
  ASSERT_NE(aspen, nullptr);
  EXPECT_EQ(aspen->name, "ASPEN COULEE") << "the first row of a repeated Station ID";
  EXPECT_EQ(aspen->province, "ALBERTA");
  EXPECT_EQ(aspen->climate_id, "3010057");
  // Compared exactly, so the reader must give the float nearest to 50.51, not one close to it.
  EXPECT_EQ(aspen->latitude, 50.51f);
  EXPECT_EQ(aspen->longitude, -113.24f);
  EXPECT_EQ(aspen->elevation, 902.5f);
  EXPECT_EQ(aspen->daily_first_year, 1988);
  EXPECT_EQ(aspen->daily_last_year, 2016);

  // These names hold a comma and double quotes: the comma must not split the row, and the quotes
  // must survive as part of the name.
  ASSERT_NE(inventory.Find(707), nullptr);
  EXPECT_EQ(inventory.Find(707)->name, "BIRCH NARROWS, UPPER");
  ASSERT_NE(inventory.Find(5097), nullptr);
  EXPECT_EQ(inventory.Find(5097)->name, "CEDAR POINT \"OLD SITE\"");

  const Station* ironwood = inventory.Find(1234);
  ASSERT_NE(ironwood, nullptr);
  // Absent figures must stay distinct from 0, which is a possible elevation.
  EXPECT_EQ(ironwood->elevation, std::nullopt);
  EXPECT_EQ(ironwood->daily_first_year, std::nullopt);
  EXPECT_EQ(ironwood->daily_last_year, std::nullopt);
  EXPECT_EQ(inventory.Find(58), nullptr);
}

TEST(StationInventory, ReadsTheArchiveForm) {
  const Inventory inventory = ReadInventory(Fixture("archive_form.csv"));
  ASSERT_EQ(inventory.stations.size(), 8u);
  // File order, not sorted: 1234 and 999 come after 123456.
  const std::int32_t order[] = {57, 707, 5097, 10000, 27211, 123456, 1234, 999};
  for (std::size_t i = 0; i < inventory.stations.size(); ++i) {
    EXPECT_EQ(inventory.stations[i].station_id, order[i]);
  }
  // "12a" must be refused whole, not read as station 12.
  EXPECT_EQ(inventory.lines_without_station_id, (std::vector<int>{11, 12}))
      << "an empty Station ID and \"12a\"";
  EXPECT_EQ(inventory.lines_repeating_station_id, (std::vector<int>{13}));
  ExpectCommonStations(inventory);
  EXPECT_EQ(inventory.Find(27211)->name, "ELM RIDGE'S FARM");
  EXPECT_EQ(inventory.Find(27211)->climate_id, "702721A");
  EXPECT_EQ(inventory.Find(999)->latitude, std::nullopt);
  EXPECT_EQ(inventory.Find(999)->longitude, std::nullopt);
}

TEST(StationInventory, ReadsASpreadsheetResave) {
  const Inventory inventory = ReadInventory(Fixture("resaved_crlf.csv"));
  // Exactly the four stations that ExpectCommonStations looks up: 57, 707, 5097 and 1234.
  ASSERT_EQ(inventory.stations.size(), 4u);
  EXPECT_TRUE(inventory.lines_without_station_id.empty()) << "the blank last line is no row";
  EXPECT_EQ(inventory.lines_repeating_station_id, (std::vector<int>{5}));
  ExpectCommonStations(inventory);
}

// The row fills four of the nine titled columns. The rest must read as absent rather than make the
// row an error, and blanks around titles and names are dropped.
TEST(StationInventory, ReadsTitlesInAnyCaseAndRowsShorterThanTheTitles) {
  const Inventory inventory = ReadInventory(
      " name ,PROVINCE,climate id,station id,latitude (decimal degrees),"
      "longitude (decimal degrees),elevation (m),dly first year,dly last year\n"
      " KESTREL RIDGE ,ONTARIO,6000077,77\n");
  ASSERT_EQ(inventory.stations.size(), 1u);
  EXPECT_EQ(inventory.stations[0].name, "KESTREL RIDGE");
  EXPECT_EQ(inventory.stations[0].station_id, 77);
  EXPECT_EQ(inventory.stations[0].latitude, std::nullopt);
}

TEST(StationInventory, RefusesTextsThatAreNoInventory) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "no title line with a column \"Station ID\""},
      {"\"Station ID Disclaimer: invented\"\nName,Station\n",
       "no title line with a column \"Station ID\""},
      {Fixture("no_elevation_column.csv"),
       "the title line (line 1) has no column \"Elevation (m)\""},
      {"\xEF\xBB\xBFModified Date: 2024\n\nStation ID,Name\n",
       "the title line (line 3) has no column \"Province\""},
  };
  for (const auto& c : cases) {
    try {
      ReadInventory(c.text);
      // Without this, a text that is accepted by mistake would pass unnoticed.
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const InventoryError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

// Archive spellings, two-letter codes and some other names are accepted in either case and with
// blanks around them. The whole name must match, so "ONT" and "ONTARIO X" give no code.
TEST(StationInventory, KnowsEveryProvinceOfTheArchive) {
  const struct {
    const char* name;
    std::optional<std::string> code;
  } cases[] = {
      {"ALBERTA", "AB"},
      {"BRITISH COLUMBIA", "BC"},
      {"MANITOBA", "MB"},
      {"NEW BRUNSWICK", "NB"},
      {"NEWFOUNDLAND", "NL"},
      {"NORTHWEST TERRITORIES", "NT"},
      {"NOVA SCOTIA", "NS"},
      {"NUNAVUT", "NU"},
      {"ONTARIO", "ON"},
      {"PRINCE EDWARD ISLAND", "PE"},
      {"QUEBEC", "QC"},
      {"SASKATCHEWAN", "SK"},
      {"YUKON TERRITORY", "YT"},
      {"Newfoundland and Labrador", "NL"},
      {"yukon", "YT"},
      {" ontario ", "ON"},
      {"qc", "QC"},
      {"Nt", "NT"},
      {"", std::nullopt},
      {"ONT", std::nullopt},
      {"ONTARIO X", std::nullopt},
      {"XX", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ProvinceCode(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace station_inventory
