// met-grid: grids the station series of tb0 files onto the model's grid by inverse-distance
// weighting, as r2c grids (and CF NetCDF).
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>

#include "command_line.h"
#include "creation_date.h"
#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
  met_grid::Options options;
  if (const std::optional<int> status =
          met_grid::ParseCommandLine(command_line::Arguments(argc, argv), options)) {
    return *status;
  }
  try {
    // One thread per processor: the calling one and as many more.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    return met_grid::Run(options, processors - 1, creation_date::LocalNow(), std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "met-grid: " << error.what() << '\n';
    return 1;
  }
}
