/*
 * Indexes file names by the Climate ID and year they carry. The constructor runs each name through
 * ReadDownloadName and groups the matches in names_, and Find looks a pair up there; the files
 * themselves are not opened.
 */
#include "downloads.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text_format/letter_case.h"
#include "text_format/numbers.h"

namespace quarn {
namespace {

constexpr std::string_view kPrefix = "en_climate_daily_";
constexpr std::string_view kSuffix = "_P1D.csv";

}  // namespace

std::optional<DownloadName> ReadDownloadName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  // <PP>_<ClimateID>_<YEAR>: the shortest is "AB_1_2000".
  if (name.size() < 9 || !text_format::IsAsciiUpper(name[0]) ||
      !text_format::IsAsciiUpper(name[1]) || name[2] != '_' || name[name.size() - 5] != '_') {
    return std::nullopt;
  }
  std::int32_t year = 0;
  if (!text_format::ParseInteger(name.substr(name.size() - 4), year)) return std::nullopt;
  // For AB_12_2000, ten characters long, the ID is the 10 - 8 = 2 characters from index 3, which
  // gives 12; the 8 are the province, two underscores and the year.
  return DownloadName{std::string(name.substr(3, name.size() - 8)), year};
}

std::vector<std::string> WorkingDirectoryNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // A directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

Downloads::Downloads(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (std::optional<DownloadName> download = ReadDownloadName(name)) {
      // The province is not part of the key, so files of one ID and year from two provinces share
      // a list.
      names_[{std::move(download->climate_id), download->year}].push_back(name);
    }
  }
  for (auto& [key, list] : names_) std::sort(list.begin(), list.end());
}

std::vector<std::string> Downloads::Find(std::string_view climate_id, std::int32_t year) const {
  const auto found = names_.find({std::string(climate_id), year});
  return found == names_.end() ? std::vector<std::string>() : found->second;
}

}  // namespace quarn
