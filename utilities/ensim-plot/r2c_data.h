// The data part of an r2c file, after its header: either one grid per attribute, or
// frames, each opened by a ":Frame" line, holding one grid per attribute and closed by
// ":EndFrame" (or by the next ":Frame" line). Frames are read one at a time, so memory
// does not grow with their number, and each frame's values are read from its own lines
// only, so a frame that ends early cannot take the values of the next.
#ifndef TARNVALE_ENSIM_PLOT_R2C_DATA_H_
#define TARNVALE_ENSIM_PLOT_R2C_DATA_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "EF_Module.h"

namespace ensim_plot {

class R2cData {
 public:
  // `file` stands at the first line after the header, whose number in the file is
  // `line_number`; `path` names the file in errors. Reads on to the first line that is
  // neither blank nor a comment to tell whether the data part is made of frames.
  R2cData(std::istream& file, std::string path, std::int64_t line_number);

  // Whether the data part opens with a ":Frame" line.
  bool framed() const { return framed_; }

  // Reads the next frame: its ":Frame" line with ParseFrameLine, and the lines of its
  // values. Returns false when there is none left (at once for a data part without
  // frames). Throws PlotError "<path> line <n>: ..." for a ":Frame" line that the
  // library rejects or throws on, a keyword line among a frame's values, and a line
  // after ":EndFrame" that neither is blank nor opens a frame.
  bool NextFrame();

  // The ":Frame" line of the frame read last, and its place among the file's frames
  // (from 1).
  const EF_Module::FrameRecord& frame() const { return frame_; }
  std::size_t frame_count() const { return frame_count_; }

  // Loads the grids of the frame read last, or the one grid of each attribute of a file
  // without frames, into the attributes of `header` with LoadAttributeData (xCount
  // columns, yCount rows, both positive). Throws PlotError, before any grid is made, when
  // xCount x yCount x the attributes ask for more values than the characters of the
  // frame (of the data part) can hold, at two characters a value; and when the library
  // refuses the grids or the values end before the last grid does.
  void Load(EF_Module::R2CParam& header);

 private:
  // The next line of the file, without CR, counted in line_number_; false at the end.
  bool ReadLine(std::string& line);
  std::string Where() const;  // "frame <k> (line <n>)" or "the data part"

  std::istream& file_;
  std::string path_;
  std::int64_t line_number_;            // of the line read last
  std::optional<std::string> pending_;  // a ":Frame" line read ahead
  std::int64_t pending_number_ = 0;
  bool framed_ = false;
  EF_Module::FrameRecord frame_;
  std::int64_t frame_line_ = 0;  // the number of the frame's ":Frame" line
  std::size_t frame_count_ = 0;
  std::string values_;  // the lines of the current frame's values, or the whole data part
};

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_R2C_DATA_H_
