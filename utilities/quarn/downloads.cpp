#include "downloads.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "text_format/numbers.h"

namespace quarn {
namespace {

constexpr std::string_view kPrefix = "en_climate_daily_";
constexpr std::string_view kSuffix = "_P1D.csv";

bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

Downloads::Downloads(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    std::string_view rest = name;
    if (!rest.starts_with(kPrefix) || !rest.ends_with(kSuffix)) continue;
    rest.remove_prefix(kPrefix.size());
    rest.remove_suffix(kSuffix.size());
    // <PP>_<ClimateID>_<YEAR>: the shortest is "AB_1_2000".
    if (rest.size() < 9 || !IsUpperLetter(rest[0]) || !IsUpperLetter(rest[1]) || rest[2] != '_' ||
        rest[rest.size() - 5] != '_') {
      continue;
    }
    std::int32_t year = 0;
    if (!text_format::ParseInteger(rest.substr(rest.size() - 4), year)) continue;
    const std::string_view climate_id = rest.substr(3, rest.size() - 8);
    names_[{std::string(climate_id), year}].push_back(name);
  }
  for (auto& [key, list] : names_) std::sort(list.begin(), list.end());
}

Downloads Downloads::InWorkingDirectory() {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(".", error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return Downloads(names);
}

std::vector<std::string> Downloads::Find(std::string_view climate_id, std::int32_t year) const {
  const auto found = names_.find({std::string(climate_id), year});
  return found == names_.end() ? std::vector<std::string>() : found->second;
}

}  // namespace quarn
