/*
 * Turns the sums of a cross-validation into a CSV table and a one-line summary, and writes the
 * table to disk. Both texts take their means and errors from the sums, and both test first that
 * something was compared, as that count is the divisor. The table is complete in memory before it
 * is handed over for writing, and failures to open or close the file become a GridError.
 */
#include "cross_validation_file.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "grid_error.h"
#include "output_file.h"
#include "three_decimals.h"

namespace met_grid {
namespace {

// The order of the titles must match the rows: CrossValidationCsv puts the first four fields,
// Measures the other six.
constexpr char kTitles[] = "column,name,x,y,steps,mean_observed,mean_estimated,bias,mae,rmse\n";

// AppendThreeDecimals returns the number of characters, which sets the string's length, so no
// terminating null is relied on.
std::string ThreeDecimals(double value) {
  char text[kMaxThreeDecimalsChars];
  return std::string(text, AppendThreeDecimals(text, value));
}

// A CSV field: as it is, or in quotes (its quotes doubled) where it holds a comma, a quote
// or a line end.
std::string Field(const std::string& text) {
  // For example, the name Lake "A", north becomes "Lake ""A"", north".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string Coordinate(double value, Projection projection) {
  char text[64];
  std::snprintf(text, sizeof text, projection == Projection::kLatLong ? "%.4f" : "%.1f", value);
  return text;
}

// ",steps,mean_observed,mean_estimated,bias,mae,rmse" of `comparisons`.
std::string Measures(const Comparisons& comparisons) {
  std::string text = ",";
  text += std::to_string(comparisons.compared);
  // Returns before the divisions by zero; the five commas stand for five empty measures, so the
  // row keeps its ten fields.
  if (comparisons.compared == 0) return text + ",,,,,";
  for (const double value :
       {comparisons.MeanObserved(), comparisons.MeanEstimated(), comparisons.Bias(),
        comparisons.MeanAbsoluteError(), comparisons.RootMeanSquareError()}) {
    text += ',';
    text += ThreeDecimals(value);
  }
  return text;
}

// Only a count of 1 takes the singular; 0 reads "0 values".
std::string Count(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string CrossValidationCsv(const StationSeries& series, std::span<const Place> places,
                               Projection projection, const CrossValidation& check) {
  std::string text = kTitles;
  for (std::size_t s = 0; s < series.stations.size(); ++s) {
    const Station& station = series.stations[s];
    // Station columns count from 0 and are shown from 1. `places` and check.stations must be in
    // the order of series.stations, as one index serves all three.
    text += std::to_string(station.column + 1) + "," + Field(station.name) + "," +
            Coordinate(places[s].x, projection) + "," + Coordinate(places[s].y, projection) +
            Measures(check.stations[s]) + "\n";
  }
  // Name, x and y stay empty here; the comma that Measures starts with ends the empty y.
  return text + "all,,," + Measures(check.all) + "\n";
}

void WriteCrossValidationFile(const std::string& path, const std::string& text) {
  files::OutputFile file;
  if (const int opened = file.Open(path, files::OutputFile::Mode::kReplace); opened != 0) {
    throw GridError(files::WhyNotOpened(path, opened));
  }
  file.Write(text);
  // After opening, this is the only result looked at, so it must be checked before the file is
  // taken as written.
  if (const int closed = file.Close(); closed != 0) {
    throw GridError(path + ": cannot write: " + std::strerror(closed));
  }
}

std::string CrossValidationSummary(const StationSeries& series, const CrossValidation& check) {
  const Comparisons& all = check.all;
  std::string text = "met-grid: " + series.path + ": leave-one-out at " +
                     Count(series.stations.size(), "station", "stations") + ", ";
  if (all.compared == 0) {
    text += "no value compared";
  } else {
    text += Count(all.compared, "value", "values") + ": bias " + ThreeDecimals(all.Bias()) +
            ", mean absolute error " + ThreeDecimals(all.MeanAbsoluteError()) +
            ", root mean square error " + ThreeDecimals(all.RootMeanSquareError());
    // The unit follows the last number once and stands for all three measures; without units no
    // trailing space is left.
    if (!series.units.empty()) text += " " + series.units;
  }
  // Also added when nothing was compared, as in "no value compared; 3 values that no other station
  // serves not compared".
  if (all.not_served > 0) {
    text += "; " + Count(all.not_served, "value", "values") +
            " that no other station serves not compared";
  }
  return text;
}

}  // namespace met_grid
