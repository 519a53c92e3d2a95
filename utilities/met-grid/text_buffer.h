// The text of one frame, written in place by the library's r2c frame writer.
#ifndef TARNVALE_MET_GRID_TEXT_BUFFER_H_
#define TARNVALE_MET_GRID_TEXT_BUFFER_H_

#include "EF_Module.h"

namespace met_grid {

using TextBuffer = EF_Module::TextBuffer;

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_TEXT_BUFFER_H_
