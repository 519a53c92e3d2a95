/*
 * Carries one run from the options to the exit status. ReadPlan reads both input files and builds
 * the plan, StillToFetch strikes out the downloads whose files are already present and pass the
 * check, and the rest are either printed (dry run) or handed to FetchInto and summed up by Report.
 * Input errors leave as RunError before the first request is sent; a failed download is only
 * recorded in its Outcome, so the others go on. The vector of wanted downloads ties the later
 * steps together: its positions index the outcomes too.
 */
#include "run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "daily_csv_check.h"
#include "output_file.h"
#include "progress.h"
#include "station_inventory.h"
#include "transfers.h"

namespace met_fetch {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ignored;
  // On POSIX systems a folder can be opened like a file, so the test of the open below would not
  // catch it.
  if (fs::is_directory(path, ignored)) throw RunError(Quoted(path) + ": is a folder, not a file");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw RunError(Quoted(path) + ": cannot be opened: " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw RunError(Quoted(path) + ": cannot be read");
  return text;
}

// What is wrong with the file at `path` as the download `download`; nullopt when it is
// that download, whole. A file too large to be one, or that cannot be read, is not.
std::optional<std::string> PresentFileFault(const fs::path& path, const Download& download) {
  std::error_code error;
  // The size is asked before the file is read, so a huge file under an expected name is turned
  // down without being loaded into memory.
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::string("cannot be read");
  if (size > kLargestBody) return std::string("too large for a year of daily data");
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file && !file.eof()) return std::string("cannot be read");
  // The same check that a fetched body must pass before it is written, so a file kept by one run
  // is accepted by the next under the same check.
  return archive_request::DailyCsvFault(text, download.climate_id, download.year);
}

// Writes `body` whole as `path`: under a temporary name, renamed when complete.
std::optional<std::string> WriteWhole(const fs::path& path, const std::string& body) {
  files::OutputFile file;
  // An error is an errno value, 0 meaning success. Write returns nothing that is looked at here;
  // the code from Close decides whether the file counts as written.
  int error = file.Open(path.string(), files::OutputFile::Mode::kReplace);
  if (error == 0) {
    file.Write(body);
    error = file.Close();
  }
  if (error == 0) return std::nullopt;
  return "cannot be written: " + std::string(std::strerror(error));
}

// The downloads of `plan` still to fetch: all with --refresh, else those whose file is
// not there whole (a file there that fails the check is named in `notes`).
std::vector<Download> StillToFetch(const Plan& plan, const fs::path& folder, bool refresh,
                                   std::ostream& notes) {
  std::vector<Download> wanted;
  for (const Download& download : plan.downloads) {
    const fs::path path = folder / download.file_name;
    std::error_code error;
    // If the folder entry cannot be examined, exists gives false and the download is simply wanted
    // again. With `refresh` the file there is not even opened, so no note is made about it.
    if (!refresh && fs::exists(path, error)) {
      const std::optional<std::string> fault = PresentFileFault(path, download);
      if (!fault) continue;
      notes << "met-fetch: " << download.file_name << " is there but " << *fault
            << "; fetched again\n";
    }
    wanted.push_back(download);
  }
  return wanted;
}

