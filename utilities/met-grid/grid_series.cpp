#include "grid_series.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "distance.h"
#include "frame_pipeline.h"
#include "grid_error.h"
#include "idw_frame.h"
#include "netcdf_file.h"
#include "output_file.h"
#include "quantity.h"
#include "r2c_text.h"
#include "selections.h"
#include "text_buffer.h"
#include "three_decimals.h"
#include "utm_zone.h"

namespace met_grid {
namespace {

namespace fs = std::filesystem;

// The steps named in the note on cell-steps without a value.
constexpr std::size_t kStepsNamed = 3;
// Grids of at most this many cells weigh kBatchFrames steps together.
constexpr std::size_t kBatchCells = 65536;
// The selections made before the frames take at most this much memory.
constexpr std::size_t kSelectionBytes = std::size_t{64} << 20;

// Consecutive steps computed and written together: up to kBatchFrames steps that share a
// selection made before the frames, else one step.
struct Batch {
  std::size_t first = 0;  // step
  std::size_t steps = 0;
  const Selection* selection = nullptr;  // nullptr: selected with the frame
};

// What one batch needs while it is computed and written.
struct BatchSlot {
  std::vector<double> station_values;  // a single step's, or kBatchFrames steps' by station
  std::vector<char> present;           // which stations have a value at a single step
  Selection selection;                 // for a step without a selection made before
  std::vector<double> values;          // per step, per cell
  std::vector<float> rounded;          // per step, per cell, as the r2c writes them
  TextBuffer text;                     // the steps' r2c frames
  std::size_t empty_cells = 0;         // of each step
};

// The batches of `steps` steps.
std::vector<Batch> Batches(std::size_t steps, const SeriesSelections& selections, bool batched) {
  std::vector<Batch> batches;
  for (std::size_t k = 0; k < steps; ++k) {
    const Selection* selection = selections.Of(k);
    if (batched && selection != nullptr && !batches.empty() &&
        batches.back().selection == selection && batches.back().steps < kBatchFrames) {
      ++batches.back().steps;
    } else {
      batches.push_back({k, 1, selection});
    }
  }
  return batches;
}

// Per station: whether it has a value at every step.
std::vector<char> AlwaysPresent(const StationSeries& series) {
  std::vector<char> present;
  for (const std::vector<double>& values : series.values) {
    present.push_back(std::all_of(values.begin(), values.end(),
                                  [](double value) { return value > kHighestMarker; }));
  }
  return present;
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
          << " cell-steps have no station with a value within reach and are -999.0, in " << steps_
          << (steps_ == 1 ? " step" : " steps") << ": ";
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
  const Quantity quantity = QuantityOf(series.units, series.name);
  const std::vector<Place> places = StationPlaces(grid, series.stations, series.path);
  std::vector<double> station_elevations;
  for (const Station& station : series.stations) station_elevations.push_back(station.elevation);
  const NeighbourOrder order = OrderNeighbours(grid, places, station_elevations, job.elevations,
                                               AlwaysPresent(series), job.weighting);

  const SeriesSelections selections(order, series, job.weighting.neighbours, kSelectionBytes);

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

  // Steps are weighed together where their values stay small enough to be near at hand.
  const bool batched = grid.Cells() <= kBatchCells;
  const std::size_t frames_per_slot = batched ? kBatchFrames : 1;
  const std::vector<Batch> batches = Batches(series.steps(), selections, batched);
  const std::size_t stations = series.stations.size();
  const bool rounded = netcdf.has_value();
  std::vector<BatchSlot> slots(std::size_t{job.workers} + 1);  // one per thread
  for (BatchSlot& slot : slots) {
    slot.station_values.resize(stations * frames_per_slot);
    slot.values.resize(grid.Cells() * frames_per_slot);
    if (rounded) slot.rounded.resize(grid.Cells() * frames_per_slot);
  }
  EmptySteps empty_steps;
  ComputeInOrder(
      batches.size(), job.workers, slots,
      [&](std::size_t b, BatchSlot& slot) {
        const Batch& batch = batches[b];
        if (batch.steps > 1) {
          for (std::size_t s = 0; s < stations; ++s) {
            for (std::size_t f = 0; f < kBatchFrames; ++f) {
              slot.station_values[s * kBatchFrames + f] =
                  f < batch.steps ? series.values[s][batch.first + f] : 0.0;
            }
          }
          slot.empty_cells = batch.selection->ApplyBatch(slot.station_values, slot.values);
        } else {
          const std::span<double> step_values(slot.station_values.data(), stations);
          for (std::size_t s = 0; s < stations; ++s) {
            step_values[s] = series.values[s][batch.first];
          }
          const Selection* selection = batch.selection;
          if (selection == nullptr) {
            PresentStations(step_values, slot.present);
            slot.selection.Select(order, slot.present, job.weighting.neighbours);
            selection = &slot.selection;
          }
          slot.empty_cells = selection->Apply(step_values, slot.values);
        }
        slot.text.Clear();
        const std::size_t cells = grid.Cells();
        for (std::size_t f = 0; f < batch.steps; ++f) {
          const std::span<const double> values(slot.values.data() + f * cells, cells);
          AppendFrame(slot.text, batch.first + f + 1, series.times[batch.first + f], grid, values);
          if (rounded) {
            for (std::size_t cell = 0; cell < cells; ++cell) {
              slot.rounded[f * cells + cell] = ThreeDecimalsValue(values[cell]);
            }
          }
        }
      },
      [&](std::size_t b, BatchSlot& slot) {
        const Batch& batch = batches[b];
        r2c.Write(slot.text.view());
        for (std::size_t f = 0; f < batch.steps; ++f) {
          if (netcdf) {
            netcdf->WriteFrame(
                batch.first + f,
                std::span<const float>(slot.rounded.data() + f * grid.Cells(), grid.Cells()));
          }
          empty_steps.Add(batch.first + f, slot.empty_cells);
        }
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
