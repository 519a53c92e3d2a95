/*
 * Turns the header of an r2c file into the Grid that the rest of met-grid works on. ReadGridFile
 * walks the header line by line, letting the library's parser fill one R2CParam while it keeps the
 * lines the parser accepted. It then checks the file type, the required keywords and their signs,
 * converts the numbers, and settles the projection with its zone or ellipsoid. The kept lines
 * serve both as the record of which keywords were present and as the source of line numbers and
 * quoted text. The first check that fails ends the reading with a GridError.
 */
#include "grid_file.h"

#include <array>
#include <map>
#include <string_view>

#include "EF_Module.h"
#include "decimal_value.h"
#include "grid_error.h"
#include "header_walk.h"

namespace met_grid {
namespace {

// The keywords that must be present, as the file writes them for messages.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRequired = {{
    {":xcount", ":xCount"},
    {":ycount", ":yCount"},
    {":xdelta", ":xDelta"},
    {":ydelta", ":yDelta"},
}};

// The first word of a header line's value, for messages.
std::string ValueWord(const EF_Module::HeaderLine& line) {
  std::string word;
  std::string rest;
  EF_ParseUtilities::SplitLine(line.value, word, rest);
  return word;
}

std::string Lower(std::string_view text) {
  // ToLowerCase changes its argument in place, so it gets a copy.
  std::string lower(text);
  EF_ParseUtilities::ToLowerCase(lower);
  return lower;
}

}  // namespace

Grid ReadGridFile(const std::string& path, std::ostream& notes) {
  HeaderFile file(path);
  EF_Module::R2CParam header;
  EF_Module::InitR2CParam(header);
  // The last line of each keyword the parser took, for the messages that quote it.
  std::map<std::string, EF_Module::HeaderLine> taken;
  file.Walk(
      [&](EF_Module::HeaderLine& line) {
        // The parser gets a copy, so the line kept in `taken` still has the value as it was read.
        std::string value = line.value;
        if (EF_Module::ParseR2CParam(header, line.keyword, static_cast<int>(line.keyword.size()),
                                     value) == 1) {
          // A repeated keyword overwrites the earlier line. Keys are looked up below in lower
          // case.
          taken[line.keyword] = line;
        }
      },
      notes);

  const std::string_view file_type = header.ensim.fileType.trimmed();
  if (file_type != "Unknown" && file_type != "r2c") {
    throw GridError(path + ": not an r2c file (:FileType \"" + std::string(file_type) + "\")");
  }
  // Presence is checked for all four before any value, so `taken.at` below cannot throw.
  for (const auto& [keyword, written] : kRequired) {
    if (taken.count(std::string(keyword)) == 0) {
      throw GridError(path + ": no " + std::string(written) +
                      " line: the grid needs :xCount, :yCount, :xDelta and :yDelta");
    }
  }
  for (const auto& [keyword, written] : kRequired) {
    const EF_Module::HeaderLine& line = taken.at(std::string(keyword));
    // The last branch stands for :yDelta, so a keyword added to kRequired needs a branch of its
    // own here. A NaN cell size fails the comparison and is refused.
    const bool positive = keyword == ":xcount"   ? header.xCount > 0
                          : keyword == ":ycount" ? header.yCount > 0
                          : keyword == ":xdelta" ? header.xDelta > 0.0f
                                                 : header.yDelta > 0.0f;
    if (!positive) {
      throw GridError(path + " line " + std::to_string(line.number) + ": " + std::string(written) +
                      " \"" + ValueWord(line) + "\" is not positive");
    }
  }

  Grid grid;
  grid.x_count = header.xCount;
  grid.y_count = header.yCount;
  // ReadElevationGrid converts its header with DecimalOf too, so the two grids are compared on
  // equal terms.
  grid.x_delta = DecimalOf(header.xDelta);
  grid.y_delta = DecimalOf(header.yDelta);
  grid.x_origin = DecimalOf(header.xOrigin);
  grid.y_origin = DecimalOf(header.yOrigin);

  const std::string projection(header.coordSys.projection.trimmed());
  if (EF_Module::IsLatLong(header.coordSys.projection)) {
    grid.projection = Projection::kLatLong;
    grid.ellipsoid = header.coordSys.ellipsoid.trimmed() == "Unknown"
                         ? std::string("WGS84")
                         : std::string(header.coordSys.ellipsoid.trimmed());
  } else if (Lower(projection) == "utm") {
    grid.projection = Projection::kUtm;
    // This must come before the range check, whose message looks up the :Zone line.
    if (taken.count(":zone") == 0) throw GridError(path + ": a UTM grid without a :Zone line");
    grid.zone = header.coordSys.zone;
    if (grid.zone < 1 || grid.zone > 60) {
      const EF_Module::HeaderLine& line = taken.at(":zone");
      throw GridError(path + " line " + std::to_string(line.number) + ": :Zone \"" +
                      ValueWord(line) + "\" is not a UTM zone from 1 to 60");
    }
    const std::string ellipsoid(header.coordSys.ellipsoid.trimmed());
    // Without the line, `grid.ellipsoid` keeps the value Grid starts with, and the run goes on
    // with a note.
    if (taken.count(":ellipsoid") == 0) {
      notes << "met-grid: " << path << ": no :Ellipsoid line: UTM zone " << grid.zone
            << " taken on WGS84\n";
    } else if (const std::string lower = Lower(ellipsoid);
               lower != "wgs84" && lower != "grs80" && lower != "nad83") {
      throw GridError(path + ": :Ellipsoid \"" + ellipsoid +
                      "\" is not one met-grid takes for UTM (WGS84, GRS80 or NAD83)");
    } else {
      // Case is ignored only for the comparison: "wgs84" is accepted and stored as written.
      grid.ellipsoid = ellipsoid;
    }
  } else {
    throw GridError(path + ": projection \"" + projection +
                    "\" is not one met-grid knows (LATLONG or UTM)" +
                    (taken.count(":projection") == 0 ? " (the file has no :Projection line)" : ""));
  }
  // Runs last because it judges the completed grid; an empty string means no fault.
  const std::string fault = GeometryFault(grid);
  if (!fault.empty()) throw GridError(path + ": " + fault);
  return grid;
}

}  // namespace met_grid
