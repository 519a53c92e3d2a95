/*
 * Builds scratch folder trees for the tests, fills them with made-up station lists and climate
 * files, and runs the quarn binary in them. The constructor makes the folders a run needs; Write
 * and CopyInto then add inputs, and Run or RunWith starts the program, by default in the working
 * folder. The text builders share DailyRecords, so the two daily file layouts carry the same kind
 * of records. InTree and WithoutCreationDate even out what differs from run to run, the tree's
 * path and the time of writing, so that results can be compared whole.
 */
#include "quarn_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace quarn_test {
namespace fs = std::filesystem;

// work() lies two levels down, in raing/met, and its parents are created with it. tempg must be
// there as well: a run stops at start-up without it.
QuarnTree::QuarnTree() {
  fs::create_directories(work());
  fs::create_directories(root() / "tempg");
}

// Replaces a file that is already there. Binary mode keeps line ends as given, so a test can write
// "\r\n" on purpose.
void QuarnTree::Write(const std::string& relative, std::string_view content) const {
  std::ofstream out(work() / relative, std::ios::binary);
  out << content;
}

// Copies one level only. copy_file throws when the target exists, so copy a fixture first and
// change single files with Write afterwards.
void QuarnTree::CopyInto(const fs::path& directory) const {
  for (const auto& entry : fs::directory_iterator(directory)) {
    fs::copy_file(entry.path(), work() / entry.path().filename());
  }
}

std::string QuarnTree::InTree(std::string text) const {
  const std::string path = root().string();
  // The search goes on behind the inserted path, so the path itself is never searched and the loop
  // ends whatever it contains.
  for (std::size_t at = text.find("<root>"); at != std::string::npos;
       at = text.find("<root>", at + path.size())) {
    // 6 is the length of "<root>".
    text.replace(at, 6, path);
  }
  return text;
}

// Without arguments the program asks for the years, and `input` answers the prompts.
ProgramRun QuarnTree::Run(std::string_view input) const {
  return program_run::Run(QUARN_PATH, {}, {.standard_input = input, .directory = work()});
}

ProgramRun QuarnTree::RunWith(const std::vector<std::string>& arguments, std::string_view input,
                              const fs::path& directory) const {
  // An empty `directory` stands for the working folder.
  return program_run::Run(
      QUARN_PATH, arguments,
      {.standard_input = input, .directory = directory.empty() ? work() : directory});
}

// Pads or cuts the name to 43 characters so that the number starts at column 44. The tail adds 9
// characters before the newline: a three-digit number gives a line of 55, a four-digit one 56.
std::string StationLine(const std::string& name, const std::string& number_field) {
  std::string line = name;
  line.resize(43, ' ');
  return line + number_field + "   1962 Y\n";
}

const char kColumnTitles[] =
    "\"Date/Time\",\"Year\",\"Month\",\"Day\",\"Data Quality\",\"Max Temp (C)\",\"Max Temp "
    "Flag\",\"Min Temp (C)\",\"Min Temp Flag\",\"Mean Temp (C)\",\"Mean Temp Flag\",\"Heat Deg "
    "Days (C)\",\"Heat Deg Days Flag\",\"Cool Deg Days (C)\",\"Cool Deg Days Flag\",\"Total "
    "Rain (mm)\",\"Total Rain Flag\",\"Total Snow (cm)\",\"Total Snow Flag\",\"Total Precip "
    "(mm)\",\"Total Precip Flag\"\n";

