#include "proj_api.h"

#include "shared_library.h"

namespace met_grid {
namespace {

ProjApi Load() {
  // MET_GRID_PROJ_LIBRARY: the library the build found, by the name it is loaded under.
  const SharedLibrary library(MET_GRID_PROJ_LIBRARY, "PROJ");
  ProjApi api;
  api.context_create = library.Function<decltype(api.context_create)>("proj_context_create");
  api.context_destroy = library.Function<decltype(api.context_destroy)>("proj_context_destroy");
  api.context_errno = library.Function<decltype(api.context_errno)>("proj_context_errno");
  api.context_errno_string =
      library.Function<decltype(api.context_errno_string)>("proj_context_errno_string");
  api.context_set_enable_network =
      library.Function<decltype(api.context_set_enable_network)>("proj_context_set_enable_network");
  api.log_level = library.Function<decltype(api.log_level)>("proj_log_level");
  api.create = library.Function<decltype(api.create)>("proj_create");
  api.create_crs_to_crs =
      library.Function<decltype(api.create_crs_to_crs)>("proj_create_crs_to_crs");
  api.normalize_for_visualization = library.Function<decltype(api.normalize_for_visualization)>(
      "proj_normalize_for_visualization");
  api.destroy = library.Function<decltype(api.destroy)>("proj_destroy");
  api.coord = library.Function<decltype(api.coord)>("proj_coord");
  api.trans = library.Function<decltype(api.trans)>("proj_trans");
  api.as_wkt = library.Function<decltype(api.as_wkt)>("proj_as_wkt");
  return api;
}

}  // namespace

const ProjApi& Proj() {
  static const ProjApi api = Load();
  return api;
}

}  // namespace met_grid
