// The one error of ensim-plot for a file that cannot be drawn: one that cannot be opened,
// names no column that was asked for, has nothing to draw, or a picture that cannot be
// written. main prints what() after the program name and ends with status 1.
#ifndef TARNVALE_ENSIM_PLOT_PLOT_ERROR_H_
#define TARNVALE_ENSIM_PLOT_PLOT_ERROR_H_

#include <stdexcept>
#include <string>

namespace ensim_plot {

// what(): where and what, e.g. "rag.tb0: no column named 'KEMPTVILL'".
class PlotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error "<path> line <number>: <report>" for a fault at a line of a file.
inline PlotError ErrorAtLine(const std::string& path, long long number, const std::string& report) {
  return PlotError(path + " line " + std::to_string(number) + ": " + report);
}

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_PLOT_ERROR_H_
