// The converter and the library agree on the tb0 format: quarn converts the example data
// of make demo; ensim-info, reading through the EnSim header library, finds in every tb0
// file it wrote the header and columns that the example data give, and the library's
// data reader returns every value that quarn wrote, at the time of its line; met-grid
// grids those files, and the library's r2c parsers read back every frame it wrote. The
// expected stations, values and markers are written out here from the example data, which
// does not change, not read from quarn's output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "program_run.h"
#include "quarn_tree.h"

namespace {

namespace fs = std::filesystem;

// A column of a year's files: the station's position and elevation from the header of
// its climate file; a station without a file that year stands at longitude 0 and
// latitude -89.9 with elevation 0.
struct Column {
  const char* name;
  double longitude;
  double latitude;
  double elevation;
};

// The stations of examples/demo/met_sta_list.txt in list order (707, 5097, 10000, 57);
// station 10000 has a climate file for 2016 only.
const Column kColumns2015[] = {{"TARNVALE_", -114.07, 51.05, 1084.1},
                               {"HOLLOW_FE", -75.72, 45.38, 79.2},
                               {"no_data", 0.0, -89.9, 0.0},
                               {"OXBOW_CRE", -102.18, 49.20, 569.0}};
const Column kColumns2016[] = {{"TARNVALE_", -114.07, 51.05, 1084.1},
                               {"HOLLOW_FE", -75.72, 45.38, 79.2},
                               {"ST._BRIDE", -52.74, 47.62, 140.5},
                               {"OXBOW_CRE", -102.18, 49.20, 569.0}};

// One tb0 file of the run and what it holds.
struct Expected {
  const char* file;  // below the tree's root
  int year;
  int deltaT;
  int lines;  // days of the year, times the values per day
  const char* units;
  const Column* columns;
  const char* last_time;  // "yyyy-mm-dd hh:mm" of the last data line
};

const Expected kFiles[] = {
    {"raing/20150101_rag.tb0", 2015, 24, 365, "mm", kColumns2015, "2015-12-31 00:00"},
    {"raing/20160101_rag.tb0", 2016, 24, 366, "mm", kColumns2016, "2016-12-31 00:00"},
    {"tempg/20150101_tag.tb0", 2015, 4, 6 * 365, "dC", kColumns2015, "2015-12-31 20:00"},
    {"tempg/20160101_tag.tb0", 2016, 4, 6 * 366, "dC", kColumns2016, "2016-12-31 20:00"},
};

// Values read off the climate files by hand: a day's total precipitation is its line of
// the precipitation file; a day's minimum temperature is its midnight step (6 x (day -
// 1) + 1) and its maximum its noon step (6 x (day - 1) + 4).
struct Spot {
  const char* file;
  int line;    // data line, from 1
  int column;  // from 1
  float value;
};

const Spot kSpots[] = {
    {"raing/20150101_rag.tb0", 3, 2, 2.7f},   // 5097, 2015-01-03
    {"raing/20150101_rag.tb0", 5, 2, 13.1f},  // 5097, 2015-01-05
    {"raing/20150101_rag.tb0", 6, 4, 11.0f},  // 57, 2015-01-06
    {"raing/20150101_rag.tb0", 9, 4, 1.1f},   // 57, 2015-01-09, flagged E: taken as written
    // 707, 2015-07-19: the empty quoted total makes the record unreadable.
    {"raing/20150101_rag.tb0", 200, 1, -999.0f},
    {"raing/20150101_rag.tb0", 200, 3, -99.0f},  // 10000 has no file for 2015
    {"raing/20160101_rag.tb0", 1, 3, 7.1f},      // 10000, 2016-01-01
    {"raing/20160101_rag.tb0", 3, 3, 12.2f},     // 10000, 2016-01-03
    {"raing/20160101_rag.tb0", 4, 4, 2.2f},      // 57, 2016-01-04
    {"raing/20160101_rag.tb0", 7, 4, 1.8f},      // 57, 2016-01-07
    {"tempg/20160101_tag.tb0", 1, 2, -10.7f},    // 5097, 2016-01-01 minimum
    {"tempg/20160101_tag.tb0", 4, 2, -1.4f},     // 5097, 2016-01-01 maximum
    {"tempg/20160101_tag.tb0", 4, 3, -0.1f},     // 10000, 2016-01-01 maximum
    {"tempg/20160101_tag.tb0", 7, 3, -16.1f},    // 10000, 2016-01-02 minimum
    {"tempg/20150101_tag.tb0", 1, 4, -12.3f},    // 57, 2015-01-01 minimum
    {"tempg/20150101_tag.tb0", 10, 4, -6.0f},    // 57, 2015-01-02 maximum
    // 707 has no maximum on 2016-04-09 and 04-10 (days 100 and 101): both mornings are
    // missing, and so are the evenings that would start from those maxima.
    {"tempg/20160101_tag.tb0", 6 * 99 + 1, 1, -99.9f},
    {"tempg/20160101_tag.tb0", 6 * 99 + 4, 1, -99.8f},
    {"tempg/20160101_tag.tb0", 6 * 100 + 3, 1, -99.9f},
    {"tempg/20160101_tag.tb0", 6 * 100 + 6, 1, -99.8f},
    {"tempg/20160101_tag.tb0", 6 * 98 + 4, 1, 1.0f},  // the evening before: 2016-04-08 maximum
};

// How many markers a column holds, by marker.
struct Markers {
  const char* file;
  int column;
  std::map<float, int> count;
};

const Markers kMarkers[] = {
    {"raing/20150101_rag.tb0", 1, {{-999.0f, 1}}},
    {"raing/20150101_rag.tb0", 3, {{-99.0f, 365}}},
    {"raing/20160101_rag.tb0", 1, {}},
    {"raing/20160101_rag.tb0", 3, {}},
    {"raing/20160101_rag.tb0", 4, {}},
    {"tempg/20150101_tag.tb0", 3, {{-99.0f, 6 * 365}}},
    {"tempg/20160101_tag.tb0", 1, {{-99.9f, 6}, {-99.8f, 6}}},
    // 57 has no temperatures in 2016: every morning, every evening before the last, and
    // the last evening.
    {"tempg/20160101_tag.tb0", 4, {{-99.9f, 3 * 366}, {-99.8f, 3 * 365}, {-99.7f, 3}}},
};

// A tb0 file as a caller of the library reads it.
using LibraryView = EF_Module::TB0File;

LibraryView ReadThroughLibrary(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return EF_Module::ReadTB0File(file);
}

// The values quarn wrote after the ":endHeader" line, line by line, as the text reads.
std::vector<std::vector<float>> WrittenValues(const fs::path& path) {
  std::istringstream text(program_run::ReadFile(path));
  std::vector<std::vector<float>> lines;
  bool in_data = false;
  for (std::string line; std::getline(text, line);) {
    if (!in_data) {
      in_data = line.rfind(":endHeader", 0) == 0;
      continue;
    }
    std::istringstream words(line);
    std::vector<float> values;
    for (std::string word; words >> word;) values.push_back(std::stof(word));
    lines.push_back(values);
  }
  return lines;
}

std::string TimeText(const EF_Module::TimeStamp& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return text;
}

class ConverterToLibrary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree_ = new quarn_test::QuarnTree();
    tree_->CopyInto(TARNVALE_DEMO_DIR);
    const quarn_test::ProgramRun converted = tree_->Run("2015\n2016\n");
    ASSERT_EQ(converted.status, 0) << converted.err;
  }
  static void TearDownTestSuite() {
    delete tree_;
    tree_ = nullptr;
  }
  static fs::path Path(const char* file) { return tree_->root() / file; }

  static quarn_test::QuarnTree* tree_;
};

