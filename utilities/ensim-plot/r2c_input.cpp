#include "r2c_input.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "grid_geometry/geometry_error.h"
#include "grid_geometry/grid_lines.h"
#include "input_file.h"
#include "plot_error.h"
#include "r2c_frames.h"

namespace ensim_plot {
namespace {

// The keyword lines of a header that ParseR2CParam took, and its notes.
struct HeaderLines {
  std::vector<EF_Module::HeaderLine> taken;
  EF_Module::HeaderNotes notes;
};

// Reads the header from `file` into `header` and its lines into `header_lines`; returns
// the number of the line after it. Refuses a grid line's value that is not one number.
// An ":AttributeUnits" line gives the units of the attribute named last before it, or of
// every attribute when it comes before the first.
std::int64_t ReadHeader(std::istream& file, const std::string& path, EF_Module::R2CParam& header,
                        HeaderLines& header_lines) {
  EF_Module::R2CFile read;
  try {
    EF_Module::ReadR2CHeader(file, read);
  } catch (const EF_Module::InputError& error) {
    RefuseLibraryMessages(path, read.notes);  // printed for a line before it
    throw ErrorAtLine(path, error.line(), error.what());
  }
  RefuseLibraryMessages(path, read.notes);
  try {
    grid_geometry::CheckGridNumbers(path, read.taken);
  } catch (const grid_geometry::GeometryError& error) {
    throw PlotError(error.what());
  }
  header_lines.taken = read.taken;
  header_lines.notes = read.notes;
  header = std::move(read.header);
  EF_Module::EnSimParam& ensim = header.ensim;
  std::string all_units;
  for (const EF_Module::AttributeUnitsLine& line : read.attributeUnits) {
    if (line.after > 0 && static_cast<std::size_t>(line.after) <= ensim.attList.size()) {
      ensim.attList[static_cast<std::size_t>(line.after - 1)].units = line.units;
    } else {
      all_units = line.units;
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
  return std::int64_t{read.headerLines} + 1;
}

}  // namespace

R2cInput ReadR2cInput(const std::string& path, const Options& options) {
  R2cInput input;
  input.path = path;
  std::ifstream file = OpenInput(path);
  HeaderLines header_lines;
  const std::int64_t first_data_line = ReadHeader(file, path, input.header, header_lines);
  if (input.header.xCount <= 0 || input.header.yCount <= 0) {
    throw PlotError(path + ": a grid of " + std::to_string(input.header.xCount) + " x " +
                    std::to_string(input.header.yCount) + " cells has nothing to draw");
  }
  FramesShown shown;
  try {
    EF_Module::R2CFrameReader data(file, first_data_line);
    shown = ShowFrames(data, options, path, input.header);
  } catch (const EF_Module::InputError& error) {
    if (error.line() > 0) throw ErrorAtLine(path, error.line(), error.what());
    throw PlotError(path + ": " + error.what());
  }
  // A grid drawn where it lies: the origin's lines are the grid-geometry unit's rule,
  // checked once the faults of the data part have had their say.
  try {
    grid_geometry::CheckGridOrigin(path, header_lines.taken, header_lines.notes);
  } catch (const grid_geometry::GeometryError& error) {
    throw PlotError(error.what());
  }
  input.shows = std::move(shown.shows);
  input.span = std::move(shown.span);
  input.incomplete = std::move(shown.incomplete);
  input.summary = shown.summary;
  input.first_year = shown.first_year;
  input.last_year = shown.last_year;
  return input;
}

}  // namespace ensim_plot
