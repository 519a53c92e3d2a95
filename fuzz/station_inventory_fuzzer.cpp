// Fuzz target: the station inventory reader. The input is read as a whole inventory text;
// when its first byte is odd it is read again after a title line of every column, so that
// the fuzzer reaches the station rows at once. An inventory that reads must hold each
// Station ID once, find each station by it, have trimmed texts, and count no more rows
// than the text has lines. The input is also given to ProvinceCode. The threads that
// met-sta-list proposes for an inventory that reads must put each station in one thread at
// most, oldest first, each link joining neighbours; their file must name each once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "station_inventory.h"
#include "thread_rule.h"
#include "threads_file.h"

namespace {

using fuzz_support::Check;
using station_inventory::Inventory;
using station_inventory::Station;

constexpr std::string_view kTitleLine =
    "\"Name\",\"Province\",\"Climate ID\",\"Station ID\",\"Latitude (Decimal Degrees)\","
    "\"Longitude (Decimal Degrees)\",\"Elevation (m)\",\"DLY First Year\",\"DLY Last Year\"\n";

bool Trimmed(std::string_view text) {
  return text.empty() ||
         (text.front() != ' ' && text.front() != '\t' && text.back() != ' ' && text.back() != '\t');
}

void CheckInventory(const Inventory& inventory, std::string_view text) {
  std::set<std::int32_t> seen;
  for (const Station& station : inventory.stations) {
    Check(seen.insert(station.station_id).second, "a Station ID appears once");
    Check(inventory.Find(station.station_id) == &station, "Find gives the station of its ID");
    Check(Trimmed(station.name) && Trimmed(station.province) && Trimmed(station.climate_id),
          "texts are trimmed of blanks");
  }
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  const std::size_t rows = inventory.stations.size() + inventory.lines_without_station_id.size() +
                           inventory.lines_repeating_station_id.size();
  Check(rows < lines, "the rows are lines after the title line");
}

void CheckThreads(const Inventory& inventory) {
  const met_sta_list::Threads threads =
      met_sta_list::FindThreads(inventory, met_sta_list::HorizonOf(inventory));
  std::set<const Station*> joined;
  for (const met_sta_list::Thread& thread : threads.threads) {
    Check(thread.members.size() >= 2 && thread.links.size() + 1 == thread.members.size(),
          "a thread joins two stations or more, a link between each two");
    for (std::size_t i = 0; i < thread.links.size(); ++i) {
      const met_sta_list::ThreadLink& link = thread.links[i];
      Check(link.older == thread.members[i] && link.newer == thread.members[i + 1],
            "a link joins neighbours");
      Check(*link.newer->daily_first_year > *link.older->daily_first_year,
            "a thread is oldest first");
    }
    for (const Station* member : thread.members) {
      Check(joined.insert(member).second, "a station is in one thread at most");
    }
  }
  const std::string text = met_sta_list::ThreadsFileText(threads, {"inventory", std::nullopt, 0});
  std::set<std::string> named;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    Check(end != std::string::npos, "every line ends in a line end");
    const std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty() || line[0] == '#') continue;
    for (std::size_t word = 0; word < line.size();) {
      const std::size_t blank = std::min(line.find(' ', word), line.size());
      Check(named.insert(line.substr(word, blank - word)).second, "a Station ID is named once");
      word = blank + 1;
    }
  }
  Check(named.size() == joined.size(), "the file names every station of a thread");
}

void Read(std::string_view text) {
  try {
    const Inventory inventory = station_inventory::ReadInventory(text);
    CheckInventory(inventory, text);
    CheckThreads(inventory);
  } catch (const station_inventory::InventoryError& error) {
    Check(error.what()[0] != '\0', "an inventory error says what is wrong");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  Read(text);
  if (size > 0 && (data[0] & 1) != 0) Read(std::string(kTitleLine) + std::string(text));

  const std::optional<std::string> code = station_inventory::ProvinceCode(text);
  if (code) {
    Check(code->size() == 2 && (*code)[0] >= 'A' && (*code)[0] <= 'Z' && (*code)[1] >= 'A' &&
              (*code)[1] <= 'Z',
          "a province code is two capital letters");
    Check(station_inventory::ProvinceCode(*code) == code, "a code gives itself");
  }
  return 0;
}
