#include "run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "area_tarnvale.h"
#include "download_script.h"
#include "grid_area.h"
#include "output_file.h"
#include "overwrite_guard.h"
#include "station_inventory.h"
#include "station_list_layout.h"
#include "station_list_line.h"
#include "text_format/text_lines.h"
#include "thread_rule.h"
#include "thread_selection.h"
#include "threads_file.h"
#include "unmet_criteria.h"

namespace met_sta_list {
namespace {

using station_inventory::Station;

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw RunError(Quoted(path) + ": is a directory, not a file");
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw RunError(Quoted(path) + ": cannot be opened: " + std::strerror(errno));
  }
  // Read piece by piece, so that a line too long stops the reading (an endless line takes
  // no more memory than the limit).
  text_format::LineLengthCheck lines(text_format::kLongestTextLine);
  std::string text;
  bool within = true;
  try {
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    while (within && file) {
      const std::size_t length = text.size();
      text.resize(length + kPiece);
      file.read(text.data() + length, static_cast<std::streamsize>(kPiece));
      text.resize(length + static_cast<std::size_t>(file.gcount()));
      within = lines.Take(std::string_view(text).substr(length));
    }
  } catch (const std::exception&) {
    // the standard library reports some read errors as exceptions
    throw RunError(Quoted(path) + ": cannot be read");
  }
  if (file.bad()) throw RunError(Quoted(path) + ": cannot be read");
  if (!within || !lines.Finish()) {
    throw RunError(Quoted(path) + ": line " + std::to_string(lines.line_number()) +
                   " is longer than " + std::to_string(text_format::kLongestTextLine) +
                   " characters");
  }
  return text;
}

std::string CannotBeWritten(const std::string& path, int error) {
  return Quoted(path) + ": cannot be written: " + std::strerror(error);
}

// Opens `file` to replace `path` with what is written to it, at its close.
void OpenResult(files::OutputFile& file, const std::string& path) {
  if (const int error = file.Open(path, files::OutputFile::Mode::kReplace); error != 0) {
    throw RunError(CannotBeWritten(path, error));
  }
}

// Closes `file`, which then replaces `path`; when the file could not be written whole,
// `path` keeps what it held.
void CloseResult(files::OutputFile& file, const std::string& path) {
  if (const int error = file.Close(); error != 0) throw RunError(CannotBeWritten(path, error));
}

// The inventory of `text`, read from `path`.
station_inventory::Inventory ReadInventoryText(const std::string& path, const std::string& text) {
  try {
    return station_inventory::ReadInventory(text);
  } catch (const station_inventory::InventoryError& error) {
    throw RunError(Quoted(path) + " is not a station inventory: " + error.what());
  }
}

// The station list lines of `selected` and the stations they list; a station that no
// line can carry is noted and left out.
struct Listing {
  std::string text;
  std::vector<const Station*> stations;
};

Listing ListStations(const std::vector<const Station*>& selected, std::ostream& notes) {
  Listing listing;
  for (const Station* station : selected) {
    const std::optional<std::string> line = StationListLine(*station);
    if (!line) {
      notes << "met-sta-list: left out " << station->name << " (Station ID " << station->station_id
            << "): a station list carries Station IDs up to " << station_list_layout::kLargestNumber
            << "\n";
      continue;
    }
    listing.text += *line;
    listing.text += '\n';
    listing.stations.push_back(station);
  }
  return listing;
}

// Refuses to write `path` when it is the inventory file itself, under any name.
void RefuseToOverwrite(const std::string& inventory, const std::string& path) {
  if (!path.empty() && files::WouldWriteOver(path, inventory)) {
    throw RunError(Quoted(path) + " is the inventory itself: write to another file");
  }
}

// How many rows a note names by their line numbers.
constexpr std::size_t kLinesNamed = 5;

// "2 rows without a Station ID (lines 11, 12)": `what` with the count and the first
// kLinesNamed line numbers of `lines`.
std::string SkippedRows(const std::vector<int>& lines, const std::string& what) {
  std::string text = std::to_string(lines.size()) + (lines.size() == 1 ? " row " : " rows ") +
                     what + (lines.size() == 1 ? " (line " : " (lines ");
  for (std::size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  }
  return text + (lines.size() > kLinesNamed ? ", ...)" : ")");
}

