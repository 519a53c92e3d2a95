/*
 * Declares the command line's options, turns their texts into the fields of Options and refuses
 * values and combinations that cannot be used. Each value is checked on its own while it is read,
 * by an option's callback or by a check attached to it; CheckTogether then compares the options
 * with each other, as the callback of the whole app. A bad value is reported by throwing
 * CLI::ValidationError or, in an attached check, by returning a message. ParseCommandLine ties
 * this to command_line::Parse, whose result tells main whether to stop with a status or go on.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "area_tarnvale.h"
#include "command_line.h"
#include "station_list_layout.h"
#include "text_format/numbers.h"

namespace met_sta_list {
namespace {

using Values = std::vector<std::string>;

// Years of daily data are written with four digits in the climate file names.
constexpr std::int32_t kFirstYear = 1000;
// Both bounds are accepted themselves: YearValue takes 1000 and 9999 and refuses 999 and 10000.
constexpr std::int32_t kLastYear = 9999;

// `option` serves only to name the option in the error. Any integer that ParseInteger can put into
// 32 bits passes; a narrower range is up to the caller, as in YearValue.
std::int32_t IntegerValue(const std::string& option, const std::string& value) {
  std::int32_t number = 0;
  if (!text_format::ParseInteger(value, number)) {
    throw CLI::ValidationError(option, "'" + value + "' is not an integer");
  }
  return number;
}

// Tests no range itself: BoxValue, which uses it for the four edges, does that on the result.
float RealValue(const std::string& option, const std::string& value) {
  float number = 0.0f;
  if (!text_format::ParseReal(value, number)) {
    throw CLI::ValidationError(option, "'" + value + "' is not a number");
  }
  return number;
}

// A number of double precision, the whole text read ("12.5", "-1e-3").
double DistanceValue(const std::string& option, const std::string& value) {
  double number = 0.0;
  const char* end = value.data() + value.size();
  const std::from_chars_result read = std::from_chars(value.data(), end, number);
  // Three tests for three kinds of bad text: the error code catches a text with no number in front
  // or one too large (1e999), the end pointer catches trailing characters (12km), and isfinite
  // catches inf and nan, which from_chars reads as numbers. A leading plus sign or space is
  // refused too, since from_chars takes neither.
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number)) {
    throw CLI::ValidationError(option, "'" + value + "' is not a number");
  }
  return number;
}

// The integer test comes first, so 20x3 is reported as not an integer and 20233 as not a year of
// four digits.
std::int32_t YearValue(const std::string& option, const std::string& value) {
  const std::int32_t year = IntegerValue(option, value);
  if (year < kFirstYear || year > kLastYear) {
    throw CLI::ValidationError(option, "'" + value + "' is not a year of four digits");
  }
  return year;
}

// A box of four edges in the order WEST SOUTH EAST NORTH; every edge within its range,
// west below east and south below north. The message of a box that cannot be one shows
// the order, since latitude and longitude swapped is the usual mistake.
Box BoxValue(const Values& values) {
  // Needs exactly four values, which expected(4) at the declaration of --box ensures; they are
  // indexed here without a test.
  const std::string option = "--box";
  constexpr std::string_view kOrder = "; the order is --box WEST SOUTH EAST NORTH";
  constexpr std::string_view kEdges[] = {"WEST", "SOUTH", "EAST", "NORTH"};
  // Braces evaluate from left to right, so with several unreadable edges the error names the first
  // one typed.
  const Box box{RealValue(option, values[0]), RealValue(option, values[1]),
                RealValue(option, values[2]), RealValue(option, values[3])};
  // Keeps the order of kEdges and `values`, so that one index gives an edge's number, name and
  // text.
  const float edges[] = {box.west, box.south, box.east, box.north};
  // Quotes the edge as the user typed it, not as the rounded float.
  const auto edge = [&values, &kEdges](std::size_t i) {
    return std::string(kEdges[i]) + " '" + values[i] + "'";
  };
  for (std::size_t i = 0; i < 4; ++i) {
    // The odd places, 1 and 3, are SOUTH and NORTH. With --box 45 -100 50 -95, 45 passes as a
    // longitude, then -100 fails the limit of 90 at place 1 and the message shows the right order.
    const bool latitude = i % 2 == 1;
    const float limit = latitude ? 90.0f : 180.0f;
    // Written as a negated "within" so that a NaN, for which every comparison is false, is refused
    // too.
    if (!(edges[i] >= -limit && edges[i] <= limit)) {
      throw CLI::ValidationError(
          option, edge(i) + " is not a " +
                      (latitude ? "latitude (-90 to 90)" : "longitude (-180 to 180)") +
                      std::string(kOrder));
    }
  }
  // Equal edges are refused, also when two different texts round to the same float. A box across
  // the 180th meridian cannot be given: 170 for WEST and -170 for EAST fails here.
  if (!(box.west < box.east)) {
    throw CLI::ValidationError(
        option, edge(0) + " is not below EAST '" + values[2] + "'" + std::string(kOrder));
  }
  // Strict as well, so a box without height is refused.
  if (!(box.south < box.north)) {
    throw CLI::ValidationError(
        option, edge(1) + " is not below NORTH '" + values[3] + "'" + std::string(kOrder));
  }
  return box;
}

// A point and a distance in the order LON LAT KM: the longitude from -180 to 180, the
// latitude from -90 to 90, a positive distance in km.
NearPoint NearValue(const Values& values) {
  // Expects three values, as expected(3) of --near provides. They are kept in double precision,
  // unlike the float edges of a box.
  const std::string option = "--near";
  constexpr std::string_view kOrder = "; the order is --near LON LAT KM";
  const NearPoint near{DistanceValue(option, values[0]), DistanceValue(option, values[1]),
                       DistanceValue(option, values[2])};
  // DistanceValue has already refused NaN and infinity, so only the range is left to test; -180
  // and 180 themselves pass.
  if (!(near.longitude >= -180.0 && near.longitude <= 180.0)) {
    throw CLI::ValidationError(
        option, "LON '" + values[0] + "' is not a longitude (-180 to 180)" + std::string(kOrder));
  }
  if (!(near.latitude >= -90.0 && near.latitude <= 90.0)) {
    throw CLI::ValidationError(
        option, "LAT '" + values[1] + "' is not a latitude (-90 to 90)" + std::string(kOrder));
  }
  // A distance of 0 is refused here, whereas --margin accepts it.
  if (!(near.km > 0.0)) {
    throw CLI::ValidationError(
        option, "KM '" + values[2] + "' is not a positive distance" + std::string(kOrder));
  }
  return near;
}

// FIRST and LAST may be equal: 2000 2000 is a range of one year. Both have passed YearValue before
// they are compared.
YearRange DailyValue(const Values& values) {
  const std::string option = "--daily";
  const YearRange range{YearValue(option, values[0]), YearValue(option, values[1])};
  if (range.first > range.last) {
    throw CLI::ValidationError(option, "FIRST must not exceed LAST");
  }
  return range;
}

// The check of a file name given: not empty.
std::string NonEmptyFileName(const std::string& name) {
  // CLI11 takes an empty string from a check as "valid" and any other text as the error message,
  // so the empty result is the good one.
  return name.empty() ? "an empty file name" : "";
}

// Whether `a` and `b` name the same file, as far as the names and the folders that exist
// tell ("list.txt" and "./list.txt" do).
bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report a failure instead of throwing, for instance
  // when a folder may not be searched; the comparison then falls back to the texts as given.
  std::error_code error;
  // The path is made absolute first because weakly_canonical may leave a relative name relative
  // when no part of it exists, and list.txt would then differ from ./list.txt. It also follows
  // symbolic links in the part that exists, so a name reached through a linked folder compares
  // equal.
  const fs::path full_a = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return a == b;
  const fs::path full_b = fs::weakly_canonical(fs::absolute(b, error), error);
  return error ? a == b : full_a == full_b;
}

// The checks that concern the options together, once each was read.
void CheckTogether(const Options& options) {
  // The checks run in this order and the first that fails is the one reported.
  if (!options.criteria.Any()) {
    throw CLI::ValidationError(
        "no selection: give at least one of --id, --climate-id, --province, --box, --grid, "
        "--near, --name, --daily");
  }
  // An empty path here means that --margin was given alone: its callback creates the entry without
  // a path, while that of --grid refuses an empty name.
  if (options.criteria.grid && options.criteria.grid->path.empty()) {
    throw CLI::ValidationError("--margin needs --grid FILE");
  }
  // The script takes its years from --daily, so without that range there is nothing to say which
  // files to fetch.
  if (!options.download_script.empty() && !options.criteria.daily) {
    throw CLI::ValidationError("--download-script needs --daily FIRST LAST");
  }
  // Whether the option was given is judged by its text, so today's template typed out in full
  // passes without --download-script.
  if (options.url_template != archive_request::kTodaysTemplate && options.download_script.empty()) {
    throw CLI::ValidationError("--url-template needs --download-script FILE");
  }
  // An empty name stands for an option not given, which for -o means standard output, so it is
  // never compared as a file.
  if (!options.output.empty() && !options.download_script.empty() &&
      SameFile(options.output, options.download_script)) {
    throw CLI::ValidationError("-o and --download-script name the same file");
  }
  if (!options.threads.empty()) {
    // The pairs refer to the strings in `options` without copying them. Together with the test of
    // -o against --download-script above, this covers each pairing of the three output files.
    const std::pair<const std::string&, const char*> others[] = {
        {options.output, "-o"}, {options.download_script, "--download-script"}};
    for (const auto& [other, option] : others) {
      if (!other.empty() && SameFile(options.threads, other)) {
        throw CLI::ValidationError(std::string(option) + " and --threads name the same file");
      }
    }
  }
}

// The layout's widths and positions come from its constants; kNumberStart counts from 0 and the
// help counts columns from 1, hence the + 1. The limits of the threads (2 km, 50 m, the years of
// overlap and gap) are plain text here, so a change to those rules has to be made in this text
// too.
std::string Description() {
  return "Writes a station list for quarn (its met_sta_list.txt) from the climate archive's\n"
         "station inventory: one line per station selected, in inventory order, with the name\n"
         "in columns 1-" +
         std::to_string(station_list_layout::kNameWidth) +
         ", the province code, the Station ID from column " +
         std::to_string(station_list_layout::kNumberStart + 1) +
         ", the first year\n"
         "of daily data and Y or N for whether the inventory gives daily years.\n"
         "\n"
         "--id and --climate-id name the stations wanted, together one set: a station named by\n"
         "any of them is wanted. --province, --box, --grid, --near, --name and --daily narrow\n"
         "that set, or the whole inventory when no station is named. At least one criterion is\n"
         "needed, and a selection that no station meets is an error that names the criteria\n"
         "not met.\n"
         "\n"
         "--grid reads the model's r2c grid as met-grid does (LATLONG, or UTM with its :Zone on\n"
         "WGS84, GRS80 or NAD83) and takes the stations inside the outer edges of its cells or\n"
         "within --margin of them: in the zone's plane for UTM, on the sphere of 6371.0 km for\n"
         "LATLONG. --near takes those within KM of a point on the great circle, and lists their\n"
         "distances, nearest first, on standard error.\n"
         "\n"
         "--threads FILE proposes the stations that are one place under a changed Station ID\n"
         "(threads), for quarn --threads: a station continues another when their positions lie\n"
         "within 2 km (each position moved by up to 0.005 degree towards the other, the\n"
         "inventory's rounding), their elevations within 50 m, the newer one's daily years begin\n"
         "later and end later (or both still report in the inventory's latest year), overlapping\n"
         "the older one's by at most 3 years or leaving at most 1 year between them, and their\n"
         "names share the first word (in any case). A station continues one other at most, and\n"
         "is continued by one at most: the best fit in years first (an overlap of 1 year, then\n"
         "none, 2, a gap of 1, 3), then the shortest distance. A thread then meets the criteria\n"
         "as one station: named when a member is named, --name and --daily met when a member\n"
         "meets them by its own name and years, --province, --box, --grid and --near met where\n"
         "its newest member lies; every member of a thread met is listed. FILE gets one thread\n"
         "a line, Station IDs oldest first, each link explained in comments (#) above it, for\n"
         "the user to check and edit.\n";
}

// The two limits follow their constants, but the exit statuses are plain text and must be kept in
// step with main, which returns 0 after Run and 1 for an exception.
std::string Footer() {
  return "A station list holds at most " + std::to_string(area_tarnvale::kMaxStations) +
         " stations and Station IDs up to " + std::to_string(station_list_layout::kLargestNumber) +
         "; a larger\n"
         "selection is refused, and a station with a larger Station ID is left out with a\n"
         "warning.\n"
         "\n"
         "Exit status: 0 when the list was written; 1 when the inventory or the grid could not\n"
         "be read (or met-grid would refuse the grid), no station was selected or the selection\n"
         "is too large (nothing is written then), or a file could not be written; 2 for a\n"
         "usage error.";
}

}  // namespace

// Only registers the options; their callbacks run later, during the parse, and write into
// `options`, which must therefore outlive `app`'s use.
void DeclareOptions(CLI::App& app, Options& options) {
  // The lambdas below capture this reference by reference, which binds them to options.criteria
  // itself, so they stay valid after this function has returned.
  Criteria& criteria = options.criteria;
  app.description(Description());
  app.footer(Footer());

  const std::string criterion = "Criteria";
  // With allow_extra_args(false) each --id takes one value, so a second number after it is not
  // read as another ID. The callback receives the values of all repeats together.
  app.add_option_function<Values>(
         "--id",
         [&criteria](const Values& values) {
           // Appended in the order given, duplicates included; the first text that is not an
           // integer ends the parse.
           for (const std::string& value : values) {
             criteria.station_ids.push_back(IntegerValue("--id", value));
           }
         },
         "the station with Station ID N (may be repeated)")
      ->type_name("N")
      ->allow_extra_args(false)
      ->group(criterion);
  // Bound straight to the vector, so the texts are stored as typed, without a check of their form.
  app.add_option("--climate-id", criteria.climate_ids,
                 "the station with Climate ID ID (may be repeated)")
      ->type_name("ID")
      ->allow_extra_args(false)
      ->group(criterion);
  // Names and codes are both stored as codes, so ONTARIO and ON become the same criterion and
  // later code has one form to compare.
  app.add_option_function<Values>(
         "--province",
         [&criteria](const Values& names) {
           for (const std::string& name : names) {
             const std::optional<std::string> code = station_inventory::ProvinceCode(name);
             if (!code) throw CLI::ValidationError("--province", "unknown province '" + name + "'");
             criteria.province_codes.push_back(*code);
           }
         },
         "in a province or territory given, by name (ONTARIO) or\n"
         "code (ON) (may be repeated)")
      ->type_name("NAME")
      ->allow_extra_args(false)
      ->group(criterion);
  // expected(4) makes CLI11 refuse any other number of values before BoxValue indexes them.
  app.add_option_function<Values>(
         "--box", [&criteria](const Values& edges) { criteria.box = BoxValue(edges); },
         "longitude from WEST to EAST and latitude from SOUTH to\n"
         "NORTH, in decimal degrees (WEST below EAST, SOUTH below\n"
         "NORTH)")
      ->option_text("WEST SOUTH EAST NORTH")
      ->expected(4)
      ->group(criterion);
  app.add_option_function<std::string>(
         "--grid",
         [&criteria](const std::string& path) {
           if (path.empty()) throw CLI::ValidationError("--grid", "an empty file name");
           // Keeps a margin that was stored first, so --grid and --margin work in either order: a
           // margin of 5 leaves an entry with no path, and the file name then joins it with 5
           // still in place.
           const double margin = criteria.grid ? criteria.grid->margin_km : 0.0;
           // Only the name is kept and the last member stays null: the grid file is not opened
           // during the parse.
           criteria.grid = GridReach{path, margin, nullptr};
         },
         "inside the area of the model's grid, the r2c FILE (the\n"
         "outer edges of its cells), or within --margin of it")
      ->type_name("FILE")
      ->group(criterion);
  app.add_option_function<std::string>(
         "--margin",
         [&criteria](const std::string& text) {
           const double margin = DistanceValue("--margin", text);
           // 0 is allowed and is the default, meaning the grid's area alone.
           if (!(margin >= 0.0)) {
             throw CLI::ValidationError("--margin",
                                        "'" + text + "' is not a distance of 0 km or more");
           }
           // Without --grid so far, an entry with an empty path holds the margin; if no file name
           // follows, CheckTogether refuses it.
           if (!criteria.grid) criteria.grid = GridReach{};
           criteria.grid->margin_km = margin;
         },
         "with --grid: also within KM of the grid's area (default 0)")
      ->type_name("KM")
      ->group(criterion);
  // As with --box, the fixed count of three is what NearValue relies on.
  app.add_option_function<Values>(
         "--near", [&criteria](const Values& values) { criteria.near = NearValue(values); },
         "within KM of the point at longitude LON, latitude LAT\n"
         "(great circle); their distances go to standard error")
      ->option_text("LON LAT KM")
      ->expected(3)
      ->group(criterion);
  // The text is stored as typed; ignoring case is left to the comparison with the station names.
  app.add_option_function<std::string>(
         "--name", [&criteria](const std::string& text) { criteria.name = text; },
         "the station name contains TEXT, in any case")
      ->type_name("TEXT")
      ->group(criterion);
  // Besides selecting stations, this range is what --download-script requires, which CheckTogether
  // tests through criteria.daily.
  app.add_option_function<Values>(
         "--daily", [&criteria](const Values& years) { criteria.daily = DailyValue(years); },
         "daily data in some year from FIRST to LAST; a station\n"
         "still reporting when the inventory was made is taken to\n"
         "report after its last year too: its daily data reach the\n"
         "year of the inventory's Modified Date, or the year before\n"
         "for an inventory made from January to March (when not\n"
         "every station has sent that year's data yet), but never\n"
         "a year later than the latest of any station; without a\n"
         "Modified Date, they reach that latest year")
      ->option_text("FIRST LAST")
      ->expected(2)
      ->group(criterion);

  // The default name appears here only in the help text; when the option is absent,
  // options.inventory keeps the value it came with.
  app.add_option("--inventory", options.inventory,
                 std::string("the inventory (default: \"") + station_inventory::kDefaultFileName +
                     "\" here)")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  // Refusing an empty name keeps the empty string free to mean "not given", on which CheckTogether
  // relies for this option, --download-script and --threads.
  app.add_option("-o", options.output, "write the station list to FILE (default: standard output)")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  app.add_option("--download-script", options.download_script,
                 "also write a shell script that downloads, with curl, the\n"
                 "daily files of the stations for the years of --daily that\n"
                 "they have, into the names sta_<station>_<year>.csv quarn\n"
                 "reads; each file is checked (a web page, another\n"
                 "station's or year's file refused), and a valid file\n"
                 "already there is kept")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  app.add_option("--threads", options.threads,
                 "also write the threads of the stations listed (stations that\n"
                 "are one place under a changed Station ID) to FILE, and\n"
                 "select each thread as one station (see above)")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  app.add_option("--url-template", options.url_template,
                 "with --download-script: the request of a station's daily\n"
                 "data of a year, with the placeholders {climate_id},\n"
                 "{station_id}, {year}, {month}, {timeframe} (default:\n"
                 "the archive's request of today, by Climate ID)")
      ->type_name("TEMPLATE")
      ->check([](const std::string& text) {
        // TemplateError gives a message or nothing; nothing is turned into the empty string that
        // CLI11 reads as valid.
        return archive_request::TemplateError(text).value_or(std::string());
      });

  // CLI11 calls this after the options' own callbacks, so CheckTogether sees the final values
  // whatever their order on the command line.
  app.callback([&options] { CheckTogether(options); });
}

// An empty result tells main to go on with `options` filled in; a number is the exit status to
// return at once.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options) {
  return command_line::Parse("met-sta-list", arguments,
                             [&options](CLI::App& app) { DeclareOptions(app, options); });
}

}  // namespace met_sta_list
