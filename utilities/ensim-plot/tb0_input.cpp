#include "tb0_input.h"

#include "area_tarnvale.h"
#include "input_file.h"
#include "plot_error.h"

namespace ensim_plot {

Tb0Input ReadTb0Input(const std::string& path, Tb0Part part) {
  Tb0Input input;
  input.path = path;
  EF_Module::InitTB0Param(input.header);
  EF_Module::InitTB0ColumnMetaData(input.columns);
  EF_Module::InitTB0Series(input.series);

  std::ifstream file = OpenInput(path);
  EF_Module::HeaderReader reader(file);
  EF_Module::HeaderLine line;
  bool in_columns = false;
  while (reader.Next(line)) {
    const std::string& keyword = line.keyword;
    const int length = static_cast<int>(keyword.size());
    try {
      if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
        in_columns = keyword == ":columnmetadata";
      } else if (in_columns) {
        EF_Module::ParseTB0ColumnMetaData(input.columns, keyword, length, line.value);
      } else if (EF_Module::ParseTB0Param(input.header, keyword, length, line.value) == 0) {
        EF_Module::ParseTB0SeriesStart(input.series, keyword, length, line.value);
      }
    } catch (const EF_Module::InputError& error) {
      throw ErrorAtLine(path, line.number, error.what());
    }
  }
  if (part == Tb0Part::kHeader) return input;
  try {
    EF_Module::ReadTB0Data(input.series, input.columns.colCount, input.header.deltaT, file,
                           std::int64_t{reader.LinesRead()} + 1);
  } catch (const EF_Module::InputError& error) {
    // The report names the line already.
    throw PlotError(path + " " + error.what());
  }
  return input;
}

bool IsNoPositionLatitude(float latitude) {
  return latitude == area_tarnvale::kNoLatitude || latitude == area_tarnvale::kRefusedLatitude;
}

}  // namespace ensim_plot
