#include "grid_series.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "distance.h"
#include "frame_pipeline.h"
#include "grid_error.h"
#include "grid_plan.h"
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
constexpr double kBytesPerMb = 1024.0 * 1024.0;
// The deeper candidate lists of cells whose candidates run out at some step take at most
// this much for the whole grid, or for a band; cells beyond find theirs as they run out.
constexpr std::size_t kDeeperTableBytes = std::size_t{32} << 20;
constexpr std::size_t kDeeperBandBytes = std::size_t{4} << 20;

// What one unit of work (a batch of steps over a band of cells) needs while it is
// computed and written.
struct Slot {
  BatchValues batch;
  CandidateBand band;     // the band's candidates, when not found for the whole grid
  StepPresence presence;  // the band's steps, for the band's candidates
  BandWeigher weigher;
  std::vector<double> values;  // per step, per cell of the band, or of a piece of the grid
  std::vector<float> rounded;  // per step, per cell of the band, as the r2c writes them
  TextBuffer text;             // the step's r2c text for the band, in bands
  std::array<TextBuffer, kBatchFrames> frames;    // each step's r2c frame, for a whole grid
  std::array<std::size_t, kBatchFrames> empty{};  // kNoValue cells of each step
};

// The whole grid's candidates, found by every thread on its share of the cells.
void FindEveryCell(const StationField& field, const GridPlan& plan, unsigned workers,
                   CandidateBand& table) {
  const std::size_t cells = field.grid->Cells();
  table.Prepare(0, cells, plan.per_cell, field.weighting.lapse_rate.has_value(),
                field.weighting.neighbours);
  const std::size_t parts = std::size_t{workers} + 1;
  ForEachPart(parts, workers, [&](std::size_t part) {
    table.FindCells(field, cells * part / parts, cells * (part + 1) / parts);
  });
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
  const std::size_t stations = series.stations.size();
  const unsigned threads = job.workers + 1;
  const std::uint64_t available = AvailableMemory();
  const bool with_netcdf = !job.netcdf_path.empty();
  const PlanInputs inputs = {&grid,
                             stations,
                             job.weighting.neighbours,
                             job.weighting.lapse_rate.has_value(),
                             with_netcdf,
                             with_netcdf
                                 ? NetcdfFile::ChunkBytes(static_cast<std::size_t>(grid.y_count),
                                                          static_cast<std::size_t>(grid.x_count))
                                 : 0,
                             threads,
                             series.steps(),
                             available};
  const GridPlan plan = PlanGrid(inputs);
  if (plan.bytes > available) {
    std::ostringstream why;
    why << std::fixed << std::setprecision(0) << series.path << ": gridding onto " << grid.x_count
        << " x " << grid.y_count << " cells with " << plan.neighbours
        << (plan.neighbours == 1 ? " neighbour" : " neighbours") << " needs about "
        << static_cast<double>(plan.bytes) / kBytesPerMb << " MB of memory; "
        << static_cast<double>(available) / kBytesPerMb << " MB are available";
    throw GridError(why.str());
  }
  const std::vector<Place> places = StationPlaces(grid, series.stations, series.path);
  std::vector<double> station_elevations;
  for (const Station& station : series.stations) station_elevations.push_back(station.elevation);
  const CellDistances distances(grid, places);
  StationField field;
  field.grid = &grid;
  field.distances = &distances;
  field.station_elevations = station_elevations;
  field.cell_elevations = job.elevations;
  field.weighting = job.weighting;
  field.weighting.neighbours = plan.neighbours;
  field.stations = stations;
  CandidateBand table;
  if (plan.whole_table) {
    FindEveryCell(field, plan, job.workers, table);
    StepPresence presence;
    TakePresence(series, 0, series.steps(), presence);
    table.Deepen(field, presence, kDeeperTableBytes, threads);
  }

  files::OutputFile r2c;
  if (const int error = r2c.Open(job.r2c_path, files::OutputFile::Mode::kReplace); error != 0) {
    throw GridError(files::WhyNotOpened(job.r2c_path, error));
  }
  std::optional<NetcdfFile> netcdf;
  if (!job.netcdf_path.empty()) {
    const std::string wkt = grid.projection == Projection::kUtm ? UtmZone(grid.zone).Wkt() : "";
    netcdf.emplace(job.netcdf_path, grid, quantity, series.times.front(), series.deltaT,
                   series.steps(), fs::path(series.path).filename().string(), wkt, job.workers);
  }
  r2c.Write(R2cHeader(grid, quantity, fs::path(series.path).stem().string(), job.created));

  // Units of work: a batch of plan.frames steps over one band of cells; with several
  // bands, unit u is band u % bands of step u / bands.
  const std::size_t cells = grid.Cells();
  const std::size_t batches = (series.steps() + plan.frames - 1) / plan.frames;
  const std::size_t units = batches * plan.bands;
  const bool rounded = netcdf.has_value();
  std::vector<Slot> slots(threads);
  // A whole frame of bands, for the NetCDF.
  std::vector<float> frame_rounded(rounded && plan.bands > 1 ? cells : 0);
  std::size_t frame_empty = 0;
  EmptySteps empty_steps;
  ComputeInOrder(
      units, job.workers, slots,
      [&](std::size_t u, Slot& slot) {
        const std::size_t first_step = u / plan.bands * plan.frames;
        const std::size_t steps = std::min(plan.frames, series.steps() - first_step);
        const std::size_t first_cell = u % plan.bands * plan.band_cells;
        const std::size_t band_cells = std::min(plan.band_cells, cells - first_cell);
        slot.batch.Take(series, first_step, steps);
        const CandidateBand* band = &table;
        std::size_t from = first_cell;
        if (!plan.whole_table) {
          slot.band.Find(field, first_cell, band_cells, plan.per_cell);
          TakePresence(series, first_step, steps, slot.presence);
          slot.band.Deepen(field, slot.presence, kDeeperBandBytes);
          band = &slot.band;
          from = 0;
        }
        slot.empty.fill(0);
        if (plan.bands == 1) {
          // The whole grid a piece of cells at a time: the values of a piece go into every
          // step's frame at once, so that they take little memory and stay in the cache.
          for (std::size_t f = 0; f < steps; ++f) {
            slot.frames[f].Clear();
            AppendFrameStart(slot.frames[f], first_step + f + 1, series.times[first_step + f]);
          }
          slot.values.resize(std::min(kPieceCells, cells) * steps);
          if (rounded) slot.rounded.resize(cells * steps);
          for (std::size_t piece = 0; piece < cells; piece += kPieceCells) {
            const std::size_t count = std::min(kPieceCells, cells - piece);
            const std::span<double> values(slot.values.data(), count * steps);
            slot.weigher.Weigh(field, *band, from + piece, count, slot.batch, values, slot.empty);
            for (std::size_t f = 0; f < steps; ++f) {
              const std::span<const double> step(values.data() + f * count, count);
              AppendCells(slot.frames[f], grid, piece, step);
              if (!rounded) continue;
              float* to = slot.rounded.data() + f * cells + piece;
              for (std::size_t c = 0; c < count; ++c) to[c] = ThreeDecimalsValue(step[c]);
            }
          }
          for (std::size_t f = 0; f < steps; ++f) AppendFrameEnd(slot.frames[f]);
          return;
        }
        slot.values.resize(band_cells * steps);
        if (rounded) slot.rounded.resize(band_cells * steps);
        slot.weigher.Weigh(field, *band, from, band_cells, slot.batch, slot.values, slot.empty);
        slot.text.Clear();
        for (std::size_t f = 0; f < steps; ++f) {
          const std::span<const double> values(slot.values.data() + f * band_cells, band_cells);
          if (first_cell == 0)
            AppendFrameStart(slot.text, first_step + f + 1, series.times[first_step + f]);
          AppendCells(slot.text, grid, first_cell, values);
          if (first_cell + band_cells == cells) AppendFrameEnd(slot.text);
          if (!rounded) continue;
          float* to = slot.rounded.data() + f * band_cells;
          for (std::size_t c = 0; c < band_cells; ++c) to[c] = ThreeDecimalsValue(values[c]);
        }
      },
      [&](std::size_t u, Slot& slot) {
        const std::size_t first_step = u / plan.bands * plan.frames;
        const std::size_t first_cell = u % plan.bands * plan.band_cells;
        const bool last_band = u % plan.bands == plan.bands - 1;
        if (plan.bands == 1) {
          std::array<std::string_view, kBatchFrames> frames;
          for (std::size_t f = 0; f < slot.batch.steps(); ++f) frames[f] = slot.frames[f].view();
          r2c.Write(std::span<const std::string_view>(frames.data(), slot.batch.steps()));
          for (std::size_t f = 0; f < slot.batch.steps(); ++f) {
            if (netcdf) netcdf->WriteFrame({slot.rounded.data() + f * cells, cells});
            empty_steps.Add(first_step + f, slot.empty[f]);
          }
          // After the last frame, the threads deflate the last chunks while they finish.
          if (netcdf && u + 1 == units) netcdf->EndFrames();
          return;
        }
        r2c.Write(slot.text.view());
        if (netcdf) {
          std::copy(slot.rounded.begin(), slot.rounded.end(),
                    frame_rounded.begin() + static_cast<std::ptrdiff_t>(first_cell));
        }
        frame_empty += slot.empty[0];
        if (!last_band) return;
        if (netcdf) netcdf->WriteFrame(frame_rounded);
        if (netcdf && u + 1 == units) netcdf->EndFrames();
        empty_steps.Add(first_step, frame_empty);
        frame_empty = 0;
      },
      [&] { return netcdf && netcdf->DeflateAhead(); });

  if (netcdf) netcdf->Close();
  if (const int error = r2c.Close(); error != 0) {
    throw GridError(job.r2c_path + ": cannot write: " + std::strerror(error));
  }
  if (netcdf) netcdf->Commit();
  empty_steps.Note(series, grid, notes);
  return {series.steps(), series.stations.size(), empty_steps.cell_steps()};
}

}  // namespace met_grid