void NoteInventory(const std::string& path, const station_inventory::Inventory& inventory,
                   std::ostream& notes) {
  std::vector<std::string> skipped;
  if (!inventory.lines_without_station_id.empty()) {
    skipped.push_back(SkippedRows(inventory.lines_without_station_id, "without a Station ID"));
  }
  if (!inventory.lines_repeating_station_id.empty()) {
    skipped.push_back(
        SkippedRows(inventory.lines_repeating_station_id, "repeating an earlier Station ID"));
  }
  if (skipped.empty()) return;
  notes << "met-sta-list: " << path << ": skipped " << skipped.front();
  if (skipped.size() > 1) notes << " and " << skipped.back();
  notes << "\n";
}

// "2019-01-04": the date of a snapshot.
std::string DateText(const station_inventory::SnapshotDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                static_cast<int>(date.month), static_cast<int>(date.day));
  return text;
}

// Says once that the stations still reporting when the inventory was made are taken to
// report in the years of `daily` after their last year, when there are such years and
// stations; names the inventory's date when it has one.
void NoteHorizon(const std::vector<const Station*>& listed, YearRange daily, const Horizon& horizon,
                 std::ostream& notes) {
  if (!horizon.reporting_from) return;
  const auto reporting = std::ranges::count_if(listed, [&](const Station* station) {
    return StillReporting(*station, horizon) && daily.last > *station->daily_last_year;
  });
  if (reporting == 0) return;
  const std::string made = horizon.made ? " of " + DateText(*horizon.made) : "";
  const std::int32_t from = *horizon.reporting_from;
  notes << "met-sta-list: the inventory" << made << " lists daily data up to " << *horizon.latest
        << "; " << reporting;
  if (from == *horizon.latest) {
    notes << (reporting == 1 ? " station still reporting then is"
                             : " stations still reporting then are")
          << " taken to report after " << from << " too\n";
  } else {
    notes << (reporting == 1 ? " station whose" : " stations whose") << " daily data reach " << from
          << ", still reporting then (an inventory made from January to March lacks "
          << "that year's data of many stations), " << (reporting == 1 ? "is" : "are")
          << " taken to report after " << (reporting == 1 ? "its" : "their") << " last year too\n";
  }
}

// Lists on `notes` the distances of the `listed` stations from the point of `near`,
// nearest first (equal distances in list order).
void NoteDistances(const std::vector<const Station*>& listed, const NearPoint& near,
                   std::ostream& notes) {
  std::vector<std::pair<double, const Station*>> by_distance;
  for (const Station* station : listed) {
    by_distance.emplace_back(DistanceKm(*station, near).value_or(0.0), station);
  }
  std::ranges::stable_sort(by_distance, {}, &std::pair<double, const Station*>::first);
  char line[64];
  std::snprintf(line, sizeof line, "%.6g %.6g", near.longitude, near.latitude);
  notes << "met-sta-list: distances from " << line << ", nearest first:\n";
  for (const auto& [km, station] : by_distance) {
    std::snprintf(line, sizeof line, "%10.1f km  ", km);
    notes << line << station->name << " (Station ID " << station->station_id << ")\n";
  }
}

// The stations of `inventory` that `criteria` select, each thread of `threads` as one
// station when there are threads.
std::vector<const Station*> Selected(const station_inventory::Inventory& inventory,
                                     const std::optional<Threads>& threads,
                                     const Criteria& criteria, Horizon horizon) {
  return threads ? SelectWithThreads(inventory, *threads, criteria, horizon)
                 : Select(inventory, criteria, horizon);
}

// "3 threads of 7 stations in threads.txt": what the thread file `path` holds.
void NoteThreads(const Threads& threads, const std::string& path, std::ostream& notes) {
  std::size_t joined = 0;
  for (const Thread& thread : threads.threads) joined += thread.members.size();
  notes << "met-sta-list: " << threads.threads.size()
        << (threads.threads.size() == 1 ? " thread of " : " threads of ") << joined
        << " stations in " << path << "\n";
}

}  // namespace

