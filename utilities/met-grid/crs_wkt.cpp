#include "crs_wkt.h"

#include "proj_api.h"

namespace met_grid {

std::string CrsWkt(const char* name) {
  PJ_CONTEXT* context = Proj().context_create();
  if (context == nullptr) return "";
  Proj().log_level(context, PJ_LOG_NONE);
  Proj().context_set_enable_network(context, 0);
  std::string wkt;
  if (PJ* crs = Proj().create(context, name); crs != nullptr) {
    const char* text = Proj().as_wkt(context, crs, PJ_WKT2_2019, nullptr);
    if (text != nullptr) wkt = text;
    Proj().destroy(crs);
  }
  Proj().context_destroy(context);
  return wkt;
}

}  // namespace met_grid
