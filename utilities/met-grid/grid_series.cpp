#include "grid_series.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "distance.h"
#include "frame_pipeline.h"
#include "grid_error.h"
#include "idw_frame.h"
#include "netcdf_file.h"
#include "output_file.h"
#include "quantity.h"
#include "r2c_text.h"
#include "text_buffer.h"
#include "three_decimals.h"
#include "utm_zone.h"

namespace met_grid {
namespace {

namespace fs = std::filesystem;

// The steps named in the note on cell-steps without a value.
constexpr std::size_t kStepsNamed = 3;
// Frames in flight take at most about this much memory, and at least two slots.
constexpr std::size_t kInFlightBytes = std::size_t{64} << 20;

// What one frame needs while it is computed and written.
struct FrameSlot {
  std::vector<double> station_values;  // at the frame's step
  std::vector<double> values;          // per cell
  std::vector<float> rounded;          // per cell, as the r2c writes them; for the NetCDF
  TextBuffer text;                     // the frame's r2c text
  std::size_t empty_cells = 0;
};

void RefuseOverwrite(const std::string& input, const std::string& output) {
  std::error_code error;
  if (fs::exists(output, error) && fs::equivalent(input, output, error)) {
    throw GridError(output + ": is the tb0 file being gridded; name another output");
  }
}

// Per station: whether it has a value at every step.
std::vector<char> AlwaysPresent(const StationSeries& series) {
  std::vector<char> present;
  for (const std::vector<double>& values : series.values) {
    present.push_back(std::all_of(values.begin(), values.end(),
                                  [](double value) { return value > kLowestMarker; }));
  }
  return present;
}

std::size_t SlotCount(const Grid& grid, unsigned workers) {
  if (workers == 0) return 1;
  const std::size_t frame_bytes = std::max<std::size_t>(1, grid.Cells() * 24);
  return std::clamp<std::size_t>(kInFlightBytes / frame_bytes, 2, 2 * (std::size_t{workers} + 1));
}

// The steps with cells that got no value, for the note.
class EmptySteps {
 public:
  void Add(std::size_t step, std::size_t cells) {
    if (cells == 0) return;
    if (named_.size() < kStepsNamed) named_.push_back(step);
    ++steps_;
    cell_steps_ += cells;
  }
  std::size_t cell_steps() const { return cell_steps_; }

  void Note(const StationSeries& series, const Grid& grid, std::ostream& notes) const {
    if (cell_steps_ == 0) return;
    notes << "met-grid: " << series.path << ": " << cell_steps_ << " of "
          << grid.Cells() * series.steps()
          << " cell-steps have no station with a value within reach and are -999.0, in "
          << steps_ << (steps_ == 1 ? " step" : " steps") << ": ";
    for (std::size_t n = 0; n < named_.size(); ++n) {
      notes << (n == 0 ? "" : ", ") << "step " << named_[n] + 1 << " ("
            << FrameTime(series.times[named_[n]]).substr(0, 16) << ")";
    }
    if (steps_ > named_.size()) notes << " and " << steps_ - named_.size() << " more";
    notes << '\n';
  }

 private:
  std::vector<std::size_t> named_;
  std::size_t steps_ = 0;
  std::size_t cell_steps_ = 0;
};

}  // namespace

GridSummary GridSeries(const StationSeries& series, const Grid& grid, const GridJob& job,
                       std::ostream& notes) {
  if (job.weighting.lapse_rate && !series.has_elevations) {
    throw GridError(series.path +
                    ": no :Elevation line: --lapse-rate needs the stations' elevations");
  }
  RefuseOverwrite(series.path, job.r2c_path);
  if (!job.netcdf_path.empty()) RefuseOverwrite(series.path, job.netcdf_path);

  const Quantity quantity = QuantityOf(series.units, series.name);
  const std::vector<Place> places = StationPlaces(grid, series.stations, series.path);
  std::vector<double> station_elevations;
  for (const Station& station : series.stations) station_elevations.push_back(station.elevation);
  const NeighbourOrder order = OrderNeighbours(grid, places, station_elevations, job.elevations,
                                               AlwaysPresent(series), job.weighting);

  files::OutputFile r2c;
  if (const int error = r2c.Open(job.r2c_path, files::OutputFile::Mode::kReplace); error != 0) {
    throw GridError(files::WhyNotOpened(job.r2c_path, error));
  }
  std::optional<NetcdfFile> netcdf;
  if (!job.netcdf_path.empty()) {
    const std::string wkt = grid.projection == Projection::kUtm ? UtmZone(grid.zone).Wkt() : "";
    netcdf.emplace(job.netcdf_path, grid, quantity, series.times.front(), series.deltaT,
                   fs::path(series.path).filename().string(), wkt);
  }
  r2c.Write(R2cHeader(grid, quantity, fs::path(series.path).stem().string(), job.created));

  std::vector<FrameSlot> slots(SlotCount(grid, job.workers));
  for (FrameSlot& slot : slots) {
    slot.station_values.resize(series.stations.size());
    slot.values.resize(grid.Cells());
    if (netcdf) slot.rounded.resize(grid.Cells());
  }
  EmptySteps empty_steps;
  const bool rounded = netcdf.has_value();
  ComputeInOrder(
      series.steps(), job.workers, slots,
      [&](std::size_t k, FrameSlot& slot) {
        for (std::size_t s = 0; s < series.stations.size(); ++s) {
          slot.station_values[s] = series.values[s][k];
        }
        slot.empty_cells =
            ComputeFrame(order, slot.station_values, job.weighting.neighbours, slot.values);
        slot.text.Clear();
        AppendFrame(slot.text, k + 1, series.times[k], grid, slot.values);
        if (rounded) {
          for (std::size_t cell = 0; cell < slot.values.size(); ++cell) {
            slot.rounded[cell] = ThreeDecimalsValue(slot.values[cell]);
          }
        }
      },
      [&](std::size_t k, FrameSlot& slot) {
        r2c.Write(slot.text.view());
        if (netcdf) netcdf->WriteFrame(k, slot.rounded);
        empty_steps.Add(k, slot.empty_cells);
      });

  if (netcdf) netcdf->Close();
  if (const int error = r2c.Close(); error != 0) {
    throw GridError(job.r2c_path + ": cannot write: " + std::strerror(error));
  }
  if (netcdf) netcdf->Commit();
  empty_steps.Note(series, grid, notes);
  return {series.steps(), series.stations.size(), empty_steps.cell_steps()};
}

}  // namespace met_grid
