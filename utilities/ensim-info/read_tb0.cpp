#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {

void ReadTb0(HeaderReader& reader, FileReport& report) {
  Tb0Contents& contents = report.contents.emplace<Tb0Contents>();
  EF_Module::InitTB0Param(contents.header);
  EF_Module::InitTB0ColumnMetaData(contents.columns);

  bool in_column_block = false;
  while (reader.NextHeaderLine()) {
    const std::string& keyword = reader.line().keyword;
    if (keyword == ":columnmetadata") {
      in_column_block = true;
    } else if (keyword == ":endcolumnmetadata") {
      in_column_block = false;
    } else if (in_column_block) {
      reader.Offer(EF_Module::ParseTB0ColumnMetaData, contents.columns);
    } else if (reader.Offer(EF_Module::ParseTB0Param, contents.header) == 1 &&
               keyword == ":filetype") {
      report.file_format_known = true;
    }
  }
  report.data_lines = reader.CountDataLines();
}

}  // namespace ensim_info
