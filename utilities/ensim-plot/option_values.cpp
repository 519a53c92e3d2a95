// What the drawing asks of the options once read (declared in options.h): compiled with
// the units, apart from the command-line parser (options.cpp).
#include <filesystem>

#include "options.h"

namespace ensim_plot {

std::string FrameChoice(const Options& options) {
  if (options.frame) return "--frame";
  if (options.at) return "--at";
  if (options.summary == Summary::kSum) return "--sum";
  if (options.summary == Summary::kMean) return "--mean";
  return "";
}

std::string OutputPath(const Options& options, const std::string& file) {
  if (!options.output.empty()) return options.output;
  return std::filesystem::path(file).filename().replace_extension(".png").string();
}

}  // namespace ensim_plot
