/*
 * Turns the text of a thread file into lists of Station IDs, stopping at the first fault. Each
 * line is cut at its comment and split into words, each word becomes a number, and the number is
 * looked up in a map that spans the whole file. A line's thread joins the result only once its
 * words have passed, so the caller gets the full list or an exception.
 */
#include "station_threads.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace station_threads {
namespace {

// The words of `line` before its comment, separated by blanks and tabs.
std::vector<std::string_view> Words(std::string_view line) {
  if (const std::size_t comment = line.find('#'); comment != std::string_view::npos) {
    line = line.substr(0, comment);
  }
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    // The last word may have no blank after it: npos then becomes the line's size, which also ends
    // the next search.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The Station ID `word` names, or 0 when it is not a whole number from 1 to the largest.
std::int32_t StationId(std::string_view word) {
  // Leading zeros count towards the five characters: "00123" reads as 123, "000123" gives 0.
  if (word.empty() || word.size() > 5 || word.front() < '0' || word.front() > '9') return 0;
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
  // Parsing stops at the first non-digit, so "12a" yields 12 with `end` short of the word's end.
  if (error != std::errc() || end != word.data() + word.size()) return 0;
  return id >= 1 && id <= kLargestStationId ? id : 0;
}

std::string Where(std::string_view file_name, int line_number) {
  return std::string(file_name) + " line " + std::to_string(line_number) + ": ";
}

}  // namespace

std::vector<Thread> ReadStationThreads(std::string_view text, std::string_view file_name) {
  std::vector<Thread> threads;
  std::unordered_map<std::int32_t, int> first_line;  // Station ID -> the line naming it
  text_format::TextLines lines(text);
  std::string_view line;
  while (lines.NextLine(line)) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    const int number = lines.line_number();
    Thread thread{{}, number};
    for (const std::string_view word : words) {
      const std::int32_t id = StationId(word);
      if (id == 0) {
        throw ThreadFileError(Where(file_name, number) + "\"" + text_format::Excerpt(word) +
                              "\" is not a Station ID (a whole number from 1 to " +
                              std::to_string(kLargestStationId) + ")");
      }
      // A repeated ID leaves the earlier entry in place, so `seen` still holds the first line,
      // which may be this one.
      const auto [seen, added] = first_line.emplace(id, number);
      if (!added) {
        throw ThreadFileError(Where(file_name, number) + "Station ID \"" + std::string(word) +
                              "\" is named a second time (first on line " +
                              std::to_string(seen->second) + "): a station is on one thread");
      }
      thread.station_ids.push_back(id);
    }
    // Checked after the words, so "7 7" is reported as a repeat, not as a lone ID.
    if (thread.station_ids.size() < 2) {
      throw ThreadFileError(Where(file_name, number) + "\"" + std::string(words.front()) +
                            "\" alone: a thread names at least two Station IDs, oldest first");
    }
    threads.push_back(std::move(thread));
  }
  return threads;
}

}  // namespace station_threads
