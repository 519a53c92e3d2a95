/*
 * Builds the history text of a run: the given local time turned into UTC, the command with its
 * arguments quoted where a POSIX shell would otherwise split or expand them, and the program's
 * version.
 */
#include "netcdf_history.h"

#include <cstdio>
#include <string_view>

#include "command_line.h"

namespace met_grid {
namespace {

bool Plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_-./:=,+%@").find(c) != std::string_view::npos;
}

// `local` in UTC as yyyy-mm-ddThh:mm:ssZ.
std::string UtcText(const std::tm& local) {
  // mktime normalises the structure it is given, so it works on a copy.
  std::tm copy = local;
  const std::time_t time = std::mktime(&copy);
  std::tm utc{};
  if (time == static_cast<std::time_t>(-1) || gmtime_r(&time, &utc) == nullptr) utc = local;
  char text[64];
  const int n =
      std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900,
                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return std::string(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace

std::string ShellWord(const std::string& word) {
  // An empty word counts as not plain and becomes '', or it would vanish from the command.
  bool plain = !word.empty();
  for (const char c : word) plain = plain && Plain(c);
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and reopens them:
  // it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string HistoryLine(const std::tm& created, const std::vector<std::string>& arguments) {
  std::string line = UtcText(created) + ": met-grid";
  for (const std::string& word : arguments) line += " " + ShellWord(word);
  return line + " (met-grid " + std::string(command_line::Version()) + ")";
}

}  // namespace met_grid