std::string Plural(std::int64_t count, const std::string& one, const std::string& more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

std::string NotRequested(const Plan& plan) {
  return Plural(plan.years_without_data, "station-year", "station-years") +
         " without daily data in the inventory not requested";
}

// The plan of `options`: the station list and the inventory read, the folder checked,
// the notes of both written to `notes`.
Plan ReadPlan(const Options& options, std::ostream& notes) {
  std::vector<std::string> list_notes;
  const std::vector<std::int32_t> ids =
      ReadStationIds(ReadWholeFile(options.station_list), options.station_list, list_notes);
  // Written before the test for an empty list, so that a list in which no line has the right
  // length shows its passed-over lines as well as the error.
  for (const std::string& note : list_notes) notes << "met-fetch: " << note << "\n";
  if (ids.empty()) throw RunError(options.station_list + ": no station line");
  station_inventory::Inventory inventory;
  try {
    inventory = station_inventory::ReadInventory(ReadWholeFile(options.inventory));
  } catch (const station_inventory::InventoryError& error) {
    // Run promises RunError for unreadable input, so the inventory's own exception is turned into
    // one that also names the file.
    throw RunError(Quoted(options.inventory) + " is not a station inventory: " + error.what());
  }
  std::error_code error;
  // Checked before any request, and in a dry run too: the folder is not created here, and without
  // it each write would fail only after its transfer.
  if (!fs::is_directory(options.directory, error)) {
    throw RunError(Quoted(options.directory) + ": no such folder");
  }
  Plan plan = MakePlan(ids, inventory, options.years, options.url_template);
  for (const std::string& note : plan.notes) notes << "met-fetch: " << note << "\n";
  return plan;
}

// Fetches `wanted` into `folder`, each body checked and written whole; shows the progress
// line on `notes` when `terminal`.
std::vector<Outcome> FetchInto(const fs::path& folder, const std::vector<Download>& wanted,
                               const TransferSettings& settings, std::ostream& notes,
                               bool terminal) {
  Progress progress(notes, terminal, static_cast<std::int64_t>(wanted.size()));
  // Runs for each body that came with status 200. The content is checked first, so a faulty body
  // never replaces a file in the folder. An empty fault in the Verdict means kept; the flag beside
  // it says whether another attempt may help.
  const KeepBody keep = [&](std::size_t index, const std::string& body) -> Verdict {
    const Download& download = wanted[index];
    if (std::optional<std::string> fault =
            archive_request::DailyCsvFault(body, download.climate_id, download.year)) {
      // This relies on the wording of DailyCsvFault: a fault starting with "cut short" is retried,
      // any other is final. Changing that text there changes the retries here.
      return {fault, fault->starts_with("cut short")};
    }
    // A failed write is final: the false keeps FetchAll from fetching the body again for a fault
    // that lies on this side.
    return {WriteWhole(folder / download.file_name, body), false};
  };
  const Ended ended = [&progress](std::size_t, const Outcome& outcome) {
    progress.Ended(outcome.fetched);
  };
  std::vector<Outcome> outcomes = FetchAll(wanted, settings, keep, ended);
  // The failures and the summary go to the same stream next, and would otherwise be appended to
  // the progress line.
  progress.Clear();
  return outcomes;
}

// Names each download of `wanted` that failed, then writes the summary line. Returns the
// number that failed.
std::int64_t Report(const Plan& plan, const std::vector<Download>& wanted,
                    const std::vector<Outcome>& outcomes, std::int64_t present,
                    std::ostream& notes) {
  std::int64_t fetched = 0;
  // outcomes[i] belongs to wanted[i], whatever order the transfers ended in, so the failures are
  // listed in the order of the plan.
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].fetched) {
      ++fetched;
    } else {
      notes << "met-fetch: FAILED " << wanted[i].file_name << " (Climate ID "
            << wanted[i].climate_id << ", " << wanted[i].year << "): " << outcomes[i].failure
            << "\n";
    }
  }
  const std::int64_t failed = static_cast<std::int64_t>(outcomes.size()) - fetched;
  // With 10 files planned, 6 present, 3 fetched and 1 failed, this reads "9 of 10 files there (3
  // fetched, 6 already there), 1 failed". Stations left out have no downloads and so are not in
  // the 10.
  notes << "met-fetch: " << fetched + present << " of " << plan.downloads.size() << " files there ("
        << fetched << " fetched, " << present << " already there), "
        << (failed == 0 ? "none" : std::to_string(failed)) << " failed; " << NotRequested(plan)
        << "\n";
  return failed;
}

}  // namespace

int Run(const Options& options, std::ostream& out, std::ostream& notes, bool terminal) {
  const Plan plan = ReadPlan(options, notes);
  const fs::path folder = options.directory;
  const std::vector<Download> wanted = StillToFetch(plan, folder, options.refresh, notes);
  // Whatever StillToFetch dropped is present and passed its check. With --refresh nothing is
  // dropped, so this is 0 even for a full folder.
  const std::int64_t present =
      static_cast<std::int64_t>(plan.downloads.size()) - static_cast<std::int64_t>(wanted.size());
  if (options.dry_run) {
    for (const Download& download : wanted) {
      out << download.url << ' ' << download.file_name << '\n';
    }
    out << std::flush;
    notes << "met-fetch: dry run: "
          << Plural(static_cast<std::int64_t>(wanted.size()), "request", "requests")
          << " not sent, " << Plural(present, "file", "files") << " already there; "
          << NotRequested(plan) << "\n";
    // A dry run also ends with 1 when stations were left out, since a real run could not fetch
    // their files either.
    return plan.left_out == 0 ? 0 : 1;
  }
  const std::vector<Outcome> outcomes =
      FetchInto(folder, wanted, options.transfers, notes, terminal);
  const std::int64_t failed = Report(plan, wanted, outcomes, present, notes);
  // Both counts are needed: a left-out station never becomes a download, so `failed` alone would
  // miss it.
  return failed == 0 && plan.left_out == 0 ? 0 : 1;
}

}  // namespace met_fetch