quarn_test::QuarnTree* ConverterToLibrary::tree_ = nullptr;

TEST_F(ConverterToLibrary, EnsimInfoReadsBackEveryTb0FileQuarnWrote) {
  std::set<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(tree_->root())) {
    if (entry.path().extension() == ".tb0") written.insert(entry.path().string());
  }
  std::set<std::string> wanted;
  std::vector<std::string> arguments = {"--json"};
  for (const Expected& file : kFiles) {
    wanted.insert(Path(file.file).string());
    arguments.push_back(Path(file.file).string());
  }
  ASSERT_EQ(written, wanted);

  const program_run::ProgramRun run = program_run::Run(ENSIM_INFO_PATH, arguments);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json report = nlohmann::json::parse(run.out);
  ASSERT_EQ(report.size(), std::size(kFiles));

  for (std::size_t f = 0; f < std::size(kFiles); ++f) {
    const Expected& what = kFiles[f];
    const nlohmann::json& file = report.at(f);
    SCOPED_TRACE(what.file);
    EXPECT_EQ(file.at("file"), Path(what.file).string());
    EXPECT_EQ(file.at("errors").size(), 0u);

    const nlohmann::json& header = file.at("header");
    EXPECT_EQ(header.at("ensim").at("fileType"), "tb0");
    EXPECT_EQ(header.at("ensim").at("fileFormat").dump(), "0");  // ASCII
    EXPECT_EQ(header.at("deltaT"), what.deltaT);
    EXPECT_EQ(header.at("unitConversion"), 1.0);
    EXPECT_EQ(header.at("coordSys").at("projection"), "LATLONG");
    EXPECT_EQ(header.at("coordSys").at("ellipsoid"), "WGS84");

    const nlohmann::json& columns = file.at("columnMetaData");
    EXPECT_EQ(columns.at("colCount"), 4);
    for (const char* array : {"colName", "colLocX", "colLocY", "elevation", "colUnits"}) {
      ASSERT_EQ(columns.at(array).size(), 4u) << array;
    }
    for (std::size_t c = 0; c < 4; ++c) {
      const Column& column = what.columns[c];
      SCOPED_TRACE("column " + std::to_string(c + 1));
      EXPECT_EQ(columns.at("colName").at(c), column.name);
      EXPECT_NEAR(columns.at("colLocX").at(c).get<double>(), column.longitude, 0.00005);
      EXPECT_NEAR(columns.at("colLocY").at(c).get<double>(), column.latitude, 0.00005);
      // Elevations are written without decimals: the nearest whole number (140.5 may
      // give 140 or 141).
      const double elevation = columns.at("elevation").at(c).get<double>();
      EXPECT_NEAR(elevation, column.elevation, 0.5);
      EXPECT_EQ(elevation, std::floor(elevation));
      EXPECT_EQ(columns.at("colUnits").at(c), what.units);
      EXPECT_EQ(file.at("columnValues").at(c).at("count"), what.lines);
    }
    EXPECT_EQ(file.at("dataLines"), what.lines);
  }
}

