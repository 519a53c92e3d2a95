#include "options.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "station_inventory.h"
#include "text_format/numbers.h"

namespace met_sta_list {
namespace {

// Years of daily data are written with four digits in the climate file names.
constexpr std::int32_t kFirstYear = 1000;
constexpr std::int32_t kLastYear = 9999;

// A usage error raised while the arguments are read.
struct UsageError {
  std::string text;
};

// Hands out the arguments one by one, with the values of the option just taken.
class Arguments {
 public:
  explicit Arguments(const std::vector<std::string>& arguments) : rest_(arguments) {}

  bool empty() const { return rest_.empty(); }

  std::string_view Next() {
    const std::string_view next = rest_.front();
    rest_ = rest_.subspan(1);
    return next;
  }

  // The next `count` arguments, the values of `option`; a usage error when fewer remain.
  std::span<const std::string> Values(std::string_view option, std::size_t count,
                                      std::string_view names) {
    if (rest_.size() < count) {
      throw UsageError{std::string(option) + " needs " + std::string(names)};
    }
    const std::span<const std::string> values = rest_.first(count);
    rest_ = rest_.subspan(count);
    return values;
  }

 private:
  std::span<const std::string> rest_;
};

std::int32_t IntegerValue(std::string_view option, std::string_view value) {
  std::int32_t number = 0;
  if (!text_format::ParseInteger(value, number)) {
    throw UsageError{std::string(option) + ": '" + std::string(value) + "' is not an integer"};
  }
  return number;
}

float RealValue(std::string_view option, std::string_view value) {
  float number = 0.0f;
  if (!text_format::ParseReal(value, number)) {
    throw UsageError{std::string(option) + ": '" + std::string(value) + "' is not a number"};
  }
  return number;
}

std::int32_t YearValue(std::string_view option, std::string_view value) {
  const std::int32_t year = IntegerValue(option, value);
  if (year < kFirstYear || year > kLastYear) {
    throw UsageError{std::string(option) + ": '" + std::string(value) +
                     "' is not a year of four digits"};
  }
  return year;
}

// Stores the value of an option that takes one value; a usage error when it was given.
template <class T>
void SetOnce(std::optional<T>& field, T value, std::string_view option) {
  if (field) throw UsageError{std::string(option) + " given twice"};
  field = std::move(value);
}

void SetOnce(std::string& field, std::string_view value, std::string_view option, bool& given) {
  if (given) throw UsageError{std::string(option) + " given twice"};
  field = value;
  given = true;
}

// A box of four edges in the order WEST SOUTH EAST NORTH; every edge within its range,
// west below east and south below north. The message of a box that cannot be one shows
// the order, since latitude and longitude swapped is the usual mistake.
Box BoxValue(std::span<const std::string> values) {
  constexpr std::string_view kOption = "--box";
  constexpr std::string_view kOrder = "; the order is --box WEST SOUTH EAST NORTH";
  constexpr std::string_view kEdges[] = {"WEST", "SOUTH", "EAST", "NORTH"};
  const Box box{RealValue(kOption, values[0]), RealValue(kOption, values[1]),
                RealValue(kOption, values[2]), RealValue(kOption, values[3])};
  const float edges[] = {box.west, box.south, box.east, box.north};
  const auto edge = [&values, &kEdges](std::size_t i) {
    return "--box: " + std::string(kEdges[i]) + " '" + values[i] + "'";
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const bool latitude = i % 2 == 1;
    const float limit = latitude ? 90.0f : 180.0f;
    if (!(edges[i] >= -limit && edges[i] <= limit)) {
      throw UsageError{edge(i) + " is not a " +
                       (latitude ? "latitude (-90 to 90)" : "longitude (-180 to 180)") +
                       std::string(kOrder)};
    }
  }
  if (!(box.west < box.east)) {
    throw UsageError{edge(0) + " is not below EAST '" + values[2] + "'" + std::string(kOrder)};
  }
  if (!(box.south < box.north)) {
    throw UsageError{edge(1) + " is not below NORTH '" + values[3] + "'" + std::string(kOrder)};
  }
  return box;
}

YearRange DailyValue(std::span<const std::string> values) {
  constexpr std::string_view kOption = "--daily";
  const YearRange range{YearValue(kOption, values[0]), YearValue(kOption, values[1])};
  if (range.first > range.last) throw UsageError{"--daily: FIRST must not exceed LAST"};
  return range;
}

// Reads the arguments into `options`; returns false when --help was met.
bool ReadArguments(const std::vector<std::string>& list, Options& options) {
  Arguments arguments(list);
  Criteria& criteria = options.criteria;
  bool inventory_given = false;
  bool output_given = false;
  bool script_given = false;
  while (!arguments.empty()) {
    const std::string_view option = arguments.Next();
    if (option == "--help") {
      return false;
    } else if (option == "--inventory") {
      SetOnce(options.inventory, arguments.Values(option, 1, "FILE")[0], option, inventory_given);
    } else if (option == "--id") {
      criteria.station_ids.push_back(IntegerValue(option, arguments.Values(option, 1, "N")[0]));
    } else if (option == "--climate-id") {
      criteria.climate_ids.push_back(arguments.Values(option, 1, "ID")[0]);
    } else if (option == "--province") {
      const std::string& name = arguments.Values(option, 1, "NAME")[0];
      const std::optional<std::string> code = station_inventory::ProvinceCode(name);
      if (!code) throw UsageError{"--province: unknown province '" + name + "'"};
      criteria.province_codes.push_back(*code);
    } else if (option == "--box") {
      SetOnce(criteria.box, BoxValue(arguments.Values(option, 4, "WEST SOUTH EAST NORTH")), option);
    } else if (option == "--name") {
      SetOnce(criteria.name, std::string(arguments.Values(option, 1, "TEXT")[0]), option);
    } else if (option == "--daily") {
      SetOnce(criteria.daily, DailyValue(arguments.Values(option, 2, "FIRST LAST")), option);
    } else if (option == "-o") {
      SetOnce(options.output, arguments.Values(option, 1, "FILE")[0], option, output_given);
    } else if (option == "--download-script") {
      SetOnce(options.download_script, arguments.Values(option, 1, "FILE")[0], option,
              script_given);
    } else if (option.starts_with('-')) {
      throw UsageError{"unknown option '" + std::string(option) + "'"};
    } else {
      throw UsageError{"unexpected argument '" + std::string(option) + "'"};
    }
  }
  if (!criteria.Any()) {
    throw UsageError{
        "no selection: give at least one of --id, --climate-id, --province, --box, --name, "
        "--daily"};
  }
  if (script_given && !criteria.daily) {
    throw UsageError{"--download-script needs --daily FIRST LAST"};
  }
  if (output_given && script_given && options.output == options.download_script) {
    throw UsageError{"-o and --download-script name the same file"};
  }
  if ((output_given && options.output.empty()) ||
      (script_given && options.download_script.empty()) ||
      (inventory_given && options.inventory.empty())) {
    throw UsageError{"an empty file name"};
  }
  return true;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  try {
    if (!ReadArguments(arguments, options)) options.action = Options::Action::kHelp;
  } catch (const UsageError& error) {
    options.action = Options::Action::kUsageError;
    options.usage_error = error.text;
  }
  return options;
}

const char* UsageText() {
  return "Usage: met-sta-list [--inventory FILE] [--id N]... [--climate-id ID]...\n"
         "                    [--province NAME]... [--box WEST SOUTH EAST NORTH] [--name TEXT]\n"
         "                    [--daily FIRST LAST] [-o FILE] [--download-script FILE]\n"
         "\n"
         "Writes a station list for quarn (its met_sta_list.txt) from the climate archive's\n"
         "station inventory: one line per station selected, in inventory order, with the name\n"
         "in columns 1-40, the province code, the Station ID from column 44, the first year\n"
         "of daily data and Y or N for whether the inventory gives daily years.\n"
         "\n"
         "--id and --climate-id name the stations wanted, together one set: a station named by\n"
         "any of them is wanted. --province, --box, --name and --daily narrow that set, or the\n"
         "whole inventory when no station is named. At least one criterion is needed, and a\n"
         "selection that no station meets is an error that names the criteria not met.\n"
         "\n"
         "Criteria:\n"
         "  --id N              the station with Station ID N (may be repeated)\n"
         "  --climate-id ID     the station with Climate ID ID (may be repeated)\n"
         "  --province NAME     in a province or territory given, by name (ONTARIO) or code\n"
         "                      (ON) (may be repeated)\n"
         "  --box W S E N       longitude from W to E and latitude from S to N (decimal\n"
         "                      degrees; W below E, S below N)\n"
         "  --name TEXT         the station name contains TEXT, in any case\n"
         "  --daily FIRST LAST  daily data in some year from FIRST to LAST; a station whose\n"
         "                      daily data reach the inventory's latest year was still\n"
         "                      reporting when the inventory was made, and is taken to report\n"
         "                      after that year too\n"
         "\n"
         "Options:\n"
         "  --inventory FILE    the inventory (default: \"Station Inventory EN.csv\" here)\n"
         "  -o FILE             write the station list to FILE (default: standard output)\n"
         "  --download-script FILE\n"
         "                      also write a shell script that downloads, with curl, the daily\n"
         "                      files of the stations for the years of --daily that they\n"
         "                      have, into the names sta_<station>_<year>.csv quarn reads\n"
         "  --help              print this help and exit\n"
         "\n"
         "A station list holds at most 999 stations and Station IDs up to 99999; a larger\n"
         "selection is refused, and a station with a larger Station ID is left out with a\n"
         "warning.\n"
         "\n"
         "Exit status: 0 when the list was written; 1 when the inventory could not be read,\n"
         "no station was selected or the selection is too large (nothing is written then), or\n"
         "a file could not be written; 2 for a usage error.\n";
}

}  // namespace met_sta_list
