#include "netcdf_api.h"

#include "shared_library.h"

namespace met_grid {
namespace {

NetcdfApi Load() {
  // MET_GRID_NETCDF_LIBRARY: the library the build found, by the name it is loaded under.
  const SharedLibrary library(MET_GRID_NETCDF_LIBRARY, "the NetCDF library");
  NetcdfApi api;
  api.create = library.Function<decltype(api.create)>("nc_create");
  api.def_dim = library.Function<decltype(api.def_dim)>("nc_def_dim");
  api.def_var = library.Function<decltype(api.def_var)>("nc_def_var");
  api.def_var_chunking = library.Function<decltype(api.def_var_chunking)>("nc_def_var_chunking");
  api.def_var_deflate = library.Function<decltype(api.def_var_deflate)>("nc_def_var_deflate");
  api.def_var_fill = library.Function<decltype(api.def_var_fill)>("nc_def_var_fill");
  api.put_att_text = library.Function<decltype(api.put_att_text)>("nc_put_att_text");
  api.put_att_double = library.Function<decltype(api.put_att_double)>("nc_put_att_double");
  api.enddef = library.Function<decltype(api.enddef)>("nc_enddef");
  api.put_var_double = library.Function<decltype(api.put_var_double)>("nc_put_var_double");
  api.put_var1_double = library.Function<decltype(api.put_var1_double)>("nc_put_var1_double");
  api.put_vara_float = library.Function<decltype(api.put_vara_float)>("nc_put_vara_float");
  api.close = library.Function<decltype(api.close)>("nc_close");
  api.strerror = library.Function<decltype(api.strerror)>("nc_strerror");
  return api;
}

}  // namespace

const NetcdfApi& Netcdf() {
  static const NetcdfApi api = Load();
  return api;
}

}  // namespace met_grid
