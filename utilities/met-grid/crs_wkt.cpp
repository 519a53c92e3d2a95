/*
 * Asks PROJ for a coordinate system by name and returns its WKT2, or an empty string on failure.
 */
#include "crs_wkt.h"

#include <proj.h>

namespace met_grid {

std::string CrsWkt(const char* name) {
  PJ_CONTEXT* context = proj_context_create();
  if (context == nullptr) return "";
  proj_log_level(context, PJ_LOG_NONE);
  proj_context_set_enable_network(context, 0);
  std::string wkt;
  if (PJ* crs = proj_create(context, name); crs != nullptr) {
    const char* text = proj_as_wkt(context, crs, PJ_WKT2_2019, nullptr);
    // PROJ owns the text through crs, so it is copied before proj_destroy.
    if (text != nullptr) wkt = text;
    proj_destroy(crs);
  }
  proj_context_destroy(context);
  return wkt;
}

}  // namespace met_grid
