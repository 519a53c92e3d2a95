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
#include "plain_weighing.h"
#include "quantity.h"
#include "r2c_text.h"
#include "text_buffer.h"
#include "three_decimals.h"

namespace met_grid {
namespace {

namespace fs = std::filesystem;

// The steps named in the note on cell-steps without a value.
constexpr std::size_t kStepsNamed = 3;
constexpr double kBytesPerMb = 1024.0 * 1024.0;

// What one unit of work (a batch of steps over a band of cells) needs while it is
// computed and written.
struct Slot {
  BatchValues batch;
  CandidateBand band;     // the band's candidates, when not found for the whole grid
  StepPresence presence;  // the band's steps, for the band's candidates
  BandWeigher weigher;
  std::vector<double> values;  // per step, per cell of the band, or of a piece of the grid
  std::vector<float> rounded;  // per step, per cell of the band, as the r2c writes them
  // Each step's r2c frame, for a whole grid, or the band's part of it.
  std::array<TextBuffer, kBatchFrames> frames;
  std::array<std::size_t, kBatchFrames> empty{};  // kNoValue cells of each step
};

// The whole grid's candidates, found by every thread on its share of the cells.
void FindEveryCell(const StationField& field, const GridPlan& plan, unsigned workers,
                   CandidateBand& table) {
  const std::size_t cells = field.grid->Cells();
  table.Prepare(0, cells, plan.layout);
  const std::size_t parts = std::size_t{workers} + 1;
  ForEachPart(parts, workers, [&](std::size_t part) {
    table.FindCells(field, cells * part / parts, cells * (part + 1) / parts);
  });
}

// For a plan of the plain method, every cell's stations nearest first; else none.
std::vector<std::vector<StationAt>> PlainCells(const StationField& field, const GridPlan& plan) {
  std::vector<std::vector<StationAt>> cells;
  if (!plan.plain) return cells;
  const Grid& grid = *field.grid;
  for (std::size_t cell = 0; cell < grid.Cells(); ++cell) {
    const auto i = static_cast<std::int32_t>(cell % static_cast<std::size_t>(grid.x_count));
    const auto j = static_cast<std::int32_t>(cell / static_cast<std::size_t>(grid.x_count));
    std::vector<StationAt> stations;
    for (std::size_t s = 0; s < field.stations; ++s) {
      stations.push_back({s, field.distances->Km(i, j, s), field.Shift(cell, s)});
    }
    cells.push_back(NearestFirst(std::move(stations), field.weighting));
  }
  return cells;
}

// The steps with cells that got no value, for the note.
class EmptySteps {
 public:
  // Expects one call per step, in step order, with the count for the whole frame; a second call
  // for a step would count that step twice.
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
    // Steps are counted from 0 inside and from 1 in the note. With empty cells in five steps, the
    // first three are named and "and 2 more" follows.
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

// The plan of the run (grid_plan.h); throws GridError, saying how much it needs, when
// it needs more memory than there is.
GridPlan PlanOrRefuse(const StationSeries& series, const Grid& grid, const GridJob& job) {
  const std::uint64_t available = AvailableMemory();
  const bool with_netcdf = !job.netcdf_path.empty();
  const PlanInputs inputs = {&grid,
                             series.stations.size(),
                             job.weighting.neighbours,
                             job.weighting.lapse_rate.has_value(),
                             with_netcdf,
                             with_netcdf
                                 ? NetcdfFile::ChunkBytes(static_cast<std::size_t>(grid.y_count),
                                                          static_cast<std::size_t>(grid.x_count))
                                 : 0,
                             job.workers + 1,
                             series.steps(),
                             available};
  const GridPlan plan = PlanGrid(inputs);
  if (plan.bytes <= available) return plan;
  std::ostringstream why;
  why << std::fixed << std::setprecision(0) << series.path << ": gridding onto " << grid.x_count
      << " x " << grid.y_count << " cells with " << plan.neighbours
      << (plan.neighbours == 1 ? " neighbour" : " neighbours") << " needs about "
      << static_cast<double>(plan.bytes) / kBytesPerMb << " MB of memory; "
      << static_cast<double>(available) / kBytesPerMb << " MB are available";
  throw GridError(why.str());
}

// The frames of one run: what its units of work read, and what the writes keep from one
// unit to the next. A unit is a batch of plan.frames steps over one band of cells; with
// several bands, unit u is band u % bands of the batch u / bands: the first step's text
// goes out as it comes, the later steps' wait until the first step's frame is complete.
class Frames {
 public:
  Frames(const StationSeries& series, const GridPlan& plan, const StationField& field,
         const CandidateBand& table, std::span<const std::vector<StationAt>> plain,
         files::OutputFile& r2c, NetcdfFile* netcdf)
      : series_(series),
        plan_(plan),
        field_(field),
        table_(table),
        plain_(plain),
        r2c_(r2c),
        netcdf_(netcdf),
        cells_(field.grid->Cells()),
        frame_rounded_(netcdf && plan.bands > 1 ? plan.frames * cells_ : 0) {
    // Room for the later frames' text, taken as it is written.
    if (plan.bands == 1) return;
    for (std::size_t f = 1; f < plan.frames; ++f) later_text_[f].reserve(cells_ * kTextBytes);
  }

