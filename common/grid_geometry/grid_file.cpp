/*
 * Turns an r2c header into a checked Grid. ReadR2cHeader supplies both the parsed values and the
 * lines they came from: the values fill the grid, while the lines show whether a keyword was given
 * at all and supply the number and text for error messages. Checks run from the four required
 * keywords through the projection to the origin and the geometry as a whole, and the first failure
 * throws. The UTM projection is set up last, on a grid that has passed them.
 */
#include "grid_geometry/grid_file.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "EF_Module.h"
#include "grid_geometry/decimal_value.h"
#include "grid_geometry/geometry_error.h"
#include "grid_geometry/header_walk.h"
#include "text_format/utf8.h"

namespace grid_geometry {
namespace {

// The keywords that must be present, as the file writes them for messages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRequired = {{
    {":xcount", ":xCount"},
    {":ycount", ":yCount"},
    {":xdelta", ":xDelta"},
    {":ydelta", ":yDelta"},
}};

// The first word of a header line's value, for messages (its start if long).
std::string ValueWord(const EF_Module::HeaderLine& line) {
  std::string word;
  std::string rest;
  EF_ParseUtilities::SplitLine(line.value, word, rest);
  return text_format::Excerpt(word);
}

}  // namespace

Grid ReadGridFile(const std::string& path, std::string_view program, std::ostream& notes) {
  HeaderFile file(path, program);
  const std::string name(program);
  const R2cFileHeader read = ReadR2cHeader(file, notes);
  const EF_Module::R2CParam& header = read.param;
  const std::map<std::string, EF_Module::HeaderLine>& taken = read.taken;
  // All four keywords are looked for before any value is judged, so the at() in the next loop
  // finds its line.
  for (const auto& [keyword, written] : kRequired) {
    if (taken.count(std::string(keyword)) == 0) {
      throw GeometryError(path + ": no " + std::string(written) +
                          " line: the grid needs :xCount, :yCount, :xDelta and :yDelta");
    }
  }
  for (const auto& [keyword, written] : kRequired) {
    const EF_Module::HeaderLine& line = taken.at(std::string(keyword));
    // NaN fails these comparisons and is refused here; an infinite delta passes and is stopped by
    // GeometryFault.
    const bool positive = keyword == ":xcount"   ? header.xCount > 0
                          : keyword == ":ycount" ? header.yCount > 0
                          : keyword == ":xdelta" ? header.xDelta > 0.0f
                                                 : header.yDelta > 0.0f;
    if (!positive) {
      throw GeometryError(path + " line " + std::to_string(line.number) + ": " +
                          std::string(written) + " \"" + ValueWord(line) + "\" is not positive");
    }
  }

  Grid grid;
  grid.x_count = header.xCount;
  grid.y_count = header.yCount;
  // The header holds floats; DecimalOf gives back the decimal, so a delta of 0.1 stays 0.1 rather
  // than 0.10000000149.
  grid.x_delta = DecimalOf(header.xDelta);
  grid.y_delta = DecimalOf(header.yDelta);
  grid.x_origin = DecimalOf(header.xOrigin);
  grid.y_origin = DecimalOf(header.yOrigin);

  const std::string projection(header.coordSys.projection.trimmed());
  if (EF_Module::IsLatLong(header.coordSys.projection)) {
    grid.projection = Projection::kLatLong;
    // Any other name is kept as it is; only the UTM branch limits the ellipsoids.
    grid.ellipsoid = header.coordSys.ellipsoid.trimmed() == "Unknown"
                         ? std::string("WGS84")
                         : std::string(header.coordSys.ellipsoid.trimmed());
  } else if (Lower(projection) == "utm") {
    grid.projection = Projection::kUtm;
    // Tested before the range, whose message looks up the :zone line.
    if (taken.count(":zone") == 0) throw GeometryError(path + ": a UTM grid without a :Zone line");
    grid.zone = header.coordSys.zone;
    if (grid.zone < 1 || grid.zone > 60) {
      const EF_Module::HeaderLine& line = taken.at(":zone");
      throw GeometryError(path + " line " + std::to_string(line.number) + ": :Zone \"" +
                          ValueWord(line) + "\" is not a UTM zone from 1 to 60");
    }
    const std::string ellipsoid(header.coordSys.ellipsoid.trimmed());
    // Here grid.ellipsoid keeps its default, WGS84.
    if (taken.count(":ellipsoid") == 0) {
      notes << name << ": " << path << ": no :Ellipsoid line: UTM zone " << grid.zone
            << " taken on WGS84\n";
    } else if (const std::string lower = Lower(ellipsoid);
               lower != "wgs84" && lower != "grs80" && lower != "nad83") {
      throw GeometryError(path + ": :Ellipsoid \"" + ellipsoid + "\" is not one " + name +
                          " takes for UTM (WGS84, GRS80 or NAD83)");
    } else {
      grid.ellipsoid = ellipsoid;
    }
  } else {
    throw GeometryError(
        path + ": projection \"" + projection + "\" is not one " + name +
        " knows (LATLONG or UTM)" +
        (taken.count(":projection") == 0 ? " (the file has no :Projection line)" : ""));
  }
  // A missing origin is read as 0, which GeometryFault would accept, so the lines themselves are
  // tested first.
  RequireOrigin(path, read);
  const std::string fault = GeometryFault(grid);
  if (!fault.empty()) throw GeometryError(path + ": " + fault);
  return WithProjection(std::move(grid));
}

}  // namespace grid_geometry
