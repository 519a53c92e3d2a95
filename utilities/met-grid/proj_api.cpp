/*
 * Gathers the PROJ functions into one table of pointers, filled from the shared library on first
 * use and then shared by its callers.
 */
#include "proj_api.h"

#include "shared_library.h"

namespace met_grid {
namespace {

ProjApi Load() {
  // MET_GRID_PROJ_LIBRARY: the library the build found, by the name it is loaded under.
  const SharedLibrary library(MET_GRID_PROJ_LIBRARY, "PROJ");
  // The members have no initialisers, so a function added to ProjApi needs its own Load line here.
  ProjApi api;
  library.Load(api.context_create, "proj_context_create");
  library.Load(api.context_destroy, "proj_context_destroy");
  library.Load(api.context_errno, "proj_context_errno");
  library.Load(api.context_errno_string, "proj_context_errno_string");
  library.Load(api.context_set_enable_network, "proj_context_set_enable_network");
  library.Load(api.log_level, "proj_log_level");
  library.Load(api.create, "proj_create");
  library.Load(api.create_crs_to_crs, "proj_create_crs_to_crs");
  library.Load(api.normalize_for_visualization, "proj_normalize_for_visualization");
  library.Load(api.destroy, "proj_destroy");
  library.Load(api.coord, "proj_coord");
  library.Load(api.trans, "proj_trans");
  library.Load(api.as_wkt, "proj_as_wkt");
  return api;
}

}  // namespace

const ProjApi& Proj() {
  // Initialised once, even with several threads; if Load throws, the next call tries again.
  static const ProjApi api = Load();
  return api;
}

}  // namespace met_grid
