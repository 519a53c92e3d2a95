// A shared library loaded when it is first needed (dlopen), and its functions by name.
// met-grid loads PROJ and the NetCDF C library so: most runs need neither, and loading
// them with the program (they bring some fifty libraries along) would cost every run more
// time than reading a year of station series.
#ifndef TARNVALE_MET_GRID_SHARED_LIBRARY_H_
#define TARNVALE_MET_GRID_SHARED_LIBRARY_H_

#include <string>

namespace met_grid {

class SharedLibrary {
 public:
  // Loads the library `file` (a name the dynamic loader finds, "libproj.so.25"); `what`
  // names it in messages ("PROJ"). Throws GridError "<what> (<file>) cannot be loaded:
  // <reason>" when it cannot. The library stays loaded to the end of the program.
  SharedLibrary(const char* file, const char* what);

  // Sets `function` to the function `name` of the library, as a pointer of its own type
  // (the library's declaration, decltype(&nc_create)). Throws GridError when the library
  // has none.
  template <class F>
  void Load(F& function, const char* name) const {
    function = reinterpret_cast<F>(Symbol(name));
  }

 private:
  void* Symbol(const char* name) const;

  void* handle_ = nullptr;
  std::string what_;
};

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_SHARED_LIBRARY_H_
