// A UTM zone of the northern hemisphere on WGS84 (EPSG:326<zone>), through PROJ: the
// easting and northing of a longitude and latitude and back. Needs no network and no grid
// files.
#ifndef TARNVALE_GRID_GEOMETRY_UTM_ZONE_H_
#define TARNVALE_GRID_GEOMETRY_UTM_ZONE_H_

#include <cstdint>
#include <optional>

struct pj_ctx;
struct PJconsts;

namespace grid_geometry {

struct Projected {
  double easting = 0.0;   // metres
  double northing = 0.0;  // metres
};

struct Geographic {
  double longitude = 0.0;  // degrees
  double latitude = 0.0;   // degrees
};

class UtmZone {
 public:
  // Sets up the projection from longitude and latitude on WGS84 (EPSG:4326) into `zone`
  // (1 to 60). Throws GeometryError, with PROJ's reason, when PROJ cannot (its database
  // missing, say).
  explicit UtmZone(std::int32_t zone);
  ~UtmZone();
  UtmZone(const UtmZone&) = delete;
  UtmZone& operator=(const UtmZone&) = delete;

  // The place of `longitude`, `latitude` (degrees) in the zone; nothing when PROJ cannot
  // project it.
  std::optional<Projected> Project(double longitude, double latitude) const;

  // The longitude and latitude of `easting`, `northing` (metres) in the zone; nothing when
  // PROJ cannot take it back.
  std::optional<Geographic> Unproject(double easting, double northing) const;

 private:
  void Release();

  pj_ctx* context_ = nullptr;
  PJconsts* crs_ = nullptr;
  PJconsts* transform_ = nullptr;
};

}  // namespace grid_geometry

#endif  // TARNVALE_GRID_GEOMETRY_UTM_ZONE_H_
