#include "r2c_input.h"

#include <cstdint>

#include "header_lines.h"
#include "plot_error.h"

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

// Reads a ":Frame" line if the data part opens with one; the file stays at the first
// line of values otherwise.
std::optional<EF_Module::FrameRecord> ReadFrameLine(std::ifstream& file) {
  const std::ifstream::pos_type start = file.tellg();
  std::string line;
  while (std::getline(file, line)) {
    std::string keyword;
    std::string rest;
    if (EF_ParseUtilities::SplitLine(line, keyword, rest) == 0) continue;
    EF_ParseUtilities::ToLowerCase(keyword);
    if (keyword == ":frame") {
      EF_Module::FrameRecord frame;
      EF_Module::InitFrameRecord(frame);
      if (EF_Module::ParseFrameLine(frame, keyword, static_cast<int>(keyword.size()), rest) == 1) {
        return frame;
      }
      return std::nullopt;
    }
    break;
  }
  file.clear();
  file.seekg(start);
  return std::nullopt;
}

}  // namespace

R2cInput ReadR2cInput(const std::string& path) {
  R2cInput input;
  input.path = path;
  EF_Module::InitR2CParam(input.header);
  EF_Module::EnSimParam& ensim = input.header.ensim;

  HeaderLines lines(path);
  std::string all_units;
  while (lines.Next()) {
    try {
      const int result =
          EF_Module::ParseR2CParam(input.header, lines.keyword(), lines.keyLen(), lines.rest());
      if (result == 0 && lines.keyword() == ":attributeunits") {
        NoteUnits(ensim, lines.rest(), all_units);
      }
    } catch (const EF_Module::InputError& error) {
      lines.Fail(error.what());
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
  if (input.header.xCount <= 0 || input.header.yCount <= 0) {
    throw PlotError(path + ": a grid of " + std::to_string(input.header.xCount) + " x " +
                    std::to_string(input.header.yCount) + " cells has nothing to draw");
  }

  try {
    input.frame = ReadFrameLine(lines.file());
    EF_Module::LoadAttributeData(input.header, input.header.xCount, input.header.yCount,
                                 lines.file());
  } catch (const EF_Module::InputError& error) {
    throw PlotError(path + ": " + error.what());
  }
  return input;
}

}  // namespace ensim_plot