// `first_day` counts from 0, so DailyRecords(2016, 1, 364, ...) runs from 2 January to 30
// December. An empty value gives an empty quoted field, a day without that measurement.
std::string DailyRecords(int year, int first_day, int days, const std::string& max,
                         const std::string& min, const std::string& precip) {
  std::string text;
  // Adding days to a sys_days carries over months, leap days and year ends: offset 59 in 2016 is
  // 29 February.
  const std::chrono::sys_days first =
      std::chrono::sys_days(std::chrono::year(year) / 1 / 1) + std::chrono::days(first_day);
  for (int d = 0; d < days; ++d) {
    const std::chrono::year_month_day date(first + std::chrono::days(d));
    char fields[64];
    std::snprintf(fields, sizeof fields, "\"%04d-%02u-%02u\",\"%04d\",\"%02u\",\"%02u\"",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    text += fields;
    // The fields must stay in the order of kColumnTitles: maximum in column 6, minimum in 8,
    // precipitation in 20.
    text += ",\"\",\"" + max + "\",\"\",\"" + min +
            "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"" + precip + "\",\"\"\n";
  }
  return text;
}

// The fixed coordinates, 50.00 and -100.00, are those expected in the station location files.
std::string ClimateFile(int year, int days, const std::string& max, const std::string& min,
                        const std::string& precip) {
  return std::string("\"Station Name\",\"TEST STATION\"\n\"Latitude\",\"50.00\"\n") +
         "\"Longitude\",\"-100.00\"\n" + kColumnTitles +
         DailyRecords(year, 0, days, max, min, precip);
}

const char kTodaysTitles[] =
    "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\","
    "\"Month\",\"Day\",\"Data Quality\",\"Max Temp (C)\",\"Max Temp Flag\",\"Min Temp (C)\","
    "\"Min Temp Flag\",\"Mean Temp (C)\",\"Mean Temp Flag\",\"Heat Deg Days (C)\",\"Heat Deg "
    "Days Flag\",\"Cool Deg Days (C)\",\"Cool Deg Days Flag\",\"Total Rain (mm)\",\"Total Rain "
    "Flag\",\"Total Snow (cm)\",\"Total Snow Flag\",\"Total Precip (mm)\",\"Total Precip "
    "Flag\",\"Snow on Grnd (cm)\",\"Snow on Grnd Flag\",\"Dir of Max Gust (10s deg)\",\"Dir "
    "of Max Gust Flag\",\"Spd of Max Gust (km/h)\",\"Spd of Max Gust Flag\"\n";

// Puts the four station columns in front of each record, in line with the first four titles. Zero
// days give the title line alone.
std::string TodaysDownload(int year, int days, const std::string& name,
                           const std::string& climate_id) {
  const std::string station = "\"-63.51\",\"44.88\",\"" + name + "\",\"" + climate_id + "\",";
  std::string text = kTodaysTitles;
  const std::string records = DailyRecords(year, 0, days, "5.0", "-5.0", "1.0");
  for (std::size_t begin = 0; begin < records.size();) {
    // Relies on every record ending in a newline. Without one, find gives npos, the + 1 wraps to 0
    // and the loop would start over for ever.
    const std::size_t end = records.find('\n', begin) + 1;
    text += station + records.substr(begin, end - begin);
    begin = end;
  }
  return text;
}

// The text starts with a UTF-8 byte order mark and three lines ahead of the titles, which a reader
// has to get past. Rows come without a newline and get it here.
std::string InventoryText(const std::vector<std::string>& rows) {
  std::string text =
      "\xEF\xBB\xBF\"Modified Date: 2026-01-01 00:00 UTC\"\n\"Disclaimer one\"\n"
      "\"Disclaimer two\"\n\"Name\",\"Province\",\"Climate ID\",\"Station ID\",\"WMO ID\","
      "\"TC ID\",\"Latitude (Decimal Degrees)\",\"Longitude (Decimal Degrees)\",\"Latitude\","
      "\"Longitude\",\"Elevation (m)\",\"First Year\",\"Last Year\",\"HLY First Year\",\"HLY "
      "Last Year\",\"DLY First Year\",\"DLY Last Year\",\"MLY First Year\",\"MLY Last Year\"\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The 19 fields follow the titles in InventoryText. Values go in unescaped, so they must not
// contain a quote.
std::string InventoryRow(const std::string& name, const std::string& climate_id,
                         const std::string& station_id, const std::string& latitude,
                         const std::string& longitude, const std::string& elevation) {
  return "\"" + name + "\",\"NOVA SCOTIA\",\"" + climate_id + "\",\"" + station_id +
         "\",\"\",\"\",\"" + latitude + "\",\"" + longitude + "\",\"\",\"\",\"" + elevation +
         "\",\"1953\",\"2024\",\"\",\"\",\"1953\",\"2024\",\"\",\"\"";
}

// Drops every quote, so "ONE","101" becomes ONE,101. A comma inside a quoted field would turn into
// a separator.
std::string Resaved(std::string_view text) {
  std::string resaved;
  for (const char c : text) {
    if (c != '"') resaved += c;
  }
  return resaved;
}

std::string WithoutCreationDate(std::string text) {
  constexpr std::string_view kKeyword = ":CreationDate       ";
  constexpr std::string_view kPlaceholder = "yyyy-mm-dd  hh:mm\n";
  // Digits where the placeholder has letters; its other characters as they stand.
  const auto is_date = [&](std::string_view shown) {
    // A date cut off by the end of the text is shorter than the placeholder; this check also keeps
    // the loop within bounds.
    if (shown.size() != kPlaceholder.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool digit = shown[i] >= '0' && shown[i] <= '9';
      const bool letter = kPlaceholder[i] >= 'a' && kPlaceholder[i] <= 'z';
      if (letter ? !digit : shown[i] != kPlaceholder[i]) return false;
    }
    return true;
  };
  for (std::size_t at = text.find(kKeyword); at != std::string::npos;
       at = text.find(kKeyword, at + 1)) {
    const std::size_t date = at + kKeyword.size();
    // A view into `text`, valid only until the replace below, so it has to be checked first.
    const std::string_view shown = std::string_view(text).substr(date, kPlaceholder.size());
    // A malformed date is reported here, because the replacement then hides it from the caller's
    // comparison.
    EXPECT_TRUE(is_date(shown)) << "creation date \"" << shown << "\"";
    text.replace(date, kPlaceholder.size(), kPlaceholder);
  }
  return text;
}

}  // namespace quarn_test
