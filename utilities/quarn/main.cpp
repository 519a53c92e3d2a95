// quarn: writes the yearly tb0 precipitation and temperature files of the TARNVALE model
// from raw daily climate-station records. Run it without arguments in the directory that
// holds met_sta_list.txt and the climate files; it asks for the first and the last year.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "run.h"
#include "stop.h"

namespace {

constexpr char kUsage[] =
    "Usage: quarn [--help | --version]\n"
    "\n"
    "Run without arguments in the directory that holds met_sta_list.txt and the climate\n"
    "files sta_<station>_<year>.csv; quarn asks for the first and the last year and writes,\n"
    "for every year, ../YYYY0101_rag.tb0 (daily precipitation), ../../tempg/YYYY0101_tag.tb0\n"
    "(4-hourly temperature), YYYY_met_stations.xyz and the run logs.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option = argv[1];
    if (argc == 2 && option == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && option == "--version") {
      std::puts("quarn 3 (May 28, 2016 layout)");
      return 0;
    }
    std::fprintf(stderr, "quarn: unexpected argument '%s'\nRun with --help for more information.\n",
                 argv[1]);
    return 2;
  }
  try {
    return quarn::Run(std::cin);
  } catch (const quarn::Stop& stop) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", stop.what());
    if (!stop.detail().empty()) std::fprintf(stderr, "%s\n", stop.detail().c_str());
    return 1;
  }
}
