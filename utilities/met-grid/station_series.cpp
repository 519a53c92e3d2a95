/*
 * Turns a tb0 file into a StationSeries. The header is read and checked first, and columns without
 * a position are dropped with a note; then the data lines are read from the same stream and the
 * kept columns are converted to double. The faults found here are thrown as GridError with the
 * file's path. Each Station keeps its column's index in the file, which is what ties the kept
 * stations to their units and values.
 */
#include "station_series.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "area_tarnvale.h"
#include "geometry.h"
#include "grid_error.h"
#include "grid_geometry/header_walk.h"

namespace met_grid {

using grid_geometry::HeaderFile;

namespace {

// The years a frame's time stamp "yyyy/mm/dd" and the NetCDF time units can write.
constexpr std::int32_t kFirstYear = 1;
constexpr std::int32_t kLastYear = 9999;

// The parts of the parsed header used after reading, moved out of the TB0File, with a flag that
// tells elevations given by the file from those merely set to "none".
struct Tb0Header {
  EF_Module::TB0Param header;
  EF_Module::TB0ColumnMetaData columns;
  bool elevation_line = false;  // an :Elevation line was read
};

// Whether an :Elevation line gave the columns their elevations: one was taken, and no
// :ColumnUnits line after it, which sets every elevation to "none" again.
bool ElevationLineRead(const std::vector<EF_Module::HeaderLine>& taken) {
  // The last of the two keywords decides: units then elevation gives true, elevation then units
  // gives false.
  bool read = false;
  for (const EF_Module::HeaderLine& line : taken) {
    if (line.keyword == ":elevation") read = true;
    if (line.keyword == ":columnunits") read = false;
  }
  return read;
}

std::string ColumnName(const EF_Module::TB0ColumnMetaData& columns, std::size_t c) {
  if (c < columns.colName.size()) {
    const std::string_view name = columns.colName[c].trimmed();
    if (!name.empty()) return std::string(name);
  }
  return "column " + std::to_string(c + 1);
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// The column's unit, "" when the header gives none.
std::string_view UnitOf(const EF_Module::TB0ColumnMetaData& columns, std::size_t c) {
  return c < columns.colUnits.size() ? columns.colUnits[c].trimmed() : std::string_view();
}

// The stations of the columns that have a position, in column order.
std::vector<Station> StationsOf(const std::string& path, const Tb0Header& read,
                                std::ostream& notes) {
  const EF_Module::TB0ColumnMetaData& columns = read.columns;
  const std::size_t count = static_cast<std::size_t>(columns.colCount);
  // With only one of the two lines missing, the check below reports it instead, as 0 positions for
  // the count of columns.
  if (columns.colLocX.empty() && columns.colLocY.empty()) {
    throw GridError(path + ": no column positions (:ColumnLocationX and :ColumnLocationY)");
  }
  for (const auto& [locations, keyword] :
       {std::pair{&columns.colLocX, ":ColumnLocationX"}, {&columns.colLocY, ":ColumnLocationY"}}) {
    // Fewer positions than columns would let the loop below read past the end; extra positions are
    // ignored.
    if (locations->size() < count) {
      throw GridError(path + ": " + keyword + " gives " + std::to_string(locations->size()) +
                      " positions for " + std::to_string(count) + " columns");
    }
  }
  std::vector<Station> stations;
  for (std::size_t c = 0; c < count; ++c) {
    const float latitude = columns.colLocY[c];
    // The converter's latitudes of a station without a file and of a refused file.
    if (latitude == area_tarnvale::kNoLatitude || latitude == area_tarnvale::kRefusedLatitude) {
      notes << "met-grid: " << path << ": column " << c + 1 << " (" << ColumnName(columns, c)
            << ") left out: it has no position (latitude " << DecimalOf(latitude) << ")\n";
      continue;
    }
    Station station;
    // The index in the file, not among the stations: when the second of four columns is left out,
    // the stations have columns 0, 2 and 3.
    station.column = c;
    station.name = ColumnName(columns, c);
    station.longitude = DecimalOf(columns.colLocX[c]);
    station.latitude = DecimalOf(latitude);
    // Negated so that a latitude that is not a number, for which the comparison is false, is
    // refused too.
    if (!(std::fabs(station.latitude) <= 90.0)) {
      throw GridError(path + ": column " + std::to_string(c + 1) + " (" + station.name +
                      ") has latitude " + std::to_string(station.latitude) + ", beyond the poles");
    }
    if (read.elevation_line && c < columns.elevation.size()) {
      station.elevation = DecimalOf(columns.elevation[c]);
    }
    stations.push_back(station);
  }
  // UnitsOf takes the first station without asking whether there is one, so an empty list must
  // stop here.
  if (stations.empty()) throw GridError(path + ": no column has a position");
  return stations;
}

// The one unit of the stations' columns.
std::string UnitsOf(const std::string& path, const EF_Module::TB0ColumnMetaData& columns,
                    const std::vector<Station>& stations) {
  const std::string_view units = UnitOf(columns, stations.front().column);
  for (const Station& station : stations) {
    // Only columns that became stations are compared, so a column left out may have another unit.
    // The texts must be equal: "mm" differs from "MM", and from no unit at all.
    const std::string_view other = UnitOf(columns, station.column);
    if (other != units) {
      throw GridError(path + ": columns of different units: " + Quoted(units) + " (column " +
                      std::to_string(stations.front().column + 1) + ") and " + Quoted(other) +
                      " (column " + std::to_string(station.column + 1) + ")");
    }
  }
  return std::string(units);
}

std::string TimeText(const EF_Module::TimeStamp& time) {
  return std::to_string(time.year) + "/" + std::to_string(time.month) + "/" +
         std::to_string(time.day);
}

}  // namespace

StationSeries ReadStationSeries(const std::string& path, std::ostream& notes) {
  HeaderFile file(path, "met-grid");
  EF_Module::TB0File tb0;
  file.ReadHeader<EF_Module::TB0File>(EF_Module::ReadTB0Header, tb0, notes);
  // Only the header and the columns are moved out; `taken` is still whole when it is looked at,
  // and the series stays in `tb0` for the data lines.
  Tb0Header read{std::move(tb0.header), std::move(tb0.columns), ElevationLineRead(tb0.taken)};
  EF_Module::TB0Series& series = tb0.series;
  const std::string_view projection = read.header.coordSys.projection.trimmed();
  if (projection != "Cartesian" && !EF_Module::IsLatLong(read.header.coordSys.projection)) {
    throw GridError(path + ": column positions in projection " + Quoted(projection) +
                    ": met-grid reads them as longitude and latitude (LATLONG)");
  }
  // Must come before StationsOf, which casts the count to an unsigned type: a negative one would
  // become huge.
  if (read.columns.colCount < 1) throw GridError(path + ": no columns (:ColumnName, ...)");
  StationSeries result;
  result.path = path;
  result.stations = StationsOf(path, read, notes);
  result.units = UnitsOf(path, read.columns, result.stations);
  result.name = std::string(read.header.name.trimmed());
  // Stricter than the elevation of a single station: with 3 elevations for 4 columns, stations of
  // the first three get theirs, but the series as a whole counts as having none.
  result.has_elevations =
      read.elevation_line &&
      read.columns.elevation.size() >= static_cast<std::size_t>(read.columns.colCount);
  result.deltaT = read.header.deltaT;
  if (result.deltaT <= 0) {
    throw GridError(path + ": no positive :DeltaT (hours between data lines)");
  }
  if (!series.startDateRead) throw GridError(path + ": no :StartDate line");

  try {
    // Takes the count of all columns, those left out included, since the values are picked by file
    // column afterwards.
    EF_Module::ReadTB0Data(series, read.columns.colCount, read.header.deltaT, file.stream(),
                           file.first_data_line());
  } catch (const EF_Module::InputError& error) {
    throw GridError(path + " " + error.what());  // the report names the line
  }
  const std::size_t lines = series.values.empty() ? 0 : series.values.front().size();
  if (lines == 0) throw GridError(path + ": no data lines");
  // The sizes are compared first: `lines` is at least 1 here, so equal sizes mean that front() and
  // back() have an element to return. As the step is positive, the first and last times bound the
  // others.
  if (series.times.size() != lines || series.times.front().year < kFirstYear ||
      series.times.back().year > kLastYear) {
    throw GridError(path + ": data lines from " + TimeText(series.start) + " every " +
                    std::to_string(result.deltaT) + " hours leave the years 1 to 9999");
  }
  result.times = std::move(series.times);
  result.values.reserve(result.stations.size());
  for (const Station& station : result.stations) {
    std::vector<float>& column = series.values[station.column];
    std::vector<double> values(column.size());
    for (std::size_t k = 0; k < column.size(); ++k) values[k] = DecimalOf(column[k]);
    // Swapping with an empty vector gives the column's memory back at once, which clear() need not
    // do, so the floats of a long series shrink away as the doubles grow. A column belongs to one
    // station only, so it is not needed again.
    std::vector<float>().swap(column);
    result.values.push_back(std::move(values));
  }
  return result;
}

}  // namespace met_grid
