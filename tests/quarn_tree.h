// A scratch directory tree in which a test runs the real quarn binary the way a
// hydrologist does: the working directory <root>/raing/met holds the station list and
// the climate files, the precipitation files land in <root>/raing and the temperature
// files in <root>/tempg.
#ifndef TARNVALE_TESTS_QUARN_TREE_H_
#define TARNVALE_TESTS_QUARN_TREE_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "program_run.h"

namespace quarn_test {

using program_run::ProgramRun;
using program_run::ReadFile;

class QuarnTree {
 public:
  // Creates an empty tree with the working directory and the tempg directory.
  QuarnTree();

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path work() const { return root() / "raing" / "met"; }

  // Writes `content` to `relative` (a path below the working directory).
  void Write(const std::string& relative, std::string_view content) const;
  // Copies every file of `directory` into the working directory.
  void CopyInto(const std::filesystem::path& directory) const;

  // `text` with every "<root>" replaced by the root of the tree.
  std::string InTree(std::string text) const;

  // Runs quarn in the working directory with `input` on standard input.
  ProgramRun Run(std::string_view input) const;
  // Runs quarn with `arguments` in `directory` (the working directory if empty).
  ProgramRun RunWith(const std::vector<std::string>& arguments, std::string_view input = {},
                     const std::filesystem::path& directory = {}) const;

 private:
  program_run::ScratchDir root_;
};

// The problems log, in the working directory.
inline constexpr char kProblems[] = "Quarn_problems reading.txt";

// A station list line of 55, 56 or 57 characters: `name` in columns 1 to 43, then
// `number_field` (3, 4 or 5 characters) from column 44, then nine more columns.
std::string StationLine(const std::string& name, const std::string& number_field);

// The column-title line of a climate file, with its line end.
extern const char kColumnTitles[];

// `days` fully quoted daily records of `year` from day index `first_day` (0 for
// 1 January), each dated as its day, with the given texts in fields 6, 8 and 20
// (maximum, minimum, precipitation).
std::string DailyRecords(int year, int first_day, int days, const std::string& max,
                         const std::string& min, const std::string& precip);

// A climate file of `year`: a quoted header (name, latitude 50.00, longitude -100.00),
// the column titles, and `days` records from 1 January with the given values.
std::string ClimateFile(int year, int days, const std::string& max, const std::string& min,
                        const std::string& precip);

// The column-title line of a download in today's layout, with its line end.
extern const char kTodaysTitles[];

// A download of `year` in today's layout, as the archive serves it: the titles, then
// `days` records from 1 January, each the station's longitude -63.51, latitude 44.88,
// name and `climate_id`, then the fields of DailyRecords.
std::string TodaysDownload(int year, int days, const std::string& name,
                           const std::string& climate_id);

// A station inventory in the archive's form (byte-order mark, three lines before the
// titles, every field quoted) with `rows`.
std::string InventoryText(const std::vector<std::string>& rows);

// A row of InventoryText: a station of NOVA SCOTIA with daily data from 1953 to 2024.
std::string InventoryRow(const std::string& name, const std::string& climate_id,
                         const std::string& station_id, const std::string& latitude,
                         const std::string& longitude, const std::string& elevation);

// `text` as a spreadsheet saves it again: every double quote dropped.
std::string Resaved(std::string_view text);

// `text` with the creation date of tb0 headers replaced by "yyyy-mm-dd  hh:mm", so files
// written at different times compare equal; fails the test if a date has another form.
std::string WithoutCreationDate(std::string text);

// The directory of the test fixtures, test_data::Dir().
std::filesystem::path TestData();

}  // namespace quarn_test

#endif  // TARNVALE_TESTS_QUARN_TREE_H_
