// The command line of met-fetch: the station list and inventory to read, the years, where
// the files go, the request template, and how the transfers run (parallel requests,
// retries, time-outs, pauses), declared once with their checks and their help.
#ifndef TARNVALE_MET_FETCH_OPTIONS_H_
#define TARNVALE_MET_FETCH_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "daily_years.h"
#include "request_template.h"
#include "station_inventory.h"

namespace CLI {
class App;
}

namespace met_fetch {

// How the transfers run.
struct TransferSettings {
  int parallel = 4;         // --parallel N: requests at a time, 1 to 16
  int retries = 4;          // --retries N: further attempts after a failure that may pass
  double timeout = 120.0;   // --timeout SECONDS: the longest a request may take
  double retry_wait = 2.0;  // --retry-wait SECONDS: the wait before the first retry,
                            // doubled before each further one
  double pause = 0.5;       // --pause SECONDS: between the starts of requests to one host
};

struct Options {
  std::string station_list = "met_sta_list.txt";                // --list FILE
  std::string inventory = station_inventory::kDefaultFileName;  // --inventory FILE
  station_inventory::YearRange years;                           // --years FIRST LAST
  std::string directory = ".";                                  // --directory DIR
  std::string url_template = std::string(archive_request::kTodaysTemplate);
  TransferSettings transfers;
  bool refresh = false;  // --refresh: fetch the files already there too
  bool dry_run = false;  // --dry-run: print the requests, send none
};

// The most requests at a time.
inline constexpr int kMostParallel = 16;

// Declares the options of met-fetch on `app`, with its description and the notes after
// the options; parsing with `app` then fills `options`. The parse throws a CLI::Error (a
// usage error) for an unknown option or a stray argument, no --years, a year that is not
// of four digits, FIRST after LAST, --parallel outside 1..16, --retries below 0 or above
// 100, a number of seconds that is negative or does not read (a --timeout must be
// positive), an empty file name, and a --url-template with an unknown placeholder.
void DeclareOptions(CLI::App& app, Options& options);

// Reads the command line `arguments` (the words after the program's name) into
// `options` with the conventions of command_line.h. Returns nothing when the files are to
// be fetched; otherwise the status to end with, its text printed.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options);

}  // namespace met_fetch

#endif  // TARNVALE_MET_FETCH_OPTIONS_H_
