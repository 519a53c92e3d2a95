// The climate archive's daily downloads in the working directory, found by their names
// en_climate_daily_<PP>_<ClimateID>_<YEAR>_P1D.csv (PP a two-letter province code), so
// that a station's file can be found by its Climate ID without renaming it.
#ifndef TARNVALE_QUARN_DOWNLOADS_H_
#define TARNVALE_QUARN_DOWNLOADS_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quarn {

class Downloads {
 public:
  // The downloads among the file names `names`; other names are passed over.
  explicit Downloads(const std::vector<std::string>& names);

  // The downloads of the working directory (none when it cannot be listed).
  static Downloads InWorkingDirectory();

  // The names of the downloads of station `climate_id` for `year`, of any province, in
  // name order.
  std::vector<std::string> Find(std::string_view climate_id, std::int32_t year) const;

 private:
  std::map<std::pair<std::string, std::int32_t>, std::vector<std::string>> names_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_DOWNLOADS_H_
