#include "run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "area_tarnvale.h"
#include "banner.h"
#include "downloads.h"
#include "frozen_texts.h"
#include "inventory_file.h"
#include "run_context.h"
#include "run_year.h"
#include "station_list.h"
#include "stop.h"
#include "temperature.h"
#include "thread_columns.h"
#include "year_range.h"

namespace quarn {
namespace {

using area_tarnvale::StationTable;
using text_format::FreeFormatLine;

constexpr char kInfoLog[] = "Quarn_info.txt";
constexpr char kSummaryLog[] = "sta_precip_sum.txt";
constexpr char kProblemsLog[] = "Quarn_problems reading.txt";
constexpr char kMathLog[] = "math_output.txt";
constexpr char kEveningTrace[] = "temp.txt";

void OpenLog(files::OutputFile& log, const char* name,
             files::OutputFile::Mode mode = files::OutputFile::Mode::kInPlace) {
  if (const int error = log.Open(name, mode); error != 0) {
    std::cerr << "warning: cannot open " << name << " (" << std::strerror(error)
              << "); its lines are lost\n";
  }
}

// Every log starts empty, so that it describes this run only. A run without trace
// leaves the math log and the evening trace as they are. The precipitation summary is a
// result: written aside and renamed at the end of a run, so that a run that stops (a full
// disk) leaves the previous summary whole.
void OpenLogs(RunLogs& logs, bool tracing) {
  OpenLog(logs.info, kInfoLog);
  OpenLog(logs.summary, kSummaryLog, files::OutputFile::Mode::kReplace);
  OpenLog(logs.problems.file(), kProblemsLog);
  logs.tracing = tracing;
  if (tracing) {
    OpenLog(logs.math, kMathLog);
    OpenLog(logs.trace, kEveningTrace);
  }
}

StationTable CreateStationTable(const std::vector<ListedStation>& stations) {
  std::vector<std::int32_t> numbers;
  numbers.reserve(stations.size());
  for (const ListedStation& station : stations) numbers.push_back(station.number);
  // Worded before the try block because the vector is moved from there, after which its size no
  // longer tells the number of stations.
  const std::string detail =
      "not enough memory for the arrays of " + std::to_string(numbers.size()) + " stations";
  // The series failure is caught ahead of std::bad_alloc, so it gets its own stop text even if its
  // type derives from that one.
  try {
    return StationTable(std::move(numbers));
  } catch (const area_tarnvale::SeriesArray::AllocationError&) {
    throw Stop(frozen::kSeriesArrays, detail);
  } catch (const std::bad_alloc&) {
    throw Stop(frozen::kStationArrays, detail);
  }
}

// Closes the logs; a log that lost lines to a write error fails the run.
int CloseLogs(RunLogs& logs) {
  const struct {
    files::OutputFile* file;
    const char* name;
  } all[] = {{&logs.info, kInfoLog},
             {&logs.summary, kSummaryLog},
             {&logs.problems.file(), kProblemsLog},
             {&logs.math, kMathLog},
             {&logs.trace, kEveningTrace}};
  int status = 0;
  // The loop goes on after a failure, so that every log is closed and each one that lost lines is
  // named.
  for (const auto& log : all) {
    if (const int error = log.file->Close(); error != 0) {
      std::cerr << "in Quarn: writing " << log.name << " failed: " << std::strerror(error) << '\n';
      status = 1;
    }
  }
  return status;
}

// Reports every listed station that the inventory does not hold: nothing of it can be
// taken from the inventory, and its download is not found.
void ReportStationsNotInInventory(const std::vector<ListedStation>& stations,
                                  const station_inventory::Inventory& inventory,
                                  ProblemLog& problems) {
  for (const ListedStation& station : stations) {
    if (inventory.Find(station.number) != nullptr) continue;
    problems.Report(ProblemLog::Kind::kUnknownStation, "station " + std::to_string(station.number) +
                                                           " (" + kStationListName + " line " +
                                                           std::to_string(station.line_number) +
                                                           ") is not in the station inventory");
  }
}

// One line on standard error that tells a run with problems from a clean one. The first
// three counts are always shown, the others when there are any.
void ReportProblems(const ProblemLog& problems, const Options& options) {
  using Kind = ProblemLog::Kind;
  const struct {
    Kind kind;
    const char* one;
    const char* many;
    bool always;
  } kCounts[] = {
      {Kind::kRefusedFile, "file refused", "files refused", true},
      {Kind::kMisdatedFile, "file with misplaced dates", "files with misplaced dates", true},
      {Kind::kHeaderValue, "header value unusable", "header values unusable", true},
      {Kind::kUnreadableRecords, "file with unreadable records", "files with unreadable records",
       false},
      {Kind::kUnreadDownload, "download not read", "downloads not read", false},
      {Kind::kOtherStation, "file of another station", "files of another station", false},
      {Kind::kSkippedListLine, "station-list line skipped", "station-list lines skipped", false},
      {Kind::kUnknownStation, "station not in the inventory", "stations not in the inventory",
       false},
      {Kind::kEmptyYear, "year without a climate file read", "years without a climate file read",
       false},
      {Kind::kAccumulated, "station-year with accumulated totals",
       "station-years with accumulated totals", false},
      {Kind::kSuspectZeros, "station-year of suspect zeros", "station-years of suspect zeros",
       false},
      {Kind::kOther, "other problem", "other problems", false},
  };
  static_assert(std::size(kCounts) == ProblemLog::kKindCount, "every kind is counted");
  std::string line = "quarn: ";
  const char* separator = "";
  for (const auto& shown : kCounts) {
    const int n = problems.count(shown.kind);
    if (n == 0 && !shown.always) continue;
    line += separator + std::to_string(n) + " " + (n == 1 ? shown.one : shown.many);
    separator = ", ";
  }
  std::string where = kProblemsLog;
  if (options.directory) where = *options.directory + "/" + where;
  std::cerr << line << "; see \"" << where << "\"\n";
}

void ReportEmptyRange(std::int32_t start_year, std::int32_t end_year) {
  std::cerr << "quarn: the last year " << end_year << " is before the start year " << start_year
            << ": nothing to convert\n";
}

}  // namespace

int Run(const Options& options, std::istream& input) {
  if (options.first_year) CheckYear(*options.first_year, "start year");
  if (options.last_year) CheckYear(*options.last_year, "last year");
  if (options.directory && ::chdir(options.directory->c_str()) != 0) {
    throw Stop("in Quarn: cannot run in the folder " + *options.directory + ": " +
               std::strerror(errno));
  }

  RunContext run(options.quiet);
  ShowBanner(run.console);
  // What can be known at start-up to stop the run stops it before any file is written,
  // the logs of the previous run included.
  CheckStationListExists(run.console);
  CheckStationListHasStations();
  CheckTemperatureFolder(options.first_year);
  // A thread file is checked against the inventory's years, so a run with threads reads
  // the inventory before the logs are opened too.
  std::vector<station_threads::Thread> threads;
  std::optional<InventoryFile> inventory_file;
  if (options.threads) {
    threads = LoadStationThreads(*options.threads);
    inventory_file = ReadStationInventory(options.inventory);
    if (inventory_file) CheckThreadOrder(threads, inventory_file->inventory, *options.threads);
  }
  OpenLogs(run.logs, !options.no_trace);

  const std::vector<ListedStation> stations = ReadStationList(run);
  StationTable table = CreateStationTable(stations);
  if (!options.threads) inventory_file = ReadStationInventory(options.inventory);
  if (inventory_file) ReportStationInventory(*inventory_file, run);
  const station_inventory::Inventory* inventory =
      inventory_file ? &inventory_file->inventory : nullptr;
  std::optional<ThreadColumns> thread_columns;
  if (options.threads) thread_columns.emplace(threads, stations);
  StationSources sources;
  sources.folder = WorkingDirectoryNames();
  sources.downloads = Downloads(sources.folder);
  if (inventory) {
    sources.inventory = inventory;
    ReportStationsNotInInventory(stations, *inventory, run.logs.problems);
  }

  std::int32_t start_year = 0;
  std::int32_t end_year = 0;
  if (options.first_year) {
    start_year = *options.first_year;
    end_year = *options.last_year;
  } else {
    run.console.Prompt(FreeFormatLine() << "enter the start year:");
    run.console.Flush();
    start_year = ReadYear(input, "start year");
    run.console.Prompt(FreeFormatLine() << "enter the last year");
    run.console.Flush();
    end_year = ReadYear(input, "last year");
  }
  if (end_year < start_year) ReportEmptyRange(start_year, end_year);

  const YearChoices choices{{options.accumulated, options.suspect_zeros},
                            thread_columns ? &*thread_columns : nullptr};
  for (std::int32_t year = start_year; year <= end_year; ++year) {
    RunYear(year, table, sources, choices, run);
  }

  ShowBanner(run.console);
  run.console.Flush();
  const int status = CloseLogs(run.logs);
  if (!run.logs.problems.empty()) ReportProblems(run.logs.problems, options);
  if (status == 0 && options.strict && !run.logs.problems.empty()) return kStatusProblems;
  return status;
}

}  // namespace quarn
