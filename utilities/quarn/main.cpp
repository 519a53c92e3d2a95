// quarn: writes the yearly tb0 precipitation and temperature files of the TARNVALE model
// from raw daily climate-station records. Run it in the directory that holds
// met_sta_list.txt and the climate files, with the first and last year as arguments or
// typed at its two prompts.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "options.h"
#include "run.h"
#include "stop.h"

int main(int argc, char** argv) {
  const quarn::Options options =
      quarn::ParseOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (options.action) {
    case quarn::Options::Action::kHelp:
      std::fputs(quarn::UsageText(), stdout);
      return 0;
    case quarn::Options::Action::kVersion:
      std::puts("quarn 3 (May 28, 2016 layout)");
      return 0;
    case quarn::Options::Action::kUsageError:
      std::fprintf(stderr, "quarn: %s\nRun with --help for more information.\n",
                   options.usage_error.c_str());
      return 2;
    case quarn::Options::Action::kRun:
      break;
  }
  try {
    return quarn::Run(options, std::cin);
  } catch (const quarn::Stop& stop) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", stop.what());
    if (!stop.detail().empty()) std::fprintf(stderr, "%s\n", stop.detail().c_str());
    return 1;
  }
}
