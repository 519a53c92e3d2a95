// The command line of met-sta-list: the selection criteria, the inventory to read and
// the files to write, declared once with their checks and their help.
#ifndef TARNVALE_MET_STA_LIST_OPTIONS_H_
#define TARNVALE_MET_STA_LIST_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "request_template.h"
#include "selection.h"
#include "station_inventory.h"

namespace CLI {
class App;
}

namespace met_sta_list {

struct Options {
  std::string inventory = station_inventory::kDefaultFileName;  // --inventory FILE
  Criteria criteria;
  std::string output;           // -o FILE; standard output when empty
  std::string download_script;  // --download-script FILE; none when empty
  std::string threads;          // --threads FILE; none when empty
  // --url-template TEMPLATE: the request of each download (request_template.h)
  std::string url_template = std::string(archive_request::kTodaysTemplate);
};

// Declares the options of met-sta-list on `app`, with its description and the notes after
// the options; parsing with `app` then fills `options`. --id, --climate-id and --province
// may be given many times, each with one value; the others once. A province is named as
// the inventory names it or by its two-letter code, in any case. The parse throws a
// CLI::Error (a usage error) for an unknown option or a stray argument, an option without
// its values, an option given twice that takes one value, values that do not read, a
// year that is not of four digits, FIRST after LAST, a box that cannot be one (an edge
// outside -180..180 for a longitude or -90..90 for a latitude, west not below east,
// south not below north), a --near point outside those ranges or a distance that is not
// positive, a --margin below 0 or without --grid, an empty file name, no criterion at
// all, --download-script without --daily, two of -o, --download-script and --threads
// naming the same file, a --url-template with an unknown placeholder, or --url-template
// without --download-script. The --grid file is read by the run, not here.
void DeclareOptions(CLI::App& app, Options& options);

// Reads the command line `arguments` (the words after the program's name) into
// `options` with the conventions of command_line.h. Returns nothing when the list is to be
// made; otherwise the status to end with, its text printed.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_OPTIONS_H_
