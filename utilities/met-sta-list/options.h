// The command line of met-sta-list: the selection criteria, the inventory to read and
// the files to write.
#ifndef TARNVALE_MET_STA_LIST_OPTIONS_H_
#define TARNVALE_MET_STA_LIST_OPTIONS_H_

#include <string>
#include <vector>

#include "selection.h"
#include "station_inventory.h"

namespace met_sta_list {

struct Options {
  enum class Action { kList, kHelp, kUsageError };
  Action action = Action::kList;
  std::string inventory = station_inventory::kDefaultFileName;  // --inventory FILE
  Criteria criteria;
  std::string output;           // -o FILE; standard output when empty
  std::string download_script;  // --download-script FILE; none when empty
  std::string usage_error;      // kUsageError: what was wrong, one line without its end
};

// Reads the arguments after the program name. --help wins over everything after it;
// an unknown option or a stray argument, an option without its values or with values
// that do not read, an option that takes one value given twice, a box that cannot be
// one (an edge outside -180..180 for a longitude or -90..90 for a latitude, west not
// below east, south not below north), no criterion at all, or --download-script without
// --daily is a usage error. --id, --climate-id and --province
// may be given many times; a province is named as the inventory names it or by its
// two-letter code, in any case.
Options ParseOptions(const std::vector<std::string>& arguments);

// "Usage: met-sta-list ..." and the description of the options, ending in a newline.
const char* UsageText();

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_OPTIONS_H_