void Run(const Options& options, std::ostream& out, std::ostream& notes) {
  RefuseToOverwrite(options.inventory, options.output);
  RefuseToOverwrite(options.inventory, options.download_script);
  RefuseToOverwrite(options.inventory, options.threads);
  // A list, script or thread file that could not be written is refused before the inventory is
  // read.
  for (const std::string* path : {&options.output, &options.download_script, &options.threads}) {
    if (path->empty()) continue;
    if (const int error = files::CheckOutputPlace(*path); error != 0) {
      throw RunError(CannotBeWritten(*path, error));
    }
  }
  Criteria criteria = options.criteria;
  if (criteria.grid) criteria.grid->area = GridArea::Read(criteria.grid->path, notes);
  const std::string inventory_text = ReadWholeFile(options.inventory);
  const station_inventory::Inventory inventory =
      ReadInventoryText(options.inventory, inventory_text);
  NoteInventory(options.inventory, inventory, notes);
  for (const std::string& unknown : UnknownNames(inventory, criteria, options.inventory)) {
    notes << "met-sta-list: " << unknown << "\n";
  }
  const Horizon horizon = HorizonOf(inventory);
  std::optional<Threads> threads;
  if (!options.threads.empty()) threads = FindThreads(inventory, horizon);
  const std::vector<const Station*> selected = Selected(inventory, threads, criteria, horizon);
  if (selected.empty()) {
    throw RunError(EmptySelectionText(inventory, criteria, horizon, options.inventory));
  }
  const Listing listing = ListStations(selected, notes);
  if (listing.stations.empty()) {
    throw RunError(
        "no station listed: the stations that meet the criteria have Station IDs above " +
        std::to_string(station_list_layout::kLargestNumber) +
        ", which a station list cannot carry");
  }
  if (listing.stations.size() > static_cast<std::size_t>(area_tarnvale::kMaxStations)) {
    throw RunError(std::to_string(listing.stations.size()) +
                   " stations meet the criteria, but a station list holds at most " +
                   std::to_string(area_tarnvale::kMaxStations) + ": narrow the selection");
  }
  if (criteria.near) NoteDistances(listing.stations, *criteria.near, notes);
  if (criteria.daily) {
    NoteHorizon(listing.stations, *criteria.daily, horizon, notes);
  }
  std::optional<Threads> listed_threads;
  if (threads) listed_threads = ThreadsAmong(*threads, listing.stations);

  // Each file replaces its previous version only when it is complete. All are opened
  // before any is written, and the list takes its name last, so that a script or a thread
  // file that cannot be written leaves the previous list in place too.
  files::OutputFile list_file;
  files::OutputFile script_file;
  files::OutputFile threads_file;
  if (!options.output.empty()) OpenResult(list_file, options.output);
  if (!options.download_script.empty()) OpenResult(script_file, options.download_script);
  if (listed_threads) {
    OpenResult(threads_file, options.threads);
    threads_file.Write(ThreadsFileText(
        *listed_threads,
        {options.inventory,
         inventory.modified_date ? std::optional(DateText(*inventory.modified_date)) : std::nullopt,
         listing.stations.size()}));
    CloseResult(threads_file, options.threads);
  }
  if (options.output.empty()) {
    out << listing.text << std::flush;
    if (!out) throw RunError("the station list could not be written to standard output");
  } else {
    list_file.Write(listing.text);
  }
  if (!options.download_script.empty()) {
    script_file.Write(
        DownloadScript(listing.stations, *criteria.daily, horizon, options.url_template));
    CloseResult(script_file, options.download_script);
    std::error_code ignored;  // a script that cannot be made executable still runs with sh
    std::filesystem::permissions(options.download_script,
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ignored);
  }
  if (!options.output.empty()) CloseResult(list_file, options.output);

  notes << "met-sta-list: " << listing.stations.size() << " of " << inventory.stations.size()
        << " stations of " << options.inventory << " listed";
  if (!options.output.empty()) notes << " in " << options.output;
  notes << "\n";
  if (!options.download_script.empty()) {
    notes << "met-sta-list: " << DownloadCount(listing.stations, *criteria.daily, horizon)
          << " downloads in " << options.download_script << "\n";
  }
  if (listed_threads) NoteThreads(*listed_threads, options.threads, notes);
}

}  // namespace met_sta_list
