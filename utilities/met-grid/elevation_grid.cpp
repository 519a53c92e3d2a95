#include "elevation_grid.h"

#include <cmath>
#include <cstdint>

#include "EF_Module.h"
#include "geometry.h"
#include "grid_error.h"
#include "grid_geometry/header_walk.h"

namespace met_grid {
namespace {

using grid_geometry::HeaderFile;
using grid_geometry::Lower;
using grid_geometry::ReadR2cHeader;

// How far the elevation grid's origin and cell size may lie from the grid's, in cells:
// the difference between a value written with fewer digits and the same value.
constexpr double kSameGridCells = 1e-3;

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The index of the attribute named `name` (any case), the first when `name` is empty.
std::size_t AttributeIndex(const std::string& path, const EF_Module::EnSimParam& ensim,
                           const std::string& name) {
  const std::size_t count = EF_Module::AttributesInUse(ensim);
  if (name.empty()) return 0;
  std::string names;
  for (std::size_t a = 0; a < count; ++a) {
    const std::string_view candidate = ensim.attList[a].name.trimmed();
    if (Lower(candidate) == Lower(name)) return a;
    names += (a == 0 ? "" : ", ") + std::string(candidate);
  }
  throw GridError(path + ": no attribute named \"" + name + "\"" +
                  (count == 0 ? std::string(" (the file names none)") : " (it has " + names + ")"));
}

// The bytes from the stream's place to the end of the file; the stream stays where it was.
std::int64_t BytesLeft(std::istream& file) {
  // A header that ended with the file leaves nothing after it (and the stream at its end
  // cannot tell its place).
  if (file.eof()) return 0;
  const std::istream::pos_type here = file.tellg();
  if (here == std::istream::pos_type(-1)) return -1;
  file.seekg(0, std::ios::end);
  const std::istream::pos_type end = file.tellg();
  file.seekg(here);
  return static_cast<std::int64_t>(end - here);
}

// Refuses grids with a value that is not a number, or that the file ends before.
void RefuseUnreadValues(const std::string& path, const EF_Module::GridValueFaults& faults) {
  if (faults.unread > 0) {
    std::string more;
    if (faults.unread == 2) more = ", nor is 1 more value";
    if (faults.unread > 2) more = ", nor are " + std::to_string(faults.unread - 1) + " more values";
    throw GridError(path + " line " + std::to_string(faults.firstLine) + ": the value \"" +
                    faults.firstValue + "\" is not a number" + more);
  }
  if (faults.endedEarly) {
    throw GridError(path + " line " + std::to_string(faults.endLine) +
                    ": the file ends before the last of the grid's values");
  }
}

}  // namespace

std::vector<double> ReadElevationGrid(const std::string& path, const std::string& attribute,
                                      const Grid& grid, std::ostream& notes) {
  HeaderFile file(path, "met-grid");
  const grid_geometry::R2cFileHeader read = ReadR2cHeader(file, notes);
  grid_geometry::RequireOrigin(path, read);
  EF_Module::R2CParam header = read.param;
  if (header.xCount != grid.x_count || header.yCount != grid.y_count) {
    throw GridError(path + ": an elevation grid of " + std::to_string(header.xCount) + " x " +
                    std::to_string(header.yCount) + " cells for a grid of " +
                    std::to_string(grid.x_count) + " x " + std::to_string(grid.y_count));
  }
  const double x_origin = DecimalOf(header.xOrigin);
  const double y_origin = DecimalOf(header.yOrigin);
  const double x_delta = DecimalOf(header.xDelta);
  const double y_delta = DecimalOf(header.yDelta);
  const double x_tolerance = kSameGridCells * grid.x_delta;
  const double y_tolerance = kSameGridCells * grid.y_delta;
  if (!(std::fabs(x_origin - grid.x_origin) <= x_tolerance) ||
      !(std::fabs(y_origin - grid.y_origin) <= y_tolerance) ||
      !(std::fabs(x_delta - grid.x_delta) * grid.x_count <= x_tolerance) ||
      !(std::fabs(y_delta - grid.y_delta) * grid.y_count <= y_tolerance)) {
    throw GridError(path + ": an elevation grid at origin " + Number(x_origin) + " " +
                    Number(y_origin) + " with cells of " + Number(x_delta) + " x " +
                    Number(y_delta) + " for a grid at origin " + Number(grid.x_origin) + " " +
                    Number(grid.y_origin) + " with cells of " + Number(grid.x_delta) + " x " +
                    Number(grid.y_delta));
  }

  EF_Module::EnSimParam& ensim = header.ensim;
  if (ensim.attCount <= 0 && attribute.empty()) {
    // A grid that names no attribute holds one.
    ensim.attCount = 1;
    EF_Module::InitAttribute(ensim.attList[0]);
  }
  const std::size_t index = AttributeIndex(path, ensim, attribute);
  // The grids up to the one asked for are read: every value takes at least a digit and,
  // but the last, a separator.
  const std::int64_t left = BytesLeft(file.stream());
  if (left >= 0 && !EF_Module::GridsFitCharacters(grid.x_count, grid.y_count,
                                                  static_cast<std::int64_t>(index + 1),
                                                  static_cast<std::uintmax_t>(left))) {
    throw GridError(path + ": " + std::to_string(left) +
                    " characters after the header cannot hold its " + std::to_string(grid.x_count) +
                    " x " + std::to_string(grid.y_count) + " values");
  }
  // Only the attributes up to the one asked for are read.
  ensim.attCount = static_cast<std::int32_t>(index + 1);
  EF_Module::GridValueFaults faults;
  try {
    faults = EF_Module::LoadAttributeDataNoting(header, grid.x_count, grid.y_count, file.stream(),
                                                file.first_data_line());
  } catch (const EF_Module::InputError& error) {
    throw GridError(path + ": " + error.what());
  }
  RefuseUnreadValues(path, faults);
  const std::vector<float>& loaded = ensim.attList[index].val;
  std::vector<double> elevations(loaded.size());
  for (std::size_t cell = 0; cell < loaded.size(); ++cell)
    elevations[cell] = DecimalOf(loaded[cell]);
  return elevations;
}

}  // namespace met_grid
