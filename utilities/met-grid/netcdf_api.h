// The functions of the NetCDF C library that met-grid uses, loaded with the library when
// the first NetCDF file is written (shared_library.h); the types and constants are those
// of <netcdf.h>.
#ifndef TARNVALE_MET_GRID_NETCDF_API_H_
#define TARNVALE_MET_GRID_NETCDF_API_H_

#include <netcdf.h>

namespace met_grid {

struct NetcdfApi {
  decltype(&::nc_create) create;
  decltype(&::nc_def_dim) def_dim;
  decltype(&::nc_def_var) def_var;
  decltype(&::nc_def_var_chunking) def_var_chunking;
  decltype(&::nc_def_var_deflate) def_var_deflate;
  decltype(&::nc_def_var_fill) def_var_fill;
  decltype(&::nc_set_var_chunk_cache) set_var_chunk_cache;
  decltype(&::nc_put_att_text) put_att_text;
  decltype(&::nc_put_att_double) put_att_double;
  decltype(&::nc_enddef) enddef;
  decltype(&::nc_put_var_double) put_var_double;
  decltype(&::nc_put_var1_double) put_var1_double;
  decltype(&::nc_put_vara_double) put_vara_double;
  decltype(&::nc_put_vara_float) put_vara_float;
  decltype(&::nc_close) close;
  decltype(&::nc_strerror) strerror;
};

// The library's functions, loaded at the first call. Throws GridError when the library
// cannot be loaded or lacks one of them.
const NetcdfApi& Netcdf();

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NETCDF_API_H_
