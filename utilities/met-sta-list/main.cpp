// met-sta-list: writes a station list for quarn from the climate archive's station
// inventory, selecting stations by Station ID, Climate ID, province, position, name and
// years of daily data, and optionally a script that downloads their daily files.
#include <exception>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
  met_sta_list::Options options;
  if (const std::optional<int> status =
          met_sta_list::ParseCommandLine(command_line::Arguments(argc, argv), options)) {
    return *status;
  }
  try {
    met_sta_list::Run(options, std::cout, std::cerr);
    return 0;
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "met-sta-list: " << error.what() << '\n';
    return 1;
  }
}
