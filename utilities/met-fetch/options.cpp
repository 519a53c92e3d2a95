/*
 * Turns met-fetch's command line into Options. ParseCommandLine hands DeclareOptions to the shared
 * parser; it declares each option with its help text and either binds it to a field or gives it a
 * callback that converts the text. The converters throw CLI::ValidationError naming the option
 * when a value is bad. An option not given leaves its field as it was, so defaults come from the
 * Options object passed in, not from this code.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "command_line.h"
#include "text_format/numbers.h"

namespace met_fetch {
namespace {

using Values = std::vector<std::string>;

// number is used only when ParseInteger succeeds; a refused text is quoted in the error.
std::int32_t IntegerValue(const std::string& option, const std::string& value) {
  std::int32_t number = 0;
  if (!text_format::ParseInteger(value, number)) {
    throw CLI::ValidationError(option, "'" + value + "' is not an integer");
  }
  return number;
}

// Both bounds are allowed: with 0 to 100, "100" is returned and "101" is reported as not from 0 to
// 100. Text that is no integer fails earlier, in IntegerValue.
std::int32_t IntegerWithin(const std::string& option, const std::string& value, std::int32_t low,
                           std::int32_t high) {
  const std::int32_t number = IntegerValue(option, value);
  if (number < low || number > high) {
    throw CLI::ValidationError(option, "'" + value + "' is not from " + std::to_string(low) +
                                           " to " + std::to_string(high));
  }
  return number;
}

// A number of seconds, 0 or more (more than 0 when `positive`).
double SecondsValue(const std::string& option, const std::string& value, bool positive) {
  double number = 0.0;
  const char* end = value.data() + value.size();
  const std::from_chars_result read = std::from_chars(value.data(), end, number);
  // from_chars must have consumed the whole text, so "2s" is refused because reading stops at the
  // s, and empty text is refused too. It can read "inf" and "nan", hence the isfinite test. "0.5"
  // and "1e2" pass; "0" passes only when positive is false.
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number) || number < 0.0 ||
      (positive && number == 0.0)) {
    throw CLI::ValidationError(option, "'" + value + "' is not a number of seconds" +
                                           (positive ? " above 0" : " of 0 or more"));
  }
  return number;
}

// values must hold two entries, which expected(2) in DeclareOptions ensures. FIRST is converted
// before LAST, so when both are bad the error is about FIRST. Equal years make a range of one
// year; 2016 2015 is refused.
station_inventory::YearRange YearsValue(const Values& values) {
  const std::string option = "--years";
  const station_inventory::YearRange range{IntegerWithin(option, values[0], 1000, 9999),
                                           IntegerWithin(option, values[1], 1000, 9999)};
  if (range.first > range.last) throw CLI::ValidationError(option, "FIRST must not exceed LAST");
  return range;
}

// Used as a CLI11 validator: an empty result accepts the value, other text is the reason for
// refusing it. The file system is not consulted, so the name of a file that does not exist passes.
std::string NonEmptyFileName(const std::string& name) {
  return name.empty() ? "an empty file name" : "";
}

std::string Description() {
  return "Downloads the climate archive's daily CSV files of the stations of a station list\n"
         "(met-sta-list's met_sta_list.txt) for the years FIRST to LAST, each under the name the\n"
         "archive gives it, en_climate_daily_<PP>_<ClimateID>_<year>_P1D.csv, which quarn\n"
         "finds by the inventory's Climate ID. The inventory gives each station's Climate ID,\n"
         "province and years of daily data: a year in which a station has none is not\n"
         "requested, by the rule of met-sta-list --daily (a station still reporting when the\n"
         "inventory was made, judged by its Modified Date, is asked for the later years too).\n"
         "\n"
         "Every body is checked before it is kept: it must be the archive's daily CSV (today's\n"
         "or the classic layout) of the Climate ID and the year asked for, whole. A web page,\n"
         "an empty table, another station's or year's file or a body cut short is refused and\n"
         "named with the reason. A file is written under a temporary name and renamed when\n"
         "whole, so a stopped run leaves no part of a file; a file already there that passes\n"
         "the check is not fetched again (unless --refresh), so a run resumes where the last\n"
         "stopped. Time-outs, failed connections, bodies cut short, 5xx and 429 answers are\n"
         "retried after growing waits (a 429's or 503's Retry-After honoured); other 4xx\n"
         "answers are final. On a terminal, a progress line is kept on standard error.\n";
}

// The template is taken from its constant, so the help text follows a change of it.
std::string Footer() {
  return "The request of a station-year is --url-template with its placeholders filled in;\n"
         "before March 2026 the archive took the Station ID:\n  " +
         std::string(archive_request::kStationIdTemplate) +
         "\n"
         "\n"
         "Exit status: 0 when every file is there; 1 when some could not be fetched or a listed\n"
         "station is not in the inventory (each is named), or the station list or the inventory\n"
         "could not be read; 2 for a usage error.";
}

// The callbacks hold a reference to transfers and run while the command line is parsed, after this
// function has returned, so transfers must outlive the parse. They take text rather than numbers
// so that the converters above decide what is accepted and how a refusal reads.
void DeclareTransferOptions(CLI::App& app, TransferSettings& transfers) {
  const std::string group = "Transfers";
  app.add_option_function<std::string>(
         "--parallel",
         [&transfers](const std::string& text) {
           transfers.parallel = IntegerWithin("--parallel", text, 1, kMostParallel);
         },
         "requests at a time, 1 to 16 (default 4)")
      ->type_name("N")
      ->group(group);
  app.add_option_function<std::string>(
         "--retries",
         [&transfers](const std::string& text) {
           transfers.retries = IntegerWithin("--retries", text, 0, 100);
         },
         "retries of a request that failed in a way that may pass\n"
         "(default 4)")
      ->type_name("N")
      ->group(group);
  app.add_option_function<std::string>(
         "--timeout",
         [&transfers](const std::string& text) {
           // true refuses 0 here; --retry-wait and --pause below accept it.
           transfers.timeout = SecondsValue("--timeout", text, true);
         },
         "the longest a request may take (default 120)")
      ->type_name("SECONDS")
      ->group(group);
  app.add_option_function<std::string>(
         "--retry-wait",
         [&transfers](const std::string& text) {
           transfers.retry_wait = SecondsValue("--retry-wait", text, false);
         },
         "the wait before the first retry, doubled before each\n"
         "further one, none above 600 (default 2)")
      ->type_name("SECONDS")
      ->group(group);
  app.add_option_function<std::string>(
         "--pause",
         [&transfers](const std::string& text) {
           transfers.pause = SecondsValue("--pause", text, false);
         },
         "the pause between the starts of two requests to one host\n"
         "(default 0.5)")
      ->type_name("SECONDS")
      ->group(group);
}

}  // namespace

// Fills app but parses nothing. Plain texts and flags are bound to fields of options, values
// needing conversion go through callbacks; both write later, so options must still exist when app
// parses.
void DeclareOptions(CLI::App& app, Options& options) {
  app.description(Description());
  app.footer(Footer());
  app.add_option_function<Values>(
         "--years", [&options](const Values& years) { options.years = YearsValue(years); },
         "the years to fetch, FIRST to LAST (required)")
      ->option_text("FIRST LAST")
      ->expected(2)
      ->required();
  app.add_option("--list", options.station_list,
                 "the station list (default: met_sta_list.txt here)")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  app.add_option("--inventory", options.inventory,
                 std::string("the inventory (default: \"") + station_inventory::kDefaultFileName +
                     "\" here)")
      ->type_name("FILE")
      ->check(NonEmptyFileName);
  app.add_option("--directory", options.directory,
                 "the folder the files go to, which must exist (default:\n"
                 "the current one, where quarn runs)")
      ->type_name("DIR")
      ->check(NonEmptyFileName);
  app.add_option("--url-template", options.url_template,
                 "the request of a station's daily data of a year, with the\n"
                 "placeholders {climate_id}, {station_id}, {year},\n"
                 "{month}, {timeframe} (default: the archive's request of\n"
                 "today, by Climate ID)")
      ->type_name("TEMPLATE")
      ->check([](const std::string& text) {
        // TemplateError's text, if there is one, becomes the refusal; no error becomes the empty
        // string that CLI11 reads as accepted.
        return archive_request::TemplateError(text).value_or(std::string());
      });
  app.add_flag("--refresh", options.refresh, "fetch the files already there too");
  app.add_flag("--dry-run", options.dry_run, "print the requests (address and file) and send none");
  DeclareTransferOptions(app, options.transfers);
}

// A returned status makes main exit with it at once, before libcurl is set up; without one, main
// goes on to Run with these options.
std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options) {
  return command_line::Parse("met-fetch", arguments,
                             [&options](CLI::App& app) { DeclareOptions(app, options); });
}

}  // namespace met_fetch
