// Fuzz target: an r2c file read whole with ReadR2CFile (header, then the grids or the
// frames through R2CFrameReader), each frame written again with AppendR2CFrame and the
// written file read back: as many frames, at the same times, each value within the
// rounding of three decimals. And the data part of a file without frames loaded by
// LoadAttributeDataNoting: where it finds no value that is not a number and no early
// end, the grids are those of LoadAttributeData. An input error ends the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "EF_Module.h"
#include "fuzz_support.h"
#include "silent_library.h"

namespace {

using namespace EF_Module;
using fuzz_support::Check;

// A header of the grid of `read` and its attributes, for the frames written again.
std::string HeaderOf(const R2CParam& header) {
  std::string text = ":xCount " + std::to_string(header.xCount) + "\n:yCount " +
                     std::to_string(header.yCount) + "\n";
  for (std::size_t a = 0; a < AttributesInUse(header.ensim); ++a) {
    text += ":AttributeName " + std::to_string(a + 1) + " a\n";
  }
  return text + ":EndHeader\n";
}

void CheckRewritten(const R2CData& read) {
  const R2CParam& header = read.file.header;
  std::string text = HeaderOf(header);
  for (const R2CFrame& frame : read.frames) AppendR2CFrame(text, frame, header.xCount);
  std::istringstream file(text);
  R2CData back;
  try {
    back = ReadR2CFile(file);
  } catch (const InputError&) {
    Check(false, "frames written by AppendR2CFrame read back");
  }
  Check(back.frames.size() == read.frames.size(), "as many frames read back as written");
  for (std::size_t k = 0; k < read.frames.size(); ++k) {
    const R2CFrame& was = read.frames[k];
    const R2CFrame& is = back.frames[k];
    Check(is.frame.frameNumber == was.frame.frameNumber &&
              is.frame.timeStamp.day == was.frame.timeStamp.day &&
              is.frame.timeStamp.minute == was.frame.timeStamp.minute,
          "a frame's line reads back");
    Check(is.grids.size() == was.grids.size(), "a frame's grids read back");
    for (std::size_t a = 0; a < was.grids.size(); ++a) {
      Check(is.grids[a].size() == was.grids[a].size(), "a grid's values read back");
      for (std::size_t i = 0; i < was.grids[a].size(); ++i) {
        const double before = was.grids[a][i];
        const double after = is.grids[a][i];
        Check(std::fabs(after - before) <= 0.0005 + std::fabs(before) * 1e-6,
              "a value reads back within the rounding of three decimals");
      }
    }
  }
}

// A file without frames: the noting load agrees with LoadAttributeData where it notes
// nothing.
void CheckNoting(std::string_view text) {
  std::istringstream file{std::string(text)};
  R2CFile read;
  try {
    ReadR2CHeader(file, read);
  } catch (const InputError&) {
    return;
  }
  R2CParam plain = read.header;
  R2CParam noted = read.header;
  const std::uintmax_t left = text.size();
  if (!GridsFitCharacters(plain.xCount, plain.yCount,
                          static_cast<std::int64_t>(AttributesInUse(plain.ensim)), left)) {
    return;
  }
  file.clear(file.rdstate() & ~std::ios::failbit);
  const std::streampos data = file.tellg();
  try {
    LoadAttributeData(plain, plain.xCount, plain.yCount, file);
    file.clear();
    file.seekg(data);
    const GridValueFaults faults = LoadAttributeDataNoting(noted, noted.xCount, noted.yCount, file,
                                                           std::int64_t{read.headerLines} + 1);
    Check(faults.unread >= 0 && (faults.unread > 0 || faults.firstValue.empty()),
          "values not read are counted, and named only when there are some");
    Check(faults.unread == 0 || faults.firstLine > read.headerLines,
          "the first value not read lies after the header");
    if (faults.unread > 0 || faults.endedEarly) return;
    for (std::size_t a = 0; a < AttributesInUse(plain.ensim); ++a) {
      Check(plain.ensim.attList[a].val == noted.ensim.attList[a].val,
            "without faults, the noting load gives the grids of LoadAttributeData");
    }
  } catch (const InputError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  std::istringstream file{std::string(text)};
  R2CData read;
  try {
    read = ReadR2CFile(file);
  } catch (const InputError&) {
    return 0;
  }
  const R2CParam& header = read.file.header;
  const std::int64_t cells = std::int64_t{header.xCount} * header.yCount;
  const std::size_t attributes = AttributesInUse(header.ensim);
  for (const R2CFrame& frame : read.frames) {
    Check(frame.grids.size() == attributes, "a frame has a grid per attribute");
    for (const std::vector<float>& grid : frame.grids) {
      Check(static_cast<std::int64_t>(grid.size()) == (cells > 0 ? cells : 0),
            "a frame's grid has columns x rows values");
    }
  }
  if (header.xCount > 0 && header.yCount > 0 && !read.frames.empty()) CheckRewritten(read);
  if (read.frames.empty()) CheckNoting(text);
  return 0;
}
