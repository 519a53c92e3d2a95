#include "tb0_input.h"

#include "header_lines.h"
#include "plot_error.h"

namespace ensim_plot {

Tb0Input ReadTb0Input(const std::string& path) {
  Tb0Input input;
  input.path = path;
  EF_Module::InitTB0Param(input.header);
  EF_Module::InitTB0ColumnMetaData(input.columns);
  EF_Module::InitTB0Series(input.series);

  HeaderLines lines(path);
  bool in_columns = false;
  while (lines.Next()) {
    const std::string& keyword = lines.keyword();
    try {
      if (keyword == ":columnmetadata" || keyword == ":endcolumnmetadata") {
        in_columns = keyword == ":columnmetadata";
      } else if (in_columns) {
        EF_Module::ParseTB0ColumnMetaData(input.columns, keyword, lines.keyLen(), lines.rest());
      } else if (EF_Module::ParseTB0Param(input.header, keyword, lines.keyLen(), lines.rest()) ==
                 0) {
        EF_Module::ParseTB0SeriesStart(input.series, keyword, lines.keyLen(), lines.rest());
      }
    } catch (const EF_Module::InputError& error) {
      lines.Fail(error.what());
    }
  }
  try {
    EF_Module::ReadTB0Data(input.series, input.columns.colCount, input.header.deltaT, lines.file(),
                           lines.next_number());
  } catch (const EF_Module::InputError& error) {
    // The report names the line already.
    throw PlotError(path + " " + error.what());
  }
  return input;
}

}  // namespace ensim_plot