  std::size_t units() const {
    return (series_.steps() + plan_.frames - 1) / plan_.frames * plan_.bands;
  }
  const EmptySteps& empty_steps() const { return empty_steps_; }

  // Weighs unit u into `slot`: its values, their r2c text and, for the NetCDF, their
  // rounded values.
  void Compute(std::size_t u, Slot& slot) const;
  // Writes unit u from `slot`, units in order.
  void Write(std::size_t u, Slot& slot);
  // Deflates one of the NetCDF's chunks ahead, if one waits; whether it did.
  bool SideWork() { return netcdf_ && netcdf_->DeflateAhead(); }

 private:
  struct Unit {
    std::size_t first_step;
    std::size_t steps;
    std::size_t first_cell;
    std::size_t cells;
  };
  Unit UnitOf(std::size_t u) const {
    const std::size_t first_step = u / plan_.bands * plan_.frames;
    const std::size_t first_cell = u % plan_.bands * plan_.band_cells;
    return {first_step, std::min(plan_.frames, series_.steps() - first_step), first_cell,
            std::min(plan_.band_cells, cells_ - first_cell)};
  }
  void ComputeWholeGrid(const Unit& unit, const CandidateBand& band, Slot& slot) const;
  // The values of the cells [piece, piece + values.size() / steps) of the whole grid at the
  // batch's steps, by the plain method.
  void WeighPlain(std::size_t piece, const Unit& unit, std::span<double> values, Slot& slot) const;
  void ComputeBand(const Unit& unit, const CandidateBand& band, std::size_t from, Slot& slot) const;
  void WriteWholeGrid(std::size_t u, const Unit& unit, Slot& slot);
  void WriteBand(std::size_t u, const Unit& unit, Slot& slot);

