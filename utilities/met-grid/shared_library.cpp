/*
 * Opens a library with dlopen and looks up its functions with dlsym, turning a failure of either
 * into a GridError that carries the loader's own reason.
 */
#include "shared_library.h"

#include <dlfcn.h>

#include "grid_error.h"

namespace met_grid {
namespace {

std::string Reason() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "no reason given";
}

}  // namespace

SharedLibrary::SharedLibrary(const char* file, const char* what) : what_(what) {
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    throw GridError(what_ + " (" + file + ") cannot be loaded: " + Reason());
  }
}

void* SharedLibrary::Symbol(const char* name) const {
  // Clears any earlier error, so that Reason reports this lookup's own.
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (symbol == nullptr) {
    throw GridError(what_ + " has no function " + name + ": " + Reason());
  }
  return symbol;
}

}  // namespace met_grid
