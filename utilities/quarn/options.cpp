/*
 * Declares the command line on a CLI11 app and fills an Options from it. ParseCommandLine passes
 * DeclareOptions to the shared parser; names and flags go straight into their fields, the two
 * choices go through word tables, and the years stay text until the final callback converts and
 * compares them. The app holds references to the Options object, so that object must outlive the
 * parse.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <string_view>

#include "command_line.h"
#include "station_inventory.h"
#include "text_format/numbers.h"
#include "year_range.h"

namespace quarn {
namespace {

// The check of a folder or file name given: not empty.
std::string NonEmptyName(const std::string& name) {
  // CLI11 takes the text a check returns as its error message, so an empty string means that the
  // value passes.
  return name.empty() ? "an empty name" : "";
}

// The year given as `text` for the positional `name`; a usage error when it is not a
// whole number.
std::int32_t YearValue(const CLI::Option& given, std::string_view name) {
  // The word is fetched as text and converted here so that the error can quote it as typed: abc
  // gives 'abc' is not a whole number.
  const std::string text = given.as<std::string>();
  std::int32_t year = 0;
  if (!text_format::ParseInteger(text, year)) {
    throw CLI::ValidationError(std::string(name), "'" + text + "' is not a whole number");
  }
  return year;
}

// The choices of an option that names one: its words and what each stands for.
template <typename Choice>
struct NamedChoice {
  std::string_view name;
  Choice choice;
};
// A word added here is accepted by the check and listed in its error at once, but the help texts
// in DeclareOptions spell the words out by hand and must be changed with it. The first row is also
// what ChoiceOf falls back to.
constexpr NamedChoice<AccumulatedChoice> kAccumulatedChoices[] = {
    {"keep", AccumulatedChoice::kKeep},
    {"missing", AccumulatedChoice::kMissing},
    {"spread", AccumulatedChoice::kSpread}};
constexpr NamedChoice<SuspectZerosChoice> kSuspectZerosChoices[] = {
    {"keep", SuspectZerosChoice::kKeep}, {"missing", SuspectZerosChoice::kMissing}};

// The check of a choice given: one of the words of `choices`.
template <typename Choice, std::size_t N>
std::function<std::string(const std::string&)> OneOf(const NamedChoice<Choice> (&choices)[N]) {
  // The returned check keeps a reference to the table and is called later, during the parse. That
  // holds because both tables have static storage; a local array would be gone by then.
  return [&choices](const std::string& given) -> std::string {
    std::string words;
    for (const NamedChoice<Choice>& choice : choices) {
      if (given == choice.name) return "";
      // The list is built while searching and is used only when no word matches: drop for
      // --accumulated gives 'drop' is not one of keep, missing, spread. The comparison is exact,
      // so Keep is refused too.
      words += (words.empty() ? "" : ", ") + std::string(choice.name);
    }
    return "'" + given + "' is not one of " + words;
  };
}

// What the word `given`, which OneOf has checked, stands for.
template <typename Choice, std::size_t N>
Choice ChoiceOf(const NamedChoice<Choice> (&choices)[N], const std::string& given) {
  for (const NamedChoice<Choice>& choice : choices) {
    if (given == choice.name) return choice.choice;
  }
  // Not reached for a word that passed OneOf on the same table; it gives the function a value on
  // every path.
  return choices[0].choice;
}

// Adds the option `name` whose value is one of the words of `choices`, stored in
// `target` as what it stands for; the last one given counts.
template <typename Choice, std::size_t N>
void AddChoiceOption(CLI::App& app, const std::string& name,
                     const NamedChoice<Choice> (&choices)[N], Choice& target,
                     const std::string& help) {
  // The function runs only when the option was given, so otherwise the target keeps the default
  // set in Options. The check sees the word before the function does, which is what ChoiceOf
  // relies on.
  app.add_option_function<std::string>(
         name, [&choices, &target](const std::string& given) { target = ChoiceOf(choices, given); },
         help)
      ->type_name("CHOICE")
      ->check(OneOf(choices))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string Description() {
  return "Converts daily climate-station files into the yearly tb0 files of the TARNVALE\n"
         "model. Run it in the folder that holds met_sta_list.txt and the climate files\n"
         "sta_<station>_<year>.csv (or en_climate_daily_<PP>_<ClimateID>_<year>_P1D.csv as\n"
         "the archive names its downloads, with a station inventory). For every year from\n"
         "FIRST_YEAR to LAST_YEAR it writes ../YYYY0101_rag.tb0 (daily precipitation),\n"
         "../../tempg/YYYY0101_tag.tb0 (4-hourly temperature), YYYY_met_stations.xyz,\n"
         "YYYY_quality.csv (what each station's file gave) and the run logs. Without\n"
         "years it asks for them.\n";
}

// The year limits come from the constants, so the help follows when they change. The statuses are
// written out by hand and have to be kept in step with what the program returns.
std::string Footer() {
  return "Exit status: 0 after a run; 1 when the run stopped (the reason is on standard\n"
         "error) or a year is outside " +
         std::to_string(kEarliestYear) + " to " + std::to_string(kLatestYear) +
         "; 2 for a usage error; 3 with --strict\n"
         "when the run wrote problems to 'Quarn_problems reading.txt'.";
}

}  // namespace

void DeclareOptions(CLI::App& app, Options& options) {
  app.description(Description());
  app.footer(Footer());

  // The years are converted once the whole line is read, so that --help and --version
  // win over a year that is not a number.
  CLI::Option* first_year =
      app.add_option("FIRST_YEAR")
          ->description("the first year to convert, from " + std::to_string(kEarliestYear) +
                        " to " + std::to_string(kLatestYear))
          ->type_name("");
  // Positionals are filled in the order they are declared, so a single year on the command line
  // goes to FIRST_YEAR. Neither year is bound to a variable; the callback below reads the words
  // from the option objects.
  CLI::Option* last_year = app.add_option("LAST_YEAR")
                               ->description("the last year to convert (default: FIRST_YEAR)")
                               ->type_name("");

  app.add_option("-C,--directory", options.directory, "run in DIR instead of the current folder")
      ->type_name("DIR")
      ->check(NonEmptyName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Without the option the std::optional stays empty, which keeps "not given" apart from a name
  // given; the check refuses an empty name, so the two cannot be confused.
  app.add_option("--inventory", options.inventory,
                 "read station names, positions, elevations and\n"
                 "Climate IDs from the archive's station inventory\n"
                 "FILE (default: '" +
                     std::string(station_inventory::kDefaultFileName) +
                     "' when\nit is in the folder)")
      ->type_name("FILE")
      ->check(NonEmptyName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("--no-trace", options.no_trace,
               "write neither math_output.txt nor temp.txt\n"
               "(existing ones are left alone): the production run");
  app.add_flag("-q,--quiet", options.quiet, "print only warnings and one summary line per year");
  app.add_flag("--strict", options.strict,
               "exit with status 3 when the problems log is not\nempty");
  AddChoiceOption(app, "--accumulated", kAccumulatedChoices, options.accumulated,
                  "accumulated precipitation (a day flagged A or F\n"
                  "holding the total of the days flagged C or L\n"
                  "before it): keep (the default: as written, named\n"
                  "in the problems log), missing (its days written\n"
                  "as -999.00) or spread (the total in equal parts\n"
                  "on its days)");
  AddChoiceOption(app, "--suspect-zeros", kSuspectZerosChoices, options.suspect_zeros,
                  "a station-year that writes 0.0 on (almost) every\n"
                  "day beside wetter neighbours (see the README):\n"
                  "keep (the default: as written, named in the\n"
                  "problems log) or missing (its precipitation\n"
                  "written as -999.00)");
  app.add_option("--threads", options.threads,
                 "one column per thread of FILE (the Station IDs\n"
                 "of one place, oldest first, a line each, as\n"
                 "met-sta-list --threads writes them), named and\n"
                 "placed as its newest station with data that year")
      ->type_name("FILE")
      ->check(NonEmptyName)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // CLI11 calls this after the arguments have been read and the options processed. The two option
  // pointers are captured by value and belong to the app, so they stay valid as long as it does.
  app.callback([&options, first_year, last_year] {
    if (first_year->count() > 0) options.first_year = YearValue(*first_year, "FIRST_YEAR");
    if (last_year->count() > 0) options.last_year = YearValue(*last_year, "LAST_YEAR");
    // A single year 1990 converts 1990 to 1990. This must come before the comparison below, which
    // reads last_year without testing it. With no years given both stay empty, and the run asks
    // for them.
    if (options.first_year && !options.last_year) options.last_year = options.first_year;
    // Years typed at the prompts in that order convert nothing; given as arguments, they
    // are a mistake in the command.
    if (options.first_year && *options.last_year < *options.first_year) {
      // For the years 2001 1999 the message says that '1999' is before FIRST_YEAR '2001'. Equal
      // years pass.
      throw CLI::ValidationError("LAST_YEAR", "'" + std::to_string(*options.last_year) +
                                                  "' is before FIRST_YEAR '" +
                                                  std::to_string(*options.first_year) + "'");
    }
  });
}

std::optional<int> ParseCommandLine(const std::vector<std::string>& arguments, Options& options) {
  // The status is passed on unchanged: main returns it when there is one, and otherwise starts the
  // run with the options filled here.
  return command_line::Parse("quarn", arguments,
                             [&options](CLI::App& app) { DeclareOptions(app, options); });
}

}  // namespace quarn
