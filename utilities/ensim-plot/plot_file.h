// Drawing one file named on the command line: its kind from its name (tb0 or r2c, as the
// library tells them), read through the library, drawn and written as a picture.
#ifndef TARNVALE_ENSIM_PLOT_PLOT_FILE_H_
#define TARNVALE_ENSIM_PLOT_PLOT_FILE_H_

#include <string>

#include "options.h"

namespace ensim_plot {

// Draws `file` as `options` ask into the picture `output`. Throws PlotError for a file of
// another kind, a file that cannot be read or drawn, and a picture that cannot be
// written.
void PlotFile(const std::string& file, const std::string& output, const Options& options);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_PLOT_FILE_H_
