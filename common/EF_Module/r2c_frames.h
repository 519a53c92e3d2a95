// The data part of an r2c file, after its header: either one grid per attribute, or
// frames, each opened by a ":Frame" line, holding one grid per attribute and closed by
// ":EndFrame" (or by the next ":Frame" line). Frames are read one at a time, so memory
// does not grow with their number, and each frame's values are read from its own lines
// only, so a frame that ends early cannot take the values of the next. ReadR2CFile reads
// a whole file, header and frames, with one call; AppendR2CFrame writes a frame, and
// AppendR2CFrameStart, AppendR2CCells and AppendR2CFrameEnd write one in parts.
#ifndef TARNVALE_EF_MODULE_R2C_FRAMES_H_
#define TARNVALE_EF_MODULE_R2C_FRAMES_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EF_Module/r2c_file.h"
#include "EF_Module/records.h"
#include "EF_Module/text_buffer.h"

namespace EF_Module {

class R2CFrameReader {
 public:
  // `file` stands at the first line after the header, whose number in the file is
  // `lineNumber` (R2CFile::headerLines + 1). Reads on to the first line that is neither
  // blank nor a comment to tell whether the data part is made of frames.
  R2CFrameReader(std::istream& file, std::int64_t lineNumber);

  // Whether the data part opens with a ":Frame" line.
  bool Framed() const { return framed_; }

  // Reads the next frame: its ":Frame" line with ParseFrameLine, and the lines of its
  // values. Returns false when there is none left (at once for a data part without
  // frames). Throws InputError, its line() the line at fault, for a ":Frame" line that
  // ParseFrameLine rejects or throws on, a keyword line among a frame's values, and a
  // line after ":EndFrame" that neither is blank nor opens a frame.
  bool NextFrame();

  // The ":Frame" line of the frame read last, its number in the file, its text as read,
  // and the frame's place among the file's frames (from 1).
  const FrameRecord& Frame() const { return frame_; }
  std::int64_t FrameLine() const { return frame_line_; }
  const std::string& FrameText() const { return frame_text_; }
  std::size_t FrameCount() const { return frame_count_; }
  // Whether an ":EndFrame" line closed the frame read last (rather than the next ":Frame"
  // line or the end of the file).
  bool Closed() const { return closed_; }
  // The lines of the values of the frame read last (of the whole data part of a file
  // without frames), each ended by a line feed; emptied by Load.
  const std::string& ValuesText() const { return values_; }

  // Loads the grids of the frame read last, or the one grid of each attribute of a file
  // without frames, into the attributes of `header` with LoadAttributeData (xCount
  // columns, yCount rows). Throws InputError, before any grid is made, when xCount x
  // yCount x the attributes ask for more values than the characters of the frame (of the
  // data part) can hold, at two characters a value ("frame 2 holds 12 characters, room
  // for at most 6 values: too few for 3 x 2 cells x 3 attributes", at the frame's line;
  // "the data part holds ...", without a line); when LoadAttributeData refuses the grids
  // (without a line); and when the values end before the last grid does ("frame 2 ends
  // before its grids do (3 x 2 cells x 1 attribute)").
  void Load(R2CParam& header);

 private:
  // The next line of the file, without CR, counted in line_number_; false at the end.
  bool ReadLine(std::string& line);
  std::string Where() const;  // "frame <k>" or "the data part"
  int WhereLine() const;      // the frame's line, or 0

  std::istream& file_;
  std::int64_t line_number_;            // of the line read last
  std::optional<std::string> pending_;  // a ":Frame" line read ahead
  std::int64_t pending_number_ = 0;
  bool framed_ = false;
  FrameRecord frame_;
  std::int64_t frame_line_ = 0;  // the number of the frame's ":Frame" line
  std::string frame_text_;
  std::size_t frame_count_ = 0;
  bool closed_ = false;
  std::string values_;  // the lines of the current frame's values, or the whole data part
};

// One frame of an r2c file with its values.
struct R2CFrame {
  FrameRecord frame;
  std::int64_t line = 0;                  // of its ":Frame" line
  std::vector<std::vector<float>> grids;  // per attribute: xCount x yCount values, as val
};

// An r2c file read whole: its header with the notes of ReadR2CHeader, and either the one
// grid of each attribute (in header.ensim.attList[i].val) or its frames, each with the
// grid of each attribute. A header without ":AttributeName" lines holds one attribute
// (attCount 1). Every frame is held in memory at once: for files of the size of their
// memory; a large file is read frame by frame with an R2CFrameReader.
struct R2CData {
  R2CFile file;
  std::vector<R2CFrame> frames;  // empty for a file without frames
};

// Reads the r2c file `file` from its first line with ReadR2CHeader, R2CFrameReader and
// Load. Throws InputError, with its line where one is at fault, as those do.
R2CData ReadR2CFile(std::istream& file);

// The ":Frame" line of `frame`, without its line end, as the files write it:
// :Frame 3 3 "2016/06/05 03:00:00.000" (the fraction of a second in three digits).
std::string R2CFrameLine(const FrameRecord& frame);

// Appends `frame` to `out` as an r2c file holds it: its ":Frame" line (R2CFrameLine), the
// grid of each attribute in rows of `columns` values, in the order of the grid's values
// (from the file's first row), each value in fixed point with `decimals` decimals
// (rounded as printf's "%.*f"; a value that rounds to zero written without a minus sign)
// and separated by one blank, then ":EndFrame"; every line ended by a line feed. A grid
// whose size is not a multiple of `columns` ends with a shorter row. `decimals` from 0
// to 9; values that are not finite are written as printf writes them.
void AppendR2CFrame(std::string& out, const R2CFrame& frame, int columns, int decimals = 3);
// The same for a frame of one grid of `values` in double precision, each rounded from its
// own value (not from the float it would become), as a program that computes its grids
// writes them.
void AppendR2CFrame(std::string& out, const FrameRecord& frame, int columns,
                    std::span<const double> values, int decimals = 3);

// A frame of one grid in parts, for a program that computes its grid a band of cells at a
// time and writes tens of millions of values: the ":Frame" line (R2CFrameLine and its
// line feed); the values of the cells from `firstCell` on, in a grid of rows of `columns`
// values (at least 1), each as AppendR2CFrame writes it with three decimals and followed
// by the blank or the line feed that follows it in the frame; and ":EndFrame" with its
// line feed. A whole frame is the three in turn, its cells given in one call or in runs
// that follow one another; each call adds to the end of `out`.
void AppendR2CFrameStart(TextBuffer& out, const FrameRecord& frame);
void AppendR2CCells(TextBuffer& out, int columns, std::size_t firstCell,
                    std::span<const double> values);
void AppendR2CFrameEnd(TextBuffer& out);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_R2C_FRAMES_H_
