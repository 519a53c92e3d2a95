// met-sta-list: writes a station list for quarn from the climate archive's station
// inventory, selecting stations by Station ID, Climate ID, province, position, name and
// years of daily data, and optionally a script that downloads their daily files.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const met_sta_list::Options options = met_sta_list::ParseOptions(arguments);
  switch (options.action) {
    case met_sta_list::Options::Action::kHelp:
      std::fputs(met_sta_list::UsageText(), stdout);
      return 0;
    case met_sta_list::Options::Action::kUsageError:
      std::fprintf(stderr, "met-sta-list: %s\nRun with --help for more information.\n",
                   options.usage_error.c_str());
      return 2;
    case met_sta_list::Options::Action::kList:
      break;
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
