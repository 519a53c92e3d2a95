// met-grid: grids the station series of tb0 files onto the model's grid by inverse-distance
// weighting, as r2c grids (and CF NetCDF).
#include <exception>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "creation_date.h"
#include "options.h"
#include "processor.h"
#include "run.h"

int main(int argc, char** argv) {
  met_grid::Options options;
  if (const std::optional<int> status =
          met_grid::ParseCommandLine(command_line::Arguments(argc, argv), options)) {
    return *status;
  }
  try {
    // One thread per processor it may use: the calling one and as many more.
    const unsigned processors = met_grid::UsableProcessors();
    return met_grid::Run(options, processors - 1, creation_date::LocalNow(), std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "met-grid: " << error.what() << '\n';
    return 1;
  }
}
