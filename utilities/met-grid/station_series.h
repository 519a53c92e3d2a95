// The stations of a tb0 file and their series: each column at its :ColumnLocationX,
// :ColumnLocationY (longitude, latitude) with its :Elevation, the value of every data line,
// and when each line is (its :StartDate and :StartTime, then :DeltaT hours apart). Read
// through the library: ReadTB0Header, then ReadTB0Data once the header is checked.
#ifndef TARNVALE_MET_GRID_STATION_SERIES_H_
#define TARNVALE_MET_GRID_STATION_SERIES_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "EF_Module.h"

namespace met_grid {

struct Station {
  std::size_t column = 0;  // in the tb0, from 0
  std::string name;        // its :ColumnName, or "column <n>" without one
  double longitude = 0.0;  // degrees, as the file writes them
  double latitude = 0.0;
  double elevation = 0.0;  // metres; meaningful when StationSeries::has_elevations
};

struct StationSeries {
  std::string path;
  std::vector<Station> stations;  // in column order; columns without position left out
  // values[s][k]: the value of stations[s] on data line k + 1, as the file writes it.
  std::vector<std::vector<double>> values;
  std::vector<EF_Module::TimeStamp> times;  // of each data line
  std::int32_t deltaT = 0;                  // hours between data lines
  std::string units;                        // the columns' :ColumnUnits ("" without)
  std::string name;                         // the tb0's :Name ("" without)
  bool has_elevations = false;              // an :Elevation line gave every column one

  std::size_t steps() const { return times.size(); }
};

// Reads the tb0 file `path`. A column at the converter's no-position latitudes (-89.9,
// -89.0) is left out, with a note on `notes`.
// Throws GeometryError (grid_geometry::HeaderFile's) naming the file, and the line where
// one is at fault, for a file that cannot be opened, is not a tb0 file or has a header line
// the library cannot read; GridError, the same way, for positions in a :Projection other
// than LATLONG (none given: taken as LATLONG), a value the library cannot read, no columns, no
// column positions or fewer than columns, a latitude beyond the poles, columns of
// different units, no column with a position, no positive :DeltaT, no :StartDate, no data
// lines, and times outside the years 1 to 9999.
StationSeries ReadStationSeries(const std::string& path, std::ostream& notes);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_STATION_SERIES_H_
