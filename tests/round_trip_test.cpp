// The converter and the library agree on the tb0 format: quarn converts the example data
// of make demo, and ensim-info, reading through the EnSim header library, finds in every
// tb0 file it wrote what the converter put there. The expected values come from the
// example data itself (station list, climate file headers and record counts), not from
// quarn's output.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json_test_reader.h"
#include "program_run.h"
#include "quarn_tree.h"

namespace {

namespace fs = std::filesystem;

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::vector<std::string> LinesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The station numbers of met_sta_list.txt in list order: the number field runs from
// column 44 to the ninth column from the end; adjacent lines of one station count once.
std::vector<std::string> StationNumbers(const fs::path& list) {
  std::vector<std::string> numbers;
  for (const std::string& line : LinesOf(list)) {
    if (Trimmed(line).empty()) continue;
    const std::string number = Trimmed(line.substr(43, line.size() - 9 - 43));
    if (numbers.empty() || numbers.back() != number) numbers.push_back(number);
  }
  return numbers;
}

// What a climate file tells: its station's position and how many daily records follow
// the "Date/Time" line.
struct ClimateFile {
  double latitude = 0;
  double longitude = 0;
  double elevation = 0;
  int records = 0;
};

ClimateFile ReadClimateFile(const fs::path& path) {
  ClimateFile file;
  bool in_records = false;
  for (const std::string& line : LinesOf(path)) {
    if (in_records) {
      ++file.records;
    } else if (line.rfind("\"Date/Time\"", 0) == 0) {
      in_records = true;
    } else if (line.rfind("\"Latitude\",\"", 0) == 0) {
      file.latitude = std::stod(line.substr(12));
    } else if (line.rfind("\"Longitude\",\"", 0) == 0) {
      file.longitude = std::stod(line.substr(13));
    } else if (line.rfind("\"Elevation\",\"", 0) == 0) {
      file.elevation = std::stod(line.substr(13));
    }
  }
  return file;
}

// The climate files of a directory by station number and year, from their names
// sta_<number>_<year>.csv (the number may be padded with blanks).
std::map<std::pair<std::string, int>, ClimateFile> ClimateFiles(const fs::path& dir) {
  std::map<std::pair<std::string, int>, ClimateFile> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sta_", 0) != 0 || entry.path().extension() != ".csv") continue;
    const std::size_t last = name.rfind('_');
    const std::string number = Trimmed(name.substr(4, last - 4));
    const int year = std::stoi(name.substr(last + 1));
    files[{number, year}] = ReadClimateFile(entry.path());
  }
  return files;
}

// One column of a tb0 file as the converter writes it.
struct Column {
  double x = 0;
  double y = 0;
  double elevation = 0;
};

struct YearExpected {
  int days = 0;  // N: the most records of any station's file that year
  std::vector<Column> columns;
};

// Per year, the columns of the year's tb0 files: a station with a file that year at its
// position; one without at longitude 0 and latitude -89.9, with the elevation last read
// for it (0 before any).
std::map<int, YearExpected> Expected(const fs::path& demo, const std::vector<int>& years) {
  const std::vector<std::string> stations = StationNumbers(demo / "met_sta_list.txt");
  const auto files = ClimateFiles(demo);
  std::map<std::string, double> last_elevation;
  std::map<int, YearExpected> expected;
  for (const int year : years) {
    YearExpected& wanted = expected[year];
    for (const std::string& station : stations) {
      const auto file = files.find({station, year});
      if (file == files.end()) {
        wanted.columns.push_back({0.0, -89.9, last_elevation[station]});
        continue;
      }
      wanted.days = std::max(wanted.days, file->second.records);
      last_elevation[station] = file->second.elevation;
      wanted.columns.push_back(
          {file->second.longitude, file->second.latitude, file->second.elevation});
    }
  }
  return expected;
}

