/*
 * Finds the climate file of one station for one year and hands its whole text to ReadClimateText.
 * The classic file name is tried first; only when that file is missing does FindDownload look for
 * a replacement by the station's Climate ID. A station with neither file is a normal case and
 * gives an empty result, while a file that exists but cannot be read ends the run.
 */
#include "station_year.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "climate_file_name.h"
#include "frozen_texts.h"
#include "input_file.h"
#include "stop.h"

namespace quarn {
namespace {

using text_format::FreeFormatLine;

// The file to read for a station whose classic file `classic` is missing: its one
// download in the working directory, or none (several are reported and none is used).
std::string FindDownload(const std::string& classic, const station_inventory::Station* entry,
                         std::int32_t year, const StationSources& sources, ProblemLog& problems) {
  // Without an inventory entry or a Climate ID there is nothing to search by, so the station
  // counts as having no file.
  if (entry == nullptr || entry->climate_id.empty()) return {};
  const std::vector<std::string> found = sources.downloads.Find(entry->climate_id, year);
  if (found.size() == 1) return found.front();
  // Choosing among several would be arbitrary, so their names go to the problems log and the empty
  // result makes the caller treat the file as missing.
  if (found.size() > 1) {
    std::string line = classic + " is missing and " + std::to_string(found.size()) +
                       " downloads have Climate ID " + entry->climate_id + ":";
    for (const std::string& name : found) line += " " + name;
    problems.Report(ProblemLog::Kind::kOther, line + "; none of them is read");
  }
  return {};
}

}  // namespace

StationRead ReadStationYear(int station, std::int32_t number, std::int32_t year,
                            const DayColumns& days, const StationSources& sources,
                            RunContext& run) {
  RunLogs& logs = run.logs;
  const station_inventory::Station* entry =
      sources.inventory ? sources.inventory->Find(number) : nullptr;
  std::string name = area_tarnvale::ClimateFileName(number, year);
  logs.info.WriteLine("");
  bool exists = FileExists(name);
  if (!exists) {
    if (std::string download = FindDownload(name, entry, year, sources, logs.problems);
        !download.empty()) {
      // From here on `name` is the download, so the log lines, the stop detail and ReadClimateText
      // all name the file that is really read.
      name = std::move(download);
      exists = true;
    }
  }
  if (exists) {
    logs.Info(FreeFormatLine() << "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    logs.Info(FreeFormatLine() << "Processing file:" << name);
    logs.info.WriteLine("");
  } else {
    // `name` is still the classic name here, because a download replaces it only when one was
    // found.
    run.console.Line(FreeFormatLine() << std::string_view(name).substr(0, 20) << "not found");
  }
  logs.Info(FreeFormatLine() << exists << ">" << name);
  // A default StationRead stands for a station without a file; `days` is left untouched.
  if (!exists) return {};

  std::string text;
  if (const FileFault fault = ReadWholeFile(name, text)) {
    run.console.Warning(FreeFormatLine() << "problems opening file:" << name);
    throw Stop(frozen::kClimateFileUnopenable, name + " in " +
                                                   std::filesystem::current_path().string() +
                                                   " exists but cannot be read: " + fault.Reason());
  }
  run.console.Line(FreeFormatLine() << "Processing " << name);
  return ReadClimateText(text, {name, station, number, year, sources.inventory}, days, logs);
}

}  // namespace quarn
