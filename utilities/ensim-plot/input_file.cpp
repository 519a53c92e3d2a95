#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "plot_error.h"

namespace ensim_plot {

std::ifstream OpenInput(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw PlotError(path + ": cannot open: it is a folder");
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    const int error = errno;
    throw PlotError(
        path + ": cannot open: " + (error != 0 ? std::strerror(error) : "of an unknown cause"));
  }
  return file;
}

}  // namespace ensim_plot
