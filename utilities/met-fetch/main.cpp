// met-fetch: downloads the climate archive's daily CSV files of the stations of a station
// list for a range of years, checked, whole and resumable, into the folder quarn reads.
#include <curl/curl.h>
#include <unistd.h>

#include <exception>
#include <iostream>
#include <optional>

#include "command_line.h"
#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
  met_fetch::Options options;
  if (const std::optional<int> status =
          met_fetch::ParseCommandLine(command_line::Arguments(argc, argv), options)) {
    return *status;
  }
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    std::cerr << "met-fetch: libcurl could not be set up\n";
    return 1;
  }
  int status = 1;
  try {
    status = met_fetch::Run(options, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "met-fetch: " << error.what() << '\n';
  }
  curl_global_cleanup();
  return status;
}
