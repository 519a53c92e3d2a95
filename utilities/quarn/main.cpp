// quarn: writes the yearly tb0 precipitation and temperature files of the TARNVALE model
// from raw daily climate-station records. Run it in the directory that holds
// met_sta_list.txt and the climate files, with the first and last year as arguments or
// typed at its two prompts.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "options.h"
#include "run.h"
#include "stop.h"

int main(int argc, char** argv) {
  try {
    quarn::Options options;
    if (const std::optional<int> status =
            quarn::ParseCommandLine(command_line::Arguments(argc, argv), options)) {
      return *status;
    }
    return quarn::Run(options, std::cin);
  } catch (const quarn::Stop& stop) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", stop.what());
    if (!stop.detail().empty()) std::fprintf(stderr, "%s\n", stop.detail().c_str());
    return 1;
  } catch (const std::exception& error) {
    // What the run did not foresee (a working folder that was deleted, no memory left)
    // stops it all the same, with its reason.
    std::fflush(stdout);
    std::fprintf(stderr, "quarn: %s\n", error.what());
    return 1;
  } catch (...) {
    std::fflush(stdout);
    std::fprintf(stderr, "quarn: stopped by an unknown error\n");
    return 1;
  }
}
