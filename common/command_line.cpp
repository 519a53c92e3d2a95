#include "command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace command_line {
namespace {

// CLI11's formatter writes a tool's description above its usage line, with nothing
// between them; here the help begins with the usage line, then the description after a
// blank line, then the options and the footer as CLI11 lays them out. An option shows
// its value names only ("--origin X Y"), without CLI11's notes on types, counts and
// requirements, which each option's own text gives in words.
class UsageFirst : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (!option->get_option_text().empty()) return " " + option->get_option_text();
    if (option->get_type_size() == 0) return {};
    std::string opts;
    if (!option->get_type_name().empty()) opts += " " + option->get_type_name();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
    return opts;
  }

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override {
    if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
    std::string help = make_usage(app, name);
    // A description that ends with its own line end gets no second one.
    std::string description = make_description(app);
    while (description.ends_with("\n\n")) description.pop_back();
    if (!description.empty()) help += "\n" + description;
    return help + make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode) +
           "\n" + make_footer(app);
  }
};

}  // namespace

void UseConventions(CLI::App& app) {
  app.set_version_flag("--version", app.get_name() + " " + std::string(Version()),
                       "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  auto formatter = std::make_shared<UsageFirst>();
  formatter->column_width(30);
  app.formatter(std::move(formatter));
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments) {
  try {
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(std::move(reversed));
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help() << std::flush;
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All) << std::flush;
    return 0;
  } catch (const CLI::CallForVersion& version) {
    std::cout << version.what() << std::endl;
    return 0;
  } catch (const CLI::Error& error) {
    std::cerr << app.get_name() + ": " + error.what() + "\nRun with --help for more information.\n"
              << std::flush;
    return kUsageError;
  }
  return std::nullopt;
}

std::optional<int> Parse(std::string_view name, const std::vector<std::string>& arguments,
                         const std::function<void(CLI::App& app)>& declare) {
  CLI::App app("", std::string(name));
  UseConventions(app);
  declare(app);
  return Parse(app, arguments);
}

}  // namespace command_line
