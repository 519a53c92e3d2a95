// The functions of PROJ that met-grid uses, loaded with the library when the first UTM
// grid is met (shared_library.h); the types and constants are those of <proj.h>.
#ifndef TARNVALE_MET_GRID_PROJ_API_H_
#define TARNVALE_MET_GRID_PROJ_API_H_

#include <proj.h>

namespace met_grid {

struct ProjApi {
  decltype(&::proj_context_create) context_create;
  decltype(&::proj_context_destroy) context_destroy;
  decltype(&::proj_context_errno) context_errno;
  decltype(&::proj_context_errno_string) context_errno_string;
  decltype(&::proj_context_set_enable_network) context_set_enable_network;
  decltype(&::proj_log_level) log_level;
  decltype(&::proj_create) create;
  decltype(&::proj_create_crs_to_crs) create_crs_to_crs;
  decltype(&::proj_normalize_for_visualization) normalize_for_visualization;
  decltype(&::proj_destroy) destroy;
  decltype(&::proj_coord) coord;
  decltype(&::proj_trans) trans;
  decltype(&::proj_as_wkt) as_wkt;
};

// PROJ's functions, loaded at the first call. Throws GridError when the library cannot be
// loaded or lacks one of them.
const ProjApi& Proj();

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_PROJ_API_H_