  const StationSeries& series_;
  const GridPlan& plan_;
  const StationField& field_;
  const CandidateBand& table_;
  std::span<const std::vector<StationAt>> plain_;  // per cell, for a plan of the plain method
  files::OutputFile& r2c_;
  NetcdfFile* netcdf_;  // null: no NetCDF
  std::size_t cells_;
  // The whole frames of a batch of bands: the NetCDF's values, step after step; kNoValue
  // cells; the r2c text of the steps after the first.
  std::vector<float> frame_rounded_;
  std::array<std::size_t, kBatchFrames> frame_empty_{};
  std::array<std::string, kBatchFrames> later_text_;
  EmptySteps empty_steps_;
};

void Frames::Compute(std::size_t u, Slot& slot) const {
  const Unit unit = UnitOf(u);
  slot.batch.Take(series_, unit.first_step, unit.steps);
  slot.empty.fill(0);
  if (!plan_.whole_table && !plan_.plain) {
    slot.band.Find(field_, unit.first_cell, unit.cells, plan_.layout);
    TakePresence(series_, unit.first_step, unit.steps, slot.presence);
    slot.band.Deepen(field_, slot.presence);
  }
  const CandidateBand& band = plan_.whole_table ? table_ : slot.band;
  if (plan_.bands == 1) {
    ComputeWholeGrid(unit, band, slot);
  } else {
    ComputeBand(unit, band, plan_.whole_table ? unit.first_cell : 0, slot);
  }
}

// The whole grid a piece of cells at a time: the values of a piece go into every step's
// frame at once, so that they take little memory and stay in the cache.
void Frames::ComputeWholeGrid(const Unit& unit, const CandidateBand& band, Slot& slot) const {
  const std::size_t steps = unit.steps;
  for (std::size_t f = 0; f < steps; ++f) {
    slot.frames[f].Clear();
    AppendFrameStart(slot.frames[f], unit.first_step + f + 1, series_.times[unit.first_step + f]);
  }
  slot.values.resize(std::min(kPieceCells, cells_) * steps);
  if (netcdf_) slot.rounded.resize(cells_ * steps);
  for (std::size_t piece = 0; piece < cells_; piece += kPieceCells) {
    const std::size_t count = std::min(kPieceCells, cells_ - piece);
    const std::span<double> values(slot.values.data(), count * steps);
    if (plan_.plain) {
      WeighPlain(piece, unit, values, slot);
    } else {
      slot.weigher.Weigh(field_, band, piece, count, slot.batch, values, slot.empty);
    }
    for (std::size_t f = 0; f < steps; ++f) {
      const std::span<const double> step(values.data() + f * count, count);
      AppendCells(slot.frames[f], *field_.grid, piece, step);
      if (!netcdf_) continue;
      ThreeDecimalsValues(step, {slot.rounded.data() + f * cells_ + piece, count});
    }
  }
  for (std::size_t f = 0; f < steps; ++f) AppendFrameEnd(slot.frames[f]);
}

void Frames::WeighPlain(std::size_t piece, const Unit& unit, std::span<double> values,
                        Slot& slot) const {
  const std::size_t count = values.size() / unit.steps;
  for (std::size_t f = 0; f < unit.steps; ++f) {
    for (std::size_t c = 0; c < count; ++c) {
      const std::optional<double> value =
          PlainValue(plain_[piece + c], series_, unit.first_step + f, field_.weighting);
      values[f * count + c] = value.value_or(kNoValue);
      if (!value) ++slot.empty[f];
    }
  }
}

// One step's band of cells, `from` its first cell in `band`.
void Frames::ComputeBand(const Unit& unit, const CandidateBand& band, std::size_t from,
                         Slot& slot) const {
  slot.values.resize(unit.cells * unit.steps);
  if (netcdf_) slot.rounded.resize(unit.cells * unit.steps);
  slot.weigher.Weigh(field_, band, from, unit.cells, slot.batch, slot.values, slot.empty);
  for (std::size_t f = 0; f < unit.steps; ++f) {
    const std::span<const double> values(slot.values.data() + f * unit.cells, unit.cells);
    const std::size_t step = unit.first_step + f;
    TextBuffer& text = slot.frames[f];
    text.Clear();
    if (unit.first_cell == 0) AppendFrameStart(text, step + 1, series_.times[step]);
    AppendCells(text, *field_.grid, unit.first_cell, values);
    if (unit.first_cell + unit.cells == cells_) AppendFrameEnd(text);
    if (!netcdf_) continue;
    ThreeDecimalsValues(values, {slot.rounded.data() + f * unit.cells, unit.cells});
  }
}

void Frames::Write(std::size_t u, Slot& slot) {
  const Unit unit = UnitOf(u);
  if (plan_.bands == 1) {
    WriteWholeGrid(u, unit, slot);
  } else {
    WriteBand(u, unit, slot);
  }
}

void Frames::WriteWholeGrid(std::size_t u, const Unit& unit, Slot& slot) {
  std::array<std::string_view, kBatchFrames> frames;
  for (std::size_t f = 0; f < unit.steps; ++f) frames[f] = slot.frames[f].view();
  r2c_.Write(std::span<const std::string_view>(frames.data(), unit.steps));
  for (std::size_t f = 0; f < unit.steps; ++f) {
    if (netcdf_) netcdf_->WriteFrame({slot.rounded.data() + f * cells_, cells_});
    empty_steps_.Add(unit.first_step + f, slot.empty[f]);
  }
  // After the last frame, the threads deflate the last chunks while they finish.
  if (netcdf_ && u + 1 == units()) netcdf_->EndFrames();
}

void Frames::WriteBand(std::size_t u, const Unit& unit, Slot& slot) {
  r2c_.Write(slot.frames[0].view());
  for (std::size_t f = 0; f < unit.steps; ++f) {
    if (f > 0) later_text_[f].append(slot.frames[f].view());
    frame_empty_[f] += slot.empty[f];
    if (!netcdf_) continue;
    std::copy_n(slot.rounded.begin() + static_cast<std::ptrdiff_t>(f * unit.cells), unit.cells,
                frame_rounded_.begin() + static_cast<std::ptrdiff_t>(f * cells_ + unit.first_cell));
  }
  if (unit.first_cell + unit.cells < cells_) return;
  // The batch's frames are complete: the later steps' text follows the first's.
  for (std::size_t f = 0; f < unit.steps; ++f) {
    if (f > 0) r2c_.Write(later_text_[f]);
    later_text_[f].clear();
    if (netcdf_) {
      netcdf_->WriteFrame({frame_rounded_.data() + f * cells_, cells_});
    }
    empty_steps_.Add(unit.first_step + f, frame_empty_[f]);
    frame_empty_[f] = 0;
  }
  if (netcdf_ && u + 1 == units()) netcdf_->EndFrames();
}

}  // namespace

GridSummary GridSeries(const StationSeries& series, const Grid& grid, const GridJob& job,
                       std::ostream& notes) {
  if (job.weighting.lapse_rate && !series.has_elevations) {
    throw GridError(series.path +
                    ": no :Elevation line: --lapse-rate needs the stations' elevations");
  }
  // Plan.
  const GridPlan plan = PlanOrRefuse(series, grid, job);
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
  field.stations = series.stations.size();
  CandidateBand table;
  const std::vector<std::vector<StationAt>> plain = PlainCells(field, plan);
  if (plan.whole_table) {
    FindEveryCell(field, plan, job.workers, table);
    StepPresence presence;
    TakePresence(series, 0, series.steps(), presence);
    table.Deepen(field, presence, job.workers + 1);
  }

  // Compute and write.
  const Quantity quantity = QuantityOf(series.units, series.name);
  files::OutputFile r2c;
  if (const int error = r2c.Open(job.r2c_path, files::OutputFile::Mode::kReplace); error != 0) {
    throw GridError(files::WhyNotOpened(job.r2c_path, error));
  }
  std::optional<NetcdfFile> netcdf;
  if (!job.netcdf_path.empty()) {
    netcdf.emplace(job.netcdf_path, grid, quantity, series.times.front(), series.deltaT,
                   series.steps(), fs::path(series.path).filename().string(), job.history,
                   job.workers);
  }
  r2c.Write(R2cHeader(grid, quantity, fs::path(series.path).stem().string(), job.created));
  Frames frames(series, plan, field, table, plain, r2c, netcdf ? &*netcdf : nullptr);
  std::vector<Slot> slots(job.workers + 1);
  ComputeInOrder(
      frames.units(), job.workers, slots,
      [&frames](std::size_t u, Slot& slot) { frames.Compute(u, slot); },
      [&frames](std::size_t u, Slot& slot) { frames.Write(u, slot); },
      [&frames] { return frames.SideWork(); });

  if (netcdf) netcdf->Close();
  if (const int error = r2c.Close(); error != 0) {
    throw GridError(job.r2c_path + ": cannot write: " + std::strerror(error));
  }
  if (netcdf) netcdf->Commit();
  frames.empty_steps().Note(series, grid, notes);
  return {series.steps(), series.stations.size(), frames.empty_steps().cell_steps()};
}

}  // namespace met_grid
