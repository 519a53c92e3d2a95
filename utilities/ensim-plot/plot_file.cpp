/*
 * Draws one input file into one picture, choosing the route by the file's name. A tb0 file becomes
 * a chart, drawn as panels or, when there are too many of them, as a heat map; an r2c file becomes
 * maps, with station marks if asked for. Both routes read and check their input before a canvas
 * exists, lay out for the very width and height the canvas has, and write the picture last.
 */
#include "plot_file.h"

#include <filesystem>
#include <optional>

#include "EF_Module.h"
#include "canvas.h"
#include "plot_error.h"
#include "r2c_input.h"
#include "r2c_maps.h"
#include "station_marks.h"
#include "station_projection.h"
#include "tb0_chart.h"
#include "tb0_heat_map.h"
#include "tb0_input.h"
#include "tb0_panels.h"

namespace ensim_plot {
namespace {

constexpr int kDefaultTb0Width = 1200;

// The first option given that draws grids only, or "".
std::string GridOnlyOption(const Options& options) {
  const std::string choice = FrameChoice(options);
  // A frame choice goes before --stations, so with both given the error names the frame choice
  // alone.
  return choice.empty() && !options.stations.empty() ? "--stations" : choice;
}

void PlotTb0(const std::string& file, const std::string& output, const Options& options) {
  if (const std::string option = GridOnlyOption(options); !option.empty()) {
    throw PlotError(file + ": " + option + " applies to r2c grids, not to tb0 series");
  }
  const Tb0Chart chart = MakeTb0Chart(ReadTb0Input(file), options);
  // The panel count is known only once the columns are read, and each form has its own default
  // size, so the size is settled inside each branch.
  if (chart.panels.size() > kMostPanels) {
    const int width = options.width.value_or(kHeatMapWidth);
    const int height = options.height.value_or(kHeatMapHeight);
    Canvas canvas(output, width, height);
    DrawHeatMap(canvas.context(), chart, LayOutHeatMap(chart, width, height));
    canvas.Write();
    return;
  }
  const int width = options.width.value_or(kDefaultTb0Width);
  const int height = options.height.value_or(DefaultTb0Height(chart.panels.size()));
  Canvas canvas(output, width, height);
  DrawTb0(canvas.context(), chart, LayOutTb0(chart, width, height), width);
  canvas.Write();
}

void PlotR2c(const std::string& file, const std::string& output, const Options& options) {
  const R2cInput input = ReadR2cInput(file, options);
  const std::vector<std::size_t> attributes = SelectAttributes(input, options.columns);
  std::optional<Stations> stations;
  if (!options.stations.empty()) {
    stations = InGridCoordinates(ReadStations(options.stations), input.header);
    CheckSameCoordinates(*stations, input.header, file);
  }
  // Null means no --stations. Otherwise it points into the local optional, which outlives both the
  // layout and the drawing.
  const Stations* marks = stations ? &*stations : nullptr;
  const auto [width, height] = R2cPictureSize(input, attributes, options.width, options.height);
  Canvas canvas(output, width, height);
  DrawR2c(canvas.context(), input, LayOutR2c(input, attributes, width, height, marks), marks);
  canvas.Write();
}

}  // namespace

void PlotFile(const std::string& file, const std::string& output, const Options& options) {
  // Only the last part of the path is tested, so a folder's name cannot decide the kind.
  const std::string name = std::filesystem::path(file).filename().string();
  if (EF_Module::IsFileTypeTB0(name)) {
    PlotTb0(file, output, options);
  } else if (EF_Module::IsFileTypeR2C(name)) {
    PlotR2c(file, output, options);
  } else {
    throw PlotError(file + ": not drawn: the name ends neither in tb0 nor in r2c");
  }
}

}  // namespace ensim_plot
