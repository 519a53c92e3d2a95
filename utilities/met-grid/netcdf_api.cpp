/*
 * Looks up the NetCDF C functions by their exported names and keeps the pointers in one table,
 * which the first call of Netcdf fills and later calls share.
 */
#include "netcdf_api.h"

#include "shared_library.h"

namespace met_grid {
namespace {

NetcdfApi Load() {
  // MET_GRID_NETCDF_LIBRARY: the library the build found, by the name it is loaded under.
  const SharedLibrary library(MET_GRID_NETCDF_LIBRARY, "the NetCDF library");
  NetcdfApi api;
  library.Load(api.create, "nc_create");
  library.Load(api.def_dim, "nc_def_dim");
  library.Load(api.def_var, "nc_def_var");
  library.Load(api.def_var_chunking, "nc_def_var_chunking");
  library.Load(api.def_var_deflate, "nc_def_var_deflate");
  library.Load(api.def_var_fill, "nc_def_var_fill");
  library.Load(api.set_var_chunk_cache, "nc_set_var_chunk_cache");
  library.Load(api.put_att_text, "nc_put_att_text");
  library.Load(api.put_att_double, "nc_put_att_double");
  library.Load(api.enddef, "nc_enddef");
  library.Load(api.put_var_double, "nc_put_var_double");
  library.Load(api.put_var1_double, "nc_put_var1_double");
  library.Load(api.put_vara_double, "nc_put_vara_double");
  library.Load(api.put_vara_float, "nc_put_vara_float");
  library.Load(api.close, "nc_close");
  library.Load(api.strerror, "nc_strerror");
  return api;
}

}  // namespace

const NetcdfApi& Netcdf() {
  // Initialised once even when several threads make the first call together. When Load throws, the
  // static stays uninitialised and the next call tries the whole load again.
  static const NetcdfApi api = Load();
  return api;
}

}  // namespace met_grid
