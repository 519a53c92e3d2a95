/*
 * Keeps one PROJ transformation for a zone, built in the constructor and run forward by Project
 * and backward by Unproject. The three PROJ objects belong to the UtmZone and are freed together
 * in Release. PROJ keeps state in the context, so two threads must not use the same object at
 * once, even through its const methods.
 */
#include "grid_geometry/utm_zone.h"

#include <proj.h>

#include <cmath>
#include <string>

#include "grid_geometry/geometry_error.h"

namespace grid_geometry {
namespace {

std::string Reason(PJ_CONTEXT* context) {
  const int error = proj_context_errno(context);
  const char* text = error != 0 ? proj_context_errno_string(context, error) : nullptr;
  return text != nullptr ? text : "no reason given";
}

}  // namespace

UtmZone::UtmZone(std::int32_t zone) {
  // Zone 17 gives "EPSG:32617".
  const std::string name = "EPSG:" + std::to_string(32600 + zone);
  context_ = proj_context_create();
  if (context_ == nullptr) throw GeometryError("PROJ cannot start");
  proj_log_level(context_, PJ_LOG_NONE);
  proj_context_set_enable_network(context_, 0);
  // A failure at any of the three steps leaves transform_ null, so the one test below covers them
  // all.
  crs_ = proj_create(context_, name.c_str());
  PJ* raw = crs_ == nullptr ? nullptr
                            : proj_create_crs_to_crs(context_, "EPSG:4326", name.c_str(), nullptr);
  // Longitude first, as the tb0 gives positions, whatever order EPSG:4326 names.
  transform_ = raw == nullptr ? nullptr : proj_normalize_for_visualization(context_, raw);
  if (raw != nullptr) proj_destroy(raw);
  if (transform_ == nullptr) {
    // The reason is read before Release, which destroys the context it comes from.
    const std::string reason = Reason(context_);
    // A constructor that throws gets no destructor call, so what was made so far is freed here.
    Release();
    throw GeometryError("PROJ cannot project into UTM zone " + std::to_string(zone) + " (" + name +
                        "): " + reason);
  }
}

UtmZone::~UtmZone() {
  Release();
}

void UtmZone::Release() {
  // The context goes last because the other two objects were created in it.
  if (transform_ != nullptr) proj_destroy(transform_);
  if (crs_ != nullptr) proj_destroy(crs_);
  if (context_ != nullptr) proj_context_destroy(context_);
  transform_ = nullptr;
  crs_ = nullptr;
  context_ = nullptr;
}

std::optional<Projected> UtmZone::Project(double longitude, double latitude) const {
  const PJ_COORD place = proj_trans(transform_, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
  if (!std::isfinite(place.xy.x) || !std::isfinite(place.xy.y) || place.xy.x == HUGE_VAL) {
    return std::nullopt;
  }
  return Projected{place.xy.x, place.xy.y};
}

std::optional<Geographic> UtmZone::Unproject(double easting, double northing) const {
  const PJ_COORD place = proj_trans(transform_, PJ_INV, proj_coord(easting, northing, 0, 0));
  if (!std::isfinite(place.lp.lam) || !std::isfinite(place.lp.phi)) return std::nullopt;
  return Geographic{place.lp.lam, place.lp.phi};
}

}  // namespace grid_geometry
