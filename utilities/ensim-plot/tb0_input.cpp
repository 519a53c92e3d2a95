/*
 * Reads a tb0 file from one open stream, header first and then, if asked for, the data, and
 * reports the library's input errors as PlotError with the path.
 */
#include "tb0_input.h"

#include <utility>

#include "area_tarnvale.h"
#include "input_file.h"
#include "plot_error.h"

namespace ensim_plot {

Tb0Input ReadTb0Input(const std::string& path, Tb0Part part) {
  std::ifstream file = OpenInput(path);
  EF_Module::TB0File read;
  try {
    EF_Module::ReadTB0Header(file, read);
  } catch (const EF_Module::InputError& error) {
    RefuseLibraryMessages(path, read.notes);  // printed for a line before it
    throw ErrorAtLine(path, error.line(), error.what());
  }
  RefuseLibraryMessages(path, read.notes);
  // These parts are moved out of `read`, of which only headerLines is used afterwards.
  Tb0Input input{path, std::move(read.header), std::move(read.columns), std::move(read.series)};
  if (part == Tb0Part::kHeader) return input;
  try {
    EF_Module::ReadTB0Data(input.series, input.columns.colCount, input.header.deltaT, file,
                           std::int64_t{read.headerLines} + 1);
  } catch (const EF_Module::InputError& error) {
    // The report names the line already.
    throw PlotError(path + " " + error.what());
  }
  return input;
}

bool IsNoPositionLatitude(float latitude) {
  return latitude == area_tarnvale::kNoLatitude || latitude == area_tarnvale::kRefusedLatitude;
}

}  // namespace ensim_plot
