// Opening a file that ensim-plot reads (a FILE to draw, the stations' tb0) for reading, and
// what the library's header readers report on it.
#ifndef TARNVALE_ENSIM_PLOT_INPUT_FILE_H_
#define TARNVALE_ENSIM_PLOT_INPUT_FILE_H_

#include <fstream>
#include <string>

#include "EF_Module.h"

namespace ensim_plot {

// The file at `path`, open for reading in binary mode (the readers handle CR LF). Throws
// PlotError "<path>: cannot open: <reason>" for a folder or a file that cannot be opened.
std::ifstream OpenInput(const std::string& path);

// What the library printed while it read the header of `path` (a header that names
// another file type, an unknown file format, an attribute without its number): a fault
// of the file. Throws PlotError "<path> line <n>: <text>" for the first line that caused
// one, the lines it printed for it without trailing blanks and joined by a blank.
void RefuseLibraryMessages(const std::string& path, const EF_Module::HeaderNotes& notes);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_INPUT_FILE_H_