TEST_F(ConverterToLibrary, TheLibraryReturnsEveryValueQuarnWrote) {
  for (const Expected& what : kFiles) {
    SCOPED_TRACE(what.file);
    const LibraryView view = ReadThroughLibrary(Path(what.file));
    const std::vector<std::vector<float>> text = WrittenValues(Path(what.file));
    ASSERT_EQ(text.size(), static_cast<std::size_t>(what.lines));
    ASSERT_EQ(view.series.values.size(), 4u);
    for (std::size_t c = 0; c < 4; ++c) {
      ASSERT_EQ(view.series.values[c].size(), text.size()) << "column " << c + 1;
      for (std::size_t k = 0; k < text.size(); ++k) {
        ASSERT_EQ(text[k].size(), 4u) << "line " << k + 1;
        ASSERT_EQ(view.series.values[c][k], text[k][c]) << "line " << k + 1 << " column " << c + 1;
      }
    }
    // Every line at its time: from midnight of New Year's Day, deltaT hours apart.
    ASSERT_EQ(view.series.times.size(), text.size());
    EXPECT_EQ(TimeText(view.series.times.front()), std::to_string(what.year) + "-01-01 00:00");
    EXPECT_EQ(TimeText(view.series.times.back()), what.last_time);
  }
}

TEST_F(ConverterToLibrary, ValuesAndMarkersAreThoseOfTheClimateFiles) {
  std::map<std::string, LibraryView> views;
  for (const Expected& what : kFiles) views[what.file] = ReadThroughLibrary(Path(what.file));

  for (const Spot& spot : kSpots) {
    const std::vector<float>& column =
        views.at(spot.file).series.values.at(static_cast<std::size_t>(spot.column - 1));
    EXPECT_EQ(column.at(static_cast<std::size_t>(spot.line - 1)), spot.value)
        << spot.file << " line " << spot.line << " column " << spot.column;
  }
  for (const Markers& markers : kMarkers) {
    std::map<float, int> counted;
    for (const float value :
         views.at(markers.file).series.values.at(static_cast<std::size_t>(markers.column - 1))) {
      if (EF_Module::IsMissingValueMarker(value)) ++counted[value];
    }
    EXPECT_EQ(counted, markers.count) << markers.file << " column " << markers.column;
  }
}

