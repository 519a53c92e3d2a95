// The text of an r2c file of frames as the library's r2c parsers read it: the header
// (:FileType r2c, :DataType 2D Rect Cell, the projection and geometry, one attribute with
// its units), then one frame per time step: ":Frame k k "yyyy/mm/dd hh:mm:ss.000"", the
// rows from south to north, each of x_count values from west to east in fixed point with
// three decimals separated by one blank, and ":EndFrame".
#ifndef TARNVALE_MET_GRID_R2C_TEXT_H_
#define TARNVALE_MET_GRID_R2C_TEXT_H_

#include <cstddef>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "EF_Module.h"
#include "geometry.h"
#include "quantity.h"
#include "text_buffer.h"

namespace met_grid {

// The header, up to and including its ":EndHeader" line. `name` is the :Name (one word:
// the tb0's name without folder and extension), `created` the local time of the run.
std::string R2cHeader(const Grid& grid, const Quantity& quantity, std::string_view name,
                      const std::tm& created);

// The time stamp of a frame: "2016/01/01 04:00:00.000" (the fraction of a second is not
// kept).
std::string FrameTime(const EF_Module::TimeStamp& time);

// Appends frame `number` (from 1) at `time` with the values of `grid`'s cells, in cell
// order, to `out`.
void AppendFrame(TextBuffer& out, std::size_t number, const EF_Module::TimeStamp& time,
                 const Grid& grid, std::span<const double> values);

// A frame in parts, for a grid written a band of cells at a time: the ":Frame" line, the
// values of the cells from `first_cell` on (each followed by the blank or the end of line
// that follows it in the frame), and ":EndFrame". A whole frame is the three in turn.
// The library's r2c frame writer writes them (EF_Module::AppendR2CFrameStart,
// AppendR2CCells, AppendR2CFrameEnd).
void AppendFrameStart(TextBuffer& out, std::size_t number, const EF_Module::TimeStamp& time);
void AppendCells(TextBuffer& out, const Grid& grid, std::size_t first_cell,
                 std::span<const double> values);
void AppendFrameEnd(TextBuffer& out);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_R2C_TEXT_H_
