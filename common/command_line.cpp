#include "command_line.h"

#include <iostream>

namespace command_line {
namespace {

std::string UsageErrorText(const CLI::App& app, std::string_view what) {
  return app.get_name() + ": " + std::string(what) + "\nRun with --help for more information.\n";
}

}  // namespace

std::string_view Version() {
  return TARNVALE_VERSION;
}

void UseConventions(CLI::App& app) {
  app.set_version_flag("--version", app.get_name() + " " + std::string(Version()),
                       "Print the version and exit");
  app.set_help_flag("-h,--help", "Print this help and exit");
  app.get_formatter()->column_width(30);
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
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
    std::cerr << UsageErrorText(app, error.what()) << std::flush;
    return kUsageError;
  }
  return std::nullopt;
}

int UsageError(const CLI::App& app, std::string_view what) {
  std::cerr << UsageErrorText(app, what) << std::flush;
  return kUsageError;
}

}  // namespace command_line
