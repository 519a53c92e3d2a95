#include <algorithm>
#include <cstdint>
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

void LoadGrids(HeaderReader& reader, R2cContents& contents, FileReport& report) {
  EF_Module::R2CParam& header = contents.header;
  const std::uintmax_t data_characters = reader.GoToStartOfData();
  if (std::optional<std::string> refusal = GridRefusal(header, data_characters)) {
    report.errors.push_back({std::nullopt, std::move(*refusal)});
    return;
  }
  EF_Module::LoadAttributeData(header, header.xCount, header.yCount, reader.file());
  const std::size_t attributes = EF_Module::AttributesInUse(header.ensim);
  contents.grids_loaded = true;
  for (std::size_t i = 0; i < attributes; ++i) {
    std::vector<float>& values = header.ensim.attList[i].val;
    contents.grids.push_back(Summarise(values));
    std::vector<float>().swap(values);  // only the summary is reported
  }
}

}  // namespace

void ReadR2c(HeaderReader& reader, FileReport& report) {
  R2cContents& contents = report.contents.emplace<R2cContents>();
  EF_Module::InitR2CParam(contents.header);
  while (reader.NextHeaderLine()) {
    if (reader.Offer(EF_Module::ParseR2CParam, contents.header) == 1 &&
        reader.line().keyword == ":filetype") {
      report.file_format_known = true;
    }
  }
  report.data_lines = reader.CountDataLines();
  LoadGrids(reader, contents, report);
}

}  // namespace ensim_info
