/*
 * Asks PROJ for the coordinate reference system of a grid and copies its WKT, names and ellipsoid
 * into plain strings and numbers. CrsOf makes a context of its own for each call, CrsObject picks
 * the system by datum and projection, and the parts are then read from that one object. A step
 * that fails leaves its fields at their defaults instead of throwing, so callers must expect empty
 * texts.
 */
#include "crs_wkt.h"

#include <proj.h>

#include <memory>

#include "grid_geometry/header_walk.h"

namespace met_grid {
namespace {

using grid_geometry::Lower;

enum class Datum { kWgs84, kNad83, kGrs80 };

// Compares in lower case, so "NAD83" and "nad83" are the same.
Datum DatumOf(const Grid& grid) {
  const std::string ellipsoid = Lower(grid.ellipsoid);
  if (ellipsoid == "nad83") return Datum::kNad83;
  if (ellipsoid == "grs80") return Datum::kGrs80;
  return Datum::kWgs84;
}

// PROJ's objects, each destroyed with its context.
struct Context {
  PJ_CONTEXT* context = proj_context_create();
  Context() {
    if (context == nullptr) return;
    // Failures show as null results, which the callers test, so PROJ need not print them.
    proj_log_level(context, PJ_LOG_NONE);
    proj_context_set_enable_network(context, 0);
  }
  ~Context() {
    if (context != nullptr) proj_context_destroy(context);
  }
  // A copy would destroy the same context twice.
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};
struct Destroy {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using Object = std::unique_ptr<PJ, Destroy>;

// The projected system of the EPSG database named `name` ("NAD83 / UTM zone 18N").
Object FromEpsgName(PJ_CONTEXT* context, const std::string& name) {
  const PJ_TYPE type = PJ_TYPE_PROJECTED_CRS;
  // Asks for an exact match (the 0) and at most one result (the 1 after it), among projected
  // systems only.
  PJ_OBJ_LIST* found =
      proj_create_from_name(context, "EPSG", name.c_str(), &type, 1, 0, 1, nullptr);
  if (found == nullptr) return nullptr;
  Object crs(proj_list_get_count(found) > 0 ? proj_list_get(context, found, 0) : nullptr);
  // The object taken from the list is separate and has its own owner, so the list can go now.
  proj_list_destroy(found);
  return crs;
}

// The system of `grid` as PROJ knows it: by its EPSG code or name, or, for the GRS80
// ellipsoid without a datum (and a NAD83 zone the EPSG database lacks), from PROJ's own
// description of the projection.
Object CrsObject(PJ_CONTEXT* context, const Grid& grid) {
  const bool utm = grid.projection == Projection::kUtm;
  const std::string zone = std::to_string(grid.zone);
  switch (DatumOf(grid)) {
    case Datum::kWgs84:
      // Zone 18 gives EPSG:32618. The temporary string behind c_str() lives until the whole
      // expression ends, after proj_create has read it.
      return Object(proj_create(
          context, utm ? ("EPSG:" + std::to_string(32600 + grid.zone)).c_str() : "EPSG:4326"));
    case Datum::kNad83:
      if (!utm) return Object(proj_create(context, "EPSG:4269"));
      if (Object crs = FromEpsgName(context, "NAD83 / UTM zone " + zone + "N")) return crs;
      return Object(
          proj_create(context, ("+proj=utm +zone=" + zone + " +datum=NAD83 +type=crs").c_str()));
    case Datum::kGrs80:
      // "+type=crs" makes PROJ read the text as a coordinate system, not as a coordinate
      // operation.
      return Object(
          proj_create(context, utm ? ("+proj=utm +zone=" + zone + " +ellps=GRS80 +type=crs").c_str()
                                   : "+proj=longlat +ellps=GRS80 +type=crs"));
  }
  return nullptr;
}

// Gives an empty text for a null object or name, since a std::string must not be built from a null
// pointer.
std::string NameOf(const PJ* object) {
  const char* name = object != nullptr ? proj_get_name(object) : nullptr;
  return name != nullptr ? name : "";
}

}  // namespace

GridCrs CrsOf(const Grid& grid) {
  GridCrs crs;
  // Declared before the objects so that it is destroyed after them; they need their context until
  // then.
  const Context proj;
  if (proj.context == nullptr) return crs;
  PJ_CONTEXT* context = proj.context;
  const Object system = CrsObject(context, grid);
  if (system == nullptr) return crs;
  // The text belongs to `system`, so it is copied while that object lives.
  if (const char* wkt = proj_as_wkt(context, system.get(), PJ_WKT2_2019, nullptr)) crs.wkt = wkt;
  crs.name = NameOf(system.get());
  const Object geographic(proj_crs_get_geodetic_crs(context, system.get()));
  crs.geographic_name = NameOf(geographic.get());
  // The forced form also gives a datum where the system has a datum ensemble, for which the plain
  // call returns null.
  const Object datum(proj_crs_get_datum_forced(context, system.get()));
  crs.datum_name = NameOf(datum.get());
  if (const Object ellipsoid(proj_get_ellipsoid(context, system.get())); ellipsoid != nullptr) {
    crs.ellipsoid_name = NameOf(ellipsoid.get());
    double semi_minor = 0.0;
    int computed = 0;
    // The semi-minor axis and the `computed` flag are required by the call but not kept.
    proj_ellipsoid_get_parameters(context, ellipsoid.get(), &crs.semi_major_axis, &semi_minor,
                                  &computed, &crs.inverse_flattening);
  }
  return crs;
}

}  // namespace met_grid
