// Which grids of an r2c file the maps show: the one grid per attribute of a file without
// frames, or, of a file of frames, one frame (by its place or its time) or the sum or
// mean over the frames of a period.
#ifndef TARNVALE_ENSIM_PLOT_R2C_FRAMES_H_
#define TARNVALE_ENSIM_PLOT_R2C_FRAMES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "EF_Module.h"
#include "options.h"

namespace ensim_plot {

// What the grids shown are; see R2cInput.
struct FramesShown {
  std::string shows;
  std::string span;
  std::vector<std::size_t> incomplete;
  Summary summary = Summary::kNone;
  int first_year = 0;  // of the frames shown; 0 for a file without frames
  int last_year = 0;
};

// Reads from `data` the grids that `options` choose (see ReadR2cInput) into the
// attributes of `header` and says what they are. A sum or mean leaves out the frames in
// which a cell has no value (HasGridValue): its mean is that of the frames left, and it
// gets no sum (kNoGridValue) unless it has a value in every frame summed; a cell without
// a value in any frame gets neither.
// Throws PlotError naming `path` as ReadR2cInput says; `data` throws the library's
// InputError.
FramesShown ShowFrames(EF_Module::R2CFrameReader& data, const Options& options,
                       const std::string& path, EF_Module::R2CParam& header);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_FRAMES_H_
