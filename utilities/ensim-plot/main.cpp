// ensim-plot: draws tb0 time series and r2c grids read with the EnSim header library, as
// PNG, SVG or PDF pictures.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <variant>

#include "canvas.h"
#include "command_line.h"
#include "options.h"
#include "plot_error.h"
#include "plot_file.h"

int main(int argc, char** argv) {
  const std::variant<ensim_plot::Options, int> command_line =
      ensim_plot::ReadCommandLine(command_line::Arguments(argc, argv));
  if (const int* status = std::get_if<int>(&command_line)) return *status;
  const ensim_plot::Options& options = std::get<ensim_plot::Options>(command_line);
  // Every file is drawn, whatever became of the ones before.
  bool all_drawn = true;
  for (const std::string& file : options.files) {
    try {
      ensim_plot::PlotFile(file, ensim_plot::OutputPath(options, file), options);
    } catch (const ensim_plot::PlotError& error) {
      std::cerr << "ensim-plot: " << error.what() << '\n';
      all_drawn = false;
    } catch (const std::bad_alloc&) {
      std::cerr << "ensim-plot: " << file << ": not enough memory to draw it\n";
      all_drawn = false;
    } catch (const std::exception& error) {
      std::cerr << "ensim-plot: " << file << ": " << error.what() << '\n';
      all_drawn = false;
    }
  }
  ensim_plot::ReleaseDrawingCaches();
  return all_drawn ? 0 : 1;
}
