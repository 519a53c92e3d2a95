// Opening a file that ensim-plot reads (a FILE to draw, the stations' tb0) for reading.
#ifndef TARNVALE_ENSIM_PLOT_INPUT_FILE_H_
#define TARNVALE_ENSIM_PLOT_INPUT_FILE_H_

#include <fstream>
#include <string>

namespace ensim_plot {

// The file at `path`, open for reading in binary mode (the readers handle CR LF). Throws
// PlotError "<path>: cannot open: <reason>" for a folder or a file that cannot be opened.
std::ifstream OpenInput(const std::string& path);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_INPUT_FILE_H_
