// Fuzz target: met-grid's reader of a tb0 file's stations and series (ReadStationSeries),
// given the input as the file. A file it refuses ends in a GridError (or, for its header,
// the grid-geometry unit's GeometryError); one it reads has a
// series for every station, a value for every time, and a positive time step.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fuzz_support.h"
#include "grid_error.h"
#include "grid_geometry/geometry_error.h"
#include "input_file.h"
#include "silent_library.h"
#include "station_series.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz_support::Check;
  static fuzz_support::InputFile file;
  const std::string& path = file.Hold(fuzz_support::AsText(data, size));
  std::ostringstream notes;
  try {
    const met_grid::StationSeries series = met_grid::ReadStationSeries(path, notes);
    Check(!series.stations.empty() && series.values.size() == series.stations.size(),
          "a series read has a row of values for each of its stations");
    for (const auto& values : series.values) {
      Check(values.size() == series.steps(), "a station has a value at every time");
    }
    Check(series.deltaT > 0 && series.steps() > 0, "a series read has steps a time step apart");
  } catch (const met_grid::GridError&) {
    // refused, with its message
  } catch (const grid_geometry::GeometryError&) {
    // refused by the header's reading, with its message
  }
  return 0;
}
