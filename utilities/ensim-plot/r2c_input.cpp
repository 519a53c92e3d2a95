#include "r2c_input.h"

#include <cstdint>

#include "input_file.h"
#include "plot_error.h"
#include "r2c_data.h"
#include "r2c_frames.h"

namespace ensim_plot {
namespace {

// Stores the first word of an ":AttributeUnits" line as the units of the attribute named
// last, or of all attributes before the first is named.
void NoteUnits(EF_Module::EnSimParam& ensim, const std::string& rest, std::string& all_units) {
  std::string word;
  std::string after;
  if (EF_ParseUtilities::SplitLine(rest, word, after) == 0) return;
  const std::int32_t count = ensim.attCount;
  if (count > 0 && static_cast<std::size_t>(count) <= ensim.attList.size()) {
    ensim.attList[static_cast<std::size_t>(count - 1)].units = word;
  } else {
    all_units = word;
  }
}

// Reads the header from `file` into `header`; returns the number of the line after it.
std::int64_t ReadHeader(std::istream& file, const std::string& path, EF_Module::R2CParam& header) {
  EF_Module::InitR2CParam(header);
  EF_Module::EnSimParam& ensim = header.ensim;
  EF_Module::HeaderReader reader(file);
  EF_Module::HeaderLine line;
  std::string all_units;
  while (reader.Next(line)) {
    try {
      const int result = EF_Module::ParseR2CParam(
          header, line.keyword, static_cast<int>(line.keyword.size()), line.value);
      if (result == 0 && line.keyword == ":attributeunits") {
        NoteUnits(ensim, line.value, all_units);
      }
    } catch (const EF_Module::InputError& error) {
      throw ErrorAtLine(path, line.number, error.what());
    }
  }
  if (ensim.attCount <= 0) {
    ensim.attCount = 1;
    EF_Module::InitAttribute(ensim.attList[0]);
    const std::string_view name = ensim.name.trimmed();
    ensim.attList[0].name = name == "Unknown" ? std::string_view("values") : name;
  }
  if (!all_units.empty()) {
    for (std::size_t i = 0; i < EF_Module::AttributesInUse(ensim); ++i) {
      EF_Module::Attribute& attribute = ensim.attList[i];
      const std::string_view units = attribute.units.trimmed();
      if (units.empty() || units == "Unknown") attribute.units = all_units;
    }
  }
  return std::int64_t{reader.LinesRead()} + 1;
}

}  // namespace

R2cInput ReadR2cInput(const std::string& path, const Options& options) {
  R2cInput input;
  input.path = path;
  std::ifstream file = OpenInput(path);
  const std::int64_t first_data_line = ReadHeader(file, path, input.header);
  if (input.header.xCount <= 0 || input.header.yCount <= 0) {
    throw PlotError(path + ": a grid of " + std::to_string(input.header.xCount) + " x " +
                    std::to_string(input.header.yCount) + " cells has nothing to draw");
  }
  R2cData data(file, path, first_data_line);
  FramesShown shown = ShowFrames(data, options, path, input.header);
  input.shows = std::move(shown.shows);
  input.span = std::move(shown.span);
  input.incomplete = std::move(shown.incomplete);
  input.summary = shown.summary;
  return input;
}

}  // namespace ensim_plot
