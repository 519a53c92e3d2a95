// ensim-plot: draws tb0 time series and r2c grids read with the EnSim header library, as
// PNG, SVG or PDF pictures.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "canvas.h"
#include "options.h"
#include "plot_error.h"
#include "plot_file.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ensim_plot::Options options = ensim_plot::ParseOptions(arguments);
  switch (options.action) {
    case ensim_plot::Options::Action::kHelp:
      std::fputs(ensim_plot::UsageText(), stdout);
      return 0;
    case ensim_plot::Options::Action::kVersion:
      std::puts(ensim_plot::VersionText().c_str());
      return 0;
    case ensim_plot::Options::Action::kUsageError:
      std::fprintf(stderr, "ensim-plot: %s\nRun with --help for more information.\n",
                   options.usage_error.c_str());
      return 2;
    case ensim_plot::Options::Action::kPlot:
      break;
  }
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
