// Fuzz target: a whole r2c grid file read the way a program that inspects one reads it:
// the header lines split with SplitLine, keywords lower-cased with ToLowerCase and offered
// to the parser of the grid kind up to ":endHeader"; then, on a stream of the same text,
// GoToStartOfData and LoadAttributeData with the header's xCount and yCount, and
// CountDataLinesAfterHeader on a second stream. An input error ends the file (a line
// longer than the readers take too).
//
// The last byte of the input chooses the grid kind (watershed, rain, temperature, soil
// moisture, snow water equivalent). LoadAttributeData creates columns x rows values for
// every attribute, as many as the header asks for, so grids of more than 2^20 values in
// all are not loaded here: the fuzzer would spend its time filling memory. A text that ends
// before the grids are full leaves 0.0 in the rest.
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

constexpr std::int64_t kMostValuesLoaded = std::int64_t{1} << 20;

template <class Header>
void ReadFile(void (*init)(Header&), int (*parse)(Header&, std::string_view, int, std::string&),
              std::string_view text) {
  Header header;
  init(header);
  R2CParam& r2c = header.r2c;
  bool fatal = false;
  fuzz_support::ForEachLine(text, [&](std::string_view line) {
    std::string keyword;
    std::string subString;
    if (EF_ParseUtilities::SplitLine(line, keyword, subString) == 0) return true;
    EF_ParseUtilities::ToLowerCase(keyword);
    if (keyword == ":endheader") return false;
    const std::int32_t attributes_before = r2c.ensim.attCount;
    try {
      const int result = parse(header, keyword, static_cast<int>(keyword.size()), subString);
      Check(result >= -1 && result <= 1, "an r2c header parser returns -1, 0 or 1");
    } catch (const InputError&) {
      fatal = true;
    }
    // An ":AttributeName" line counts its entry once the number has read, even when its
    // name then fails.
    const std::int32_t attributes = r2c.ensim.attCount;
    Check(attributes >= attributes_before && attributes <= attributes_before + 1 &&
              static_cast<std::size_t>(attributes) <= kAttListSize,
          "a header line adds at most one attribute, within the list");
    return !fatal;
  });
  if (fatal) return;

  const std::int64_t product = std::int64_t{r2c.xCount} * r2c.yCount;
  const std::int64_t cells = product > 0 ? product : 0;
  const std::int64_t attributes = r2c.ensim.attCount;
  if (attributes == 0 || cells <= kMostValuesLoaded / attributes) {
    std::istringstream grid{std::string(text)};
    try {
      GoToStartOfData(grid);
      LoadAttributeData(r2c, r2c.xCount, r2c.yCount, grid);
    } catch (const InputError&) {
      return;  // a line longer than the readers take
    }
    for (std::int64_t i = 0; i < attributes; ++i) {
      const std::vector<float>& val = r2c.ensim.attList[static_cast<std::size_t>(i)].val;
      Check(static_cast<std::int64_t>(val.size()) == cells,
            "every attribute gets columns x rows values");
      for (float v : val) Check(std::isfinite(v), "grid values are finite");
    }
  }

  std::istringstream data{std::string(text)};
  try {
    const int lines = CountDataLinesAfterHeader(data);
    Check(lines >= 0 && static_cast<std::size_t>(lines) <= text.size(),
          "a count of data lines is at least 0 and at most the number of lines");
  } catch (const InputError& error) {
    Check(error.line() >= 1, "a line too long names its line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  IsFileTypeR2C(text);
  IsFileTypeTB0(text);
  GetBoolean(text);
  switch (size == 0 ? 0 : data[size - 1] % 5) {
    case 0:
      ReadFile<ShedParam>(InitShedParam, ParseShedParam, text);
      break;
    case 1:
      ReadFile<RainParam>(InitRainParam, ParseRainParam, text);
      break;
    case 2:
      ReadFile<TempParam>(InitTempParam, ParseTempParam, text);
      break;
    case 3:
      ReadFile<GSMParam>(InitGSMParam, ParseGSMParam, text);
      break;
    default:
      ReadFile<SWEParam>(InitSWEParam, ParseSWEParam, text);
      break;
  }
  return 0;
}
