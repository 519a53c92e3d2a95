// The archive's request template (placeholders filled, unknown ones refused), the check
// of a body as the daily CSV of the station and year asked for, and the years of daily
// data the inventory's snapshot gives a station (its Modified Date read).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "daily_csv_check.h"
#include "daily_years.h"
#include "request_template.h"
#include "station_inventory.h"

namespace {

using archive_request::DailyCsvFault;

TEST(RequestTemplate, FillsEveryPlaceholderAndRefusesUnknownOnes) {
  const archive_request::Request request{"702721A", 27211, 2016};
  EXPECT_EQ(archive_request::FillTemplate(archive_request::kTodaysTemplate, request),
            "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv"
            "&climate_id=702721A&Year=2016&Month=1&Day=1&timeframe=2&submit=Download+Data");
  EXPECT_EQ(archive_request::FillTemplate(archive_request::kStationIdTemplate, request),
            "https://climate.weather.gc.ca/climate_data/bulk_data_e.html?format=csv"
            "&stationID=27211&Year=2016&Month=1&Day=1&timeframe=2&submit=Download+Data");
  // Values are percent-encoded as they go in, so an "&" or "/" in an id cannot start a new
  // parameter or path part, while the template's own "/" stays. A placeholder may stand more than
  // once.
  EXPECT_EQ(archive_request::FillTemplate("x/{climate_id}/{year}{year}", {"A B&/", 1, 2000}),
            "x/A%20B%26%2F/20002000");
  EXPECT_EQ(archive_request::FillTemplate("no placeholder", request), "no placeholder");

  // A template need not hold a placeholder, and even an empty one is no error.
  for (const char* good :
       {"", "http://h/?a={climate_id}", "{station_id}{year}{month}{timeframe}"}) {
    EXPECT_EQ(archive_request::TemplateError(good), std::nullopt) << good;
  }
  const std::string kKnown =
      "; the placeholders are {climate_id}, {station_id}, {year}, {month}, {timeframe}";
  // Names must match exactly, case included. A brace that is not closed is quoted from the brace
  // to the end of the text.
  const struct {
    const char* text;
    std::string error;
  } bad[] = {
      {"?id={stationID}", "unknown placeholder \"{stationID}\"" + kKnown},
      {"?id={climate_id}&y={Year}", "unknown placeholder \"{Year}\"" + kKnown},
      {"?y={year", "unknown placeholder \"{year\"" + kKnown},
      {"?y={}", "unknown placeholder \"{}\"" + kKnown},
  };
  for (const auto& c : bad) EXPECT_EQ(archive_request::TemplateError(c.text), c.error) << c.text;
}

constexpr char kTodaysTitles[] =
    "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\","
    "\"Month\"\n";
// The station name holds a comma inside its quotes, so a check that split at bare commas would
// count eight fields against seven titles and call a good record damaged.
std::string TodaysRecord(const std::string& id, const std::string& year) {
  return "\"-76.5\",\"44.6\",\"MAPLE, SHOAL\",\"" + id + "\",\"" + year + "-01-01\",\"" + year +
         "\",\"01\"\n";
}
constexpr char kClassicHeader[] =
    "\"Station Name\",\"POINT ATKINSON\"\n"
    "\"Climate Identifier\",\"1106200\"\n"
    "\n"
    "\"Legend\"\n"
    "\"M\",\"Missing\"\n"
    "\n"
    "\"Date/Time\",\"Year\",\"Month\",\"Day\"\n";

TEST(DailyCsvCheck, KeepsTheDailyCsvAskedForInEitherLayoutAndNamesWhatElseCame) {
  // Both records carry the same date. The check accepts that: it looks at station, year and shape,
  // not at repeated days.
  const std::string today =
      kTodaysTitles + TodaysRecord("6127211", "2016") + TodaysRecord("6127211", "2016");
  const std::string classic =
      kClassicHeader + std::string("\"2001-01-01\",\"2001\",\"01\",\"01\"\n");
  // A byte order mark, CRLF line ends and an id in another case are all accepted. Where several
  // faults apply, the cases fix which one is named: "  <html>" has no line end either but is
  // called a web page. Without its last 20 characters, today's body ends in a record of five
  // fields, and the missing line end is reported, not the field count.
  const struct {
    std::string body;
    const char* climate_id;
    int year;
    std::optional<std::string> fault;
  } cases[] = {
      {today, "6127211", 2016, std::nullopt},
      {"\xEF\xBB\xBF" + today, "6127211", 2016, std::nullopt},
      {"\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\","
       "\"Month\"\r\n\"-1\",\"1\",\"X\",\"702721a\",\"2016-01-01\",\"2016\",\"01\"\r\n",
       "702721A", 2016, std::nullopt},
      {classic, "1106200", 2001, std::nullopt},
      {"", "6127211", 2016, "an empty body"},
      {"\n\n", "6127211", 2016, "an empty body"},
      {"<!DOCTYPE html>\n<html><body>Busy</body></html>\n", "6127211", 2016,
       "a web page, not a CSV: \"<!DOCTYPE html>\""},
      {"  <html>", "6127211", 2016, "a web page, not a CSV: \"<html>\""},
      {kTodaysTitles, "6127211", 2016, "an empty table: titles without a daily record"},
      {today.substr(0, today.size() - 20), "6127211", 2016,
       "cut short: its last line has no line end"},
      {kTodaysTitles + std::string("\"-76.5\",\"44.6\",\"MAPLE\"\n"), "6127211", 2016,
       "cut short or damaged: a record of 3 fields where the titles have 7 (line 2)"},
      {today, "6127212", 2016, "the file of another station: Climate ID \"6127211\" (line 2)"},
      {today, "6127211", 2015, "the file of another year: \"2016\" (line 2)"},
      {kTodaysTitles + TodaysRecord("6127211", "2016") + TodaysRecord("6127211", "2017"), "6127211",
       2016, "the file of another year: \"2017\" (line 3)"},
      {classic, "1106201", 2001, "the file of another station: Climate Identifier \"1106200\""},
      {classic, "1106200", 2002, "the file of another year: \"2001\" (line 8)"},
      {kClassicHeader, "1106200", 2001, "an empty table: titles without a daily record"},
      {"\"Station Name\",\"POINT ATKINSON\"\n\"Date/Time\",\"Year\"\n\"2001-01-01\",\"2001\"\n",
       "1106200", 2001, "a classic header without a \"Climate Identifier\" line"},
      {"\"Climate Identifier\",\"1106200\"\n", "1106200", 2001,
       "a classic header without the \"Date/Time\" titles"},
      {"id,year\n1,2\n", "1106200", 2001,
       "not the archive's daily CSV: its first line is \"id,year\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(DailyCsvFault(c.body, c.climate_id, c.year), c.fault);
  }
}

TEST(DailyYears, JudgeStationsStillReportingByTheSnapshotsDate) {
  const std::string kTitles =
      "Name,Province,Climate ID,Station ID,Latitude (Decimal Degrees),"
      "Longitude (Decimal Degrees),Elevation (m),DLY First Year,DLY Last Year\n"
      "A,ONTARIO,1,1,45,-75,100,1990,2017\n"
      "B,ONTARIO,2,2,45,-75,100,1990,2018\n"
      "C,ONTARIO,3,3,45,-75,100,1990,2019\n";
  // A snapshot made in January to March expects data only up to the year before, and one from
  // April on expects its own year: 2019-03-31 gives 2018, 2019-04-01 gives 2019. The result is
  // capped at the latest year in the table, so 2024-03-01 gives 2019, not 2023. Without a valid
  // date that latest year is used.
  const struct {
    std::string date_line;
    std::optional<std::int32_t> reporting_from;
    bool dated;
  } cases[] = {
      {"Modified Date: 2019-01-04 23:33 UTC\n", 2018, true},
      {"\"Modified Date: 2019-03-31 23:33 UTC\"\n", 2018, true},
      {"Modified Date: 2019-04-01 00:00 UTC\n", 2019, true},
      {"Modified Date: 2024-03-01 12:00 UTC\n", 2019, true},  // never after the latest year
      {"Modified Date: 2018-02-01 12:00 UTC\n", 2017, true},
      {"", 2019, false},
      {"Modified Date: 2019-13-01\n", 2019, false},
      {"Modified Date: yesterday\n", 2019, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date_line);
    const station_inventory::Inventory inventory =
        station_inventory::ReadInventory(c.date_line + kTitles);
    const station_inventory::Horizon horizon = station_inventory::HorizonOf(inventory);
    EXPECT_EQ(horizon.reporting_from, c.reporting_from);
    EXPECT_EQ(horizon.made.has_value(), c.dated);
    EXPECT_EQ(horizon.latest, 2019);
    const station_inventory::YearRange later{2019, 2021};
    // Station B's data ends in 2018, before the years asked for. It gets a range only if 2018
    // counts as still reporting, and its end is then open, so the range runs to 2021.
    const std::optional<station_inventory::YearRange> b =
        station_inventory::DailyYearsWithin(inventory.stations[1], later, horizon);
    // An empty optional compares less than any number, so this comparison means something only
    // because every case expects a year.
    EXPECT_EQ(b.has_value(), c.reporting_from <= 2018);
    if (b) {
      EXPECT_EQ(b->last, 2021);
    }
  }
  // The byte order mark stands before the date line here, and must not keep that line from being
  // recognised.
  const station_inventory::Inventory dated = station_inventory::ReadInventory(
      "\xEF\xBB\xBFModified Date: 2019-01-04 23:33 UTC\n" + kTitles);
  // Fatal on failure, since the lines below dereference the date.
  ASSERT_TRUE(dated.modified_date);
  EXPECT_EQ(dated.modified_date->year, 2019);
  EXPECT_EQ(dated.modified_date->month, 1);
  EXPECT_EQ(dated.modified_date->day, 4);
  // With no stations there is no latest year to fall back on, so the result is empty rather than
  // some default year.
  EXPECT_EQ(station_inventory::HorizonOf(station_inventory::Inventory{}).reporting_from,
            std::nullopt);
}

}  // namespace