// An r2c file of frames read the way the library's callers read one: the header's lines
// offered to the parser of its kind, then each frame with the library's R2CFrameReader
// (its ":Frame" line by ParseFrameLine, its rows by LoadAttributeData), closed by
// ":EndFrame".
template <class Param, class Parse>
void ReadFramesBack(const fs::path& r2c, Param& param, Parse parse, const LibraryView& tb0,
                    int x_count, int y_count) {
  std::ifstream file(r2c, std::ios::binary);
  ASSERT_TRUE(file.is_open()) << r2c;
  EF_Module::HeaderReader reader(file);
  for (EF_Module::HeaderLine line; reader.Next(line);) {
    const int result =
        parse(param, line.keyword, static_cast<int>(line.keyword.size()), line.value);
    // Only a rain header has a field for the attribute's units.
    if (result == 0 && line.keyword == ":attributeunits") continue;
    ASSERT_EQ(result, 1) << line.text;
  }
  ASSERT_EQ(reader.end(), EF_Module::HeaderReader::End::kEndHeader);
  EF_Module::R2CParam& header = param.r2c;
  ASSERT_EQ(header.xCount, x_count);
  ASSERT_EQ(header.yCount, y_count);
  EXPECT_TRUE(EF_Module::IsLatLong(header.coordSys.projection));
  ASSERT_EQ(header.ensim.attCount, 1);

  // The stations with a position: the columns at the converter's no-position latitude
  // give no value.
  std::vector<std::size_t> stations;
  for (std::size_t c = 0; c < tb0.columns.colLocY.size(); ++c) {
    if (tb0.columns.colLocY[c] != -89.9f) stations.push_back(c);
  }
  const std::size_t steps = tb0.series.times.size();
  std::size_t frames = 0;
  EF_Module::R2CFrameReader reader_of_frames(file, std::int64_t{reader.LinesRead()} + 1);
  ASSERT_TRUE(reader_of_frames.Framed());
  while (reader_of_frames.NextFrame()) {
    const std::string& text = reader_of_frames.FrameText();
    ASSERT_LT(frames, steps) << text;
    const EF_Module::FrameRecord& frame = reader_of_frames.Frame();
    ++frames;
    EXPECT_EQ(frame.frameNumber, static_cast<int>(frames));
    EXPECT_EQ(frame.stepNumber, static_cast<int>(frames));
    EXPECT_EQ(TimeText(frame.timeStamp), TimeText(tb0.series.times[frames - 1])) << text;

    reader_of_frames.Load(header);
    const std::vector<float>& values = header.ensim.attList[0].val;
    ASSERT_EQ(values.size(), static_cast<std::size_t>(x_count * y_count));
    // An inverse-distance mean lies between the least and the greatest value it weighs.
    float least = 0.0f;
    float greatest = 0.0f;
    bool any = false;
    for (std::size_t c : stations) {
      const float value = tb0.series.values[c][frames - 1];
      if (!(value > -99.0f)) continue;
      least = any ? std::min(least, value) : value;
      greatest = any ? std::max(greatest, value) : value;
      any = true;
    }
    for (const float value : values) {
      if (!any) {
        EXPECT_EQ(value, -999.0f) << text;
      } else {
        EXPECT_GE(value, least - 0.0005f) << text;
        EXPECT_LE(value, greatest + 0.0005f) << text;
      }
    }
    EXPECT_TRUE(reader_of_frames.Closed()) << text;
  }
  EXPECT_EQ(frames, steps);
}

TEST_F(ConverterToLibrary, TheLibraryReadsBackEveryFrameMetGridWrote) {
  constexpr int kColumns = 16;
  constexpr int kRows = 4;
  std::vector<std::string> arguments;
  for (const Expected& what : kFiles) arguments.push_back(Path(what.file).string());
  for (const char* argument :
       {"--origin", "-116", "44", "--delta", "4", "2", "--count", "16", "4"}) {
    arguments.push_back(argument);
  }
  const program_run::ProgramRun run =
      program_run::Run(MET_GRID_PATH, arguments, {.directory = tree_->root()});
  ASSERT_EQ(run.status, 0) << run.err;

  for (const Expected& what : kFiles) {
    SCOPED_TRACE(what.file);
    const LibraryView tb0 = ReadThroughLibrary(Path(what.file));
    const fs::path r2c = tree_->root() / fs::path(what.file).filename().replace_extension(".r2c");
    if (std::string(what.units) == "mm") {
      EF_Module::RainParam rain;
      EF_Module::InitRainParam(rain);
      ReadFramesBack(r2c, rain, EF_Module::ParseRainParam, tb0, kColumns, kRows);
      EXPECT_EQ(rain.r2c.attributeUnits.trimmed(), "mm");
      EXPECT_EQ(rain.r2c.ensim.attList[0].name.trimmed(), "Precipitation");
    } else {
      EF_Module::TempParam temperature;
      EF_Module::InitTempParam(temperature);
      ReadFramesBack(r2c, temperature, EF_Module::ParseTempParam, tb0, kColumns, kRows);
      EXPECT_EQ(temperature.r2c.ensim.attList[0].name.trimmed(), "Temperature");
    }
  }
}

}  // namespace