TEST(ConverterToLibrary, EnsimInfoReadsBackEveryTb0FileQuarnWrote) {
  const std::vector<int> years = {2015, 2016};
  const fs::path demo = TARNVALE_DEMO_DIR;
  const std::map<int, YearExpected> expected = Expected(demo, years);
  ASSERT_EQ(expected.at(2015).days, 365);  // the example data as documented
  ASSERT_EQ(expected.at(2016).days, 366);

  quarn_test::QuarnTree tree;
  tree.CopyInto(demo);
  const quarn_test::ProgramRun converted = tree.Run("2015\n2016\n");
  ASSERT_EQ(converted.status, 0) << converted.err;

  // Every tb0 file quarn wrote, and what each one should hold.
  struct Written {
    int year;
    int deltaT;
    int lines_per_day;
    std::string units;
  };
  std::map<std::string, Written> wanted;
  for (const int year : years) {
    const std::string y = std::to_string(year);
    wanted[(tree.root() / "raing" / (y + "0101_rag.tb0")).string()] = {year, 24, 1, "mm"};
    wanted[(tree.root() / "tempg" / (y + "0101_tag.tb0")).string()] = {year, 4, 6, "dC"};
  }
  std::set<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    if (entry.path().extension() == ".tb0") written.insert(entry.path().string());
  }
  std::set<std::string> wanted_names;
  for (const auto& [path, file] : wanted) wanted_names.insert(path);
  ASSERT_EQ(written, wanted_names);

  const std::vector<std::string> arguments(written.begin(), written.end());
  std::vector<std::string> json_arguments = {"--json"};
  json_arguments.insert(json_arguments.end(), arguments.begin(), arguments.end());
  const program_run::ProgramRun run = program_run::Run(ENSIM_INFO_PATH, json_arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const json_test::Node report = json_test::Parse(run.out);
  ASSERT_EQ(report.size(), arguments.size());

  for (std::size_t f = 0; f < arguments.size(); ++f) {
    const json_test::Node& file = report[f];
    const Written& what = wanted.at(arguments[f]);
    const YearExpected& year = expected.at(what.year);
    SCOPED_TRACE(arguments[f]);
    EXPECT_EQ(file["file"].text, arguments[f]);
    EXPECT_EQ(file["errors"].size(), 0u);

    const json_test::Node& header = file["header"];
    EXPECT_EQ(header["ensim"]["fileType"].text, "tb0");
    EXPECT_EQ(header["ensim"]["fileFormat"].text, "0");  // ASCII
    EXPECT_EQ(header["deltaT"].number, what.deltaT);
    EXPECT_EQ(header["unitConversion"].number, 1.0);
    EXPECT_EQ(header["coordSys"]["projection"].text, "LATLONG");
    EXPECT_EQ(header["coordSys"]["ellipsoid"].text, "WGS84");

    const json_test::Node& columns = file["columnMetaData"];
    const std::size_t count = year.columns.size();
    EXPECT_EQ(columns["colCount"].number, static_cast<double>(count));
    ASSERT_EQ(columns["colLocX"].size(), count);
    ASSERT_EQ(columns["colLocY"].size(), count);
    ASSERT_EQ(columns["elevation"].size(), count);
    ASSERT_EQ(columns["colUnits"].size(), count);
    for (std::size_t c = 0; c < count; ++c) {
      SCOPED_TRACE("column " + std::to_string(c + 1));
      EXPECT_NEAR(columns["colLocX"][c].number, year.columns[c].x, 0.00005);
      EXPECT_NEAR(columns["colLocY"][c].number, year.columns[c].y, 0.00005);
      // Elevations are written without decimals: the nearest whole number (140.5 may
      // give 140 or 141).
      EXPECT_NEAR(columns["elevation"][c].number, year.columns[c].elevation, 0.5);
      EXPECT_EQ(columns["elevation"][c].number, std::floor(columns["elevation"][c].number));
      EXPECT_EQ(columns["colUnits"][c].text, what.units);
    }
    EXPECT_EQ(file["dataLines"].number, year.days * what.lines_per_day);
  }
}

}  // namespace
