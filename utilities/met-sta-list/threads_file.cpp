/*
 * Writes threads of stations as text in which everything but the rows of Station IDs is a comment
 * or a blank line. ThreadsFileText starts with Header, puts the LinkComment of each link ahead of
 * its thread's row, and ends with the links left unjoined. LinkComment builds its text from
 * Described, YearsText and NamesText.
 */
#include "threads_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "command_line.h"
#include "inventory_text.h"
#include "printable_text.h"
#include "station_inventory.h"

namespace met_sta_list {
namespace {

using station_inventory::Station;

// How far into the file the title line is looked for.

std::string Number(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "PETAWAWA A (ON 4352, daily 1970-2008)".
std::string Described(const Station& station) {
  std::string text = PrintableText(station.name) + " (";
  const std::optional<std::string> code = station_inventory::ProvinceCode(station.province);
  if (code) text += *code + " ";
  // The years are read without a check: CandidateLink accepts only stations that have both, so
  // links built any other way must guarantee them too.
  text += std::to_string(station.station_id) + ", daily " +
          std::to_string(*station.daily_first_year) + "-" +
          std::to_string(*station.daily_last_year) + ")";
  return text;
}

std::string YearsText(std::int32_t overlap, bool both_reporting) {
  // Tested first because the older station's last year is not final yet, so the count may still
  // grow.
  if (both_reporting) {
    return "years overlap by " + std::to_string(overlap) +
           " so far, both still reporting (a changeover only if the older one stops)";
  }
  if (overlap > 0) return "years overlap by " + std::to_string(overlap);
  if (overlap == 0) return "years follow on";
  // A negative overlap counts the empty years: daily data to 2008 and again from 2010 give 2008 -
  // 2010 + 1 = -1, "1 year between them".
  return std::to_string(-overlap) + (overlap == -1 ? " year" : " years") + " between them";
}

// "same name" when the names have the same words, else the words they share.
std::string NamesText(const ThreadLink& link) {
  const std::vector<std::string> older = NameWords(link.older->name);
  const std::vector<std::string> newer = NameWords(link.newer->name);
  // Words are compared, not spelling: "TERRACE BAY(AUT)" and "Terrace Bay (AUT)" split into the
  // same words and count as the same name.
  const bool same = older.size() == newer.size() &&
                    std::ranges::equal(older, newer, station_inventory::EqualInAnyCase);
  return same ? "same name" : "names share \"" + PrintableText(link.shared_words) + "\"";
}

// The two comment lines of `link`.
std::string LinkComment(const ThreadLink& link) {
  std::string text = "# " + Described(*link.older) + " -> " + Described(*link.newer) + ":\n#   ";
  text += Number("%.1f", link.km) + " km apart";
  // The rule admits a pair by its least possible distance, while km is measured between the
  // rounded positions and can exceed the limit: 2.3 gives "2.3 km apart (within 2 km given the
  // rounding)".
  if (link.km > kThreadKm) {
    text += " (within " + Number("%.0f", kThreadKm) + " km given the rounding)";
  }
  text += ", elevations " + Number("%.0f", link.elevation_m) + " m apart, " +
          YearsText(link.overlap, link.both_reporting) + ", " + NamesText(link) + "\n";
  return text;
}

std::string Header(const ThreadsSource& source) {
  std::string text =
      "# Station threads: one place a line, Station IDs oldest first; lines starting with # "
      "are comments.\n"
      "# Written by met-sta-list ";
  text +=
      std::string(command_line::Version()) + " from \"" + PrintableText(source.inventory) + "\"";
  if (source.date) text += " (Modified Date " + PrintableText(*source.date) + ")";
  text += ".\n";
  // The distance, elevation and year limits come from the rule's constants, but "0.01 degree" and
  // "share the first word" are plain text, to be edited by hand when the rule changes.
  text += "# Proposed for stations within " + Number("%.0f", kThreadKm) +
          " km (positions rounded to 0.01 degree) and " + Number("%.0f", kThreadElevationM) +
          " m of elevation\n"
          "# whose daily years follow on (at most " +
          std::to_string(kThreadMostOverlapYears) + " years in common, at most " +
          std::to_string(kThreadMostGapYears) +
          " between) and whose names\n"
          "# share the first word. Check each thread; delete or change what is not one place.\n"
          "#\n";
  return text;
}

}  // namespace

std::string ThreadsFileText(const Threads& threads, const ThreadsSource& source) {
  std::string text = Header(source);
  if (threads.threads.empty()) {
    text += "# No threads among the " + std::to_string(source.listed) +
            (source.listed == 1 ? " station listed.\n" : " stations listed.\n");
  }
  for (std::size_t t = 0; t < threads.threads.size(); ++t) {
    const Thread& thread = threads.threads[t];
    if (t > 0) text += "\n";
    for (const ThreadLink& link : thread.links) text += LinkComment(link);
    for (const Station* member : thread.members) {
      text += std::to_string(member->station_id);
      text += member == thread.members.back() ? '\n' : ' ';
    }
  }
  if (!threads.not_joined.empty()) {
    // These candidates get no row of Station IDs, so they stay comments until the user writes one.
    text +=
        "\n# Also candidates, not joined: a station continues one other at most, the best fit.\n";
    for (const ThreadLink& link : threads.not_joined) text += LinkComment(link);
  }
  return text;
}

}  // namespace met_sta_list
