// The climate archive's daily downloads in the working directory, found by their names
// en_climate_daily_<PP>_<ClimateID>_<YEAR>_P1D.csv (PP a two-letter province code), so
// that a station's file can be found by its Climate ID without renaming it.
#ifndef TARNVALE_QUARN_DOWNLOADS_H_
#define TARNVALE_QUARN_DOWNLOADS_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn {

// What a download's name tells.
struct DownloadName {
  std::string climate_id;
  std::int32_t year;
};

// The Climate ID and year of a file named like a download, or nullopt for another name.
std::optional<DownloadName> ReadDownloadName(std::string_view name);

// The names in the working directory, in name order (none when it cannot be listed).
std::vector<std::string> WorkingDirectoryNames();

class Downloads {
 public:
  // The downloads among the file names `names`; other names are passed over.
  explicit Downloads(const std::vector<std::string>& names);

  // The names of the downloads of station `climate_id` for `year`, of any province, in
  // name order.
  std::vector<std::string> Find(std::string_view climate_id, std::int32_t year) const;

 private:
  std::map<std::pair<std::string, std::int32_t>, std::vector<std::string>> names_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_DOWNLOADS_H_
