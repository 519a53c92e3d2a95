#include <algorithm>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {
namespace {

// Why the attribute grids of `header` are not loaded from a data part of
// `data_characters` characters, or nothing when they may be.
std::optional<std::string> GridRefusal(const EF_Module::R2CParam& header,
                                       std::uintmax_t data_characters) {
  const std::int64_t columns = header.xCount;
  const std::int64_t rows = header.yCount;
  // At most the 1000 entries of attList: the conversion is exact.
  const auto attributes = static_cast<std::int64_t>(EF_Module::AttributesInUse(header.ensim));
  const std::int64_t per_grid = columns > 0 && rows > 0 ? columns * rows : 0;
  if (attributes == 0 || per_grid == 0) return std::nullopt;

  const std::string grid = "xCount " + std::to_string(columns) + " x yCount " +
                           std::to_string(rows) + " x " + std::to_string(attributes) +
                           (attributes == 1 ? " attribute" : " attributes");
  if (per_grid > kMaxGridValues / attributes) {
    return "grids not loaded: " + grid + " is more than the " + std::to_string(kMaxGridValues) +
           " values that ensim-info loads";
  }
  const std::int64_t values = per_grid * attributes;
  const std::uintmax_t room = (data_characters + 1) / 2;  // a value and its separator
  if (static_cast<std::uintmax_t>(values) > room) {
    return "grids not loaded: " + grid + " = " + std::to_string(values) + " values, but the " +
           std::to_string(data_characters) + " characters after the header hold at most " +
           std::to_string(room);
  }
  return std::nullopt;
}

// Goes back to the start of `file` and skips its header with GoToStartOfData. Returns the
// number of characters after the header (0 when the file ended in it).
std::uintmax_t GoToStartOfData(std::istream& file) {
  file.clear();
  file.seekg(0);
  EF_Module::GoToStartOfData(file);
  if (!file) return 0;
  const std::istream::pos_type data_start = file.tellg();
  file.seekg(0, std::ios::end);
  const std::istream::pos_type end = file.tellg();
  file.seekg(data_start);
  if (data_start < 0 || end < data_start || !file) return 0;
  return static_cast<std::uintmax_t>(end - data_start);
}

void LoadGrids(std::istream& file, R2cContents& contents, FileReport& report) {
  EF_Module::R2CParam& header = contents.header;
  const std::uintmax_t data_characters = GoToStartOfData(file);
  if (std::optional<std::string> refusal = GridRefusal(header, data_characters)) {
    report.errors.push_back({std::nullopt, std::move(*refusal)});
    return;
  }
  EF_Module::LoadAttributeData(header, header.xCount, header.yCount, file);
  const std::size_t attributes = EF_Module::AttributesInUse(header.ensim);
  contents.grids_loaded = true;
  for (std::size_t i = 0; i < attributes; ++i) {
    std::vector<float>& values = header.ensim.attList[i].val;
    contents.grids.push_back(Summarise(values));
    std::vector<float>().swap(values);  // only the summary is reported
  }
}

}  // namespace

void ReadR2c(std::istream& file, HeaderNotes& notes, FileReport& report) {
  R2cContents& contents = report.contents.emplace<R2cContents>();
  EF_Module::InitR2CParam(contents.header);
  EF_Module::HeaderReader reader(file, EF_Module::HeaderReader::OtherLine::kTake);
  EF_Module::HeaderLine line;
  while (reader.Next(line)) {
    if (notes.Offer(line, EF_Module::ParseR2CParam, contents.header) == 1 &&
        line.keyword == ":filetype") {
      report.file_format_known = true;
    }
  }
  notes.EndTb0OrR2cHeader(reader);
  report.data_lines = CountDataLines(file);
  LoadGrids(file, contents, report);
}

}  // namespace ensim_info
