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
  if (!EF_Module::GridsFitCharacters(columns, rows, attributes, data_characters)) {
    return "grids not loaded: " + grid + " = " + std::to_string(per_grid * attributes) +
           " values, but the " + std::to_string(data_characters) +
           " characters after the header hold at most " +
           std::to_string(EF_Module::ValuesRoom(data_characters));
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

// The warning of grid values that are not numbers, or nothing when every one is.
std::optional<std::string> UnreadWarning(const EF_Module::GridValueFaults& faults) {
  if (faults.unread == 0) return std::nullopt;
  return std::to_string(faults.unread) +
         (faults.unread == 1 ? " grid value is not a number" : " grid values are not numbers") +
         " (counted as 0.0), the first at line " + std::to_string(faults.firstLine) + ": \"" +
         faults.firstValue + "\"";
}

void LoadGrids(std::istream& file, int first_data_line, R2cContents& contents, FileReport& report) {
  EF_Module::R2CParam& header = contents.header;
  const std::uintmax_t data_characters = GoToStartOfData(file);
  if (std::optional<std::string> refusal = GridRefusal(header, data_characters)) {
    report.errors.push_back({std::nullopt, std::move(*refusal)});
    return;
  }
  // A file that ends early keeps the library's rule: the values not there count as 0.0.
  const EF_Module::GridValueFaults faults = EF_Module::LoadAttributeDataNoting(
      header, header.xCount, header.yCount, file, first_data_line);
  if (std::optional<std::string> warning = UnreadWarning(faults)) {
    report.warnings.push_back(std::move(*warning));
  }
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
  EF_Module::R2CFile read;
  // What the header gave is reported, up to a fatal error too.
  const auto keep = [&](int error_line) {
    contents.header = read.header;
    notes.NoteHeader(read.notes, read.taken, error_line);
  };
  try {
    EF_Module::ReadR2CHeader(file, read, EF_Module::HeaderReader::OtherLine::kTake);
  } catch (const EF_Module::InputError& error) {
    keep(error.line());
    throw;
  }
  keep(0);
  notes.EndTb0OrR2cHeader(read.headerEnd, read.headerLines);
  report.data_lines = CountDataLines(file);
  LoadGrids(file, read.headerLines + 1, contents, report);
}

}  // namespace ensim_info
