// The --json report of one file: an object whose keys are named after the fields of the
// library's records, in the order of the records, nested as the records nest.
//
//   file, kind ("tb0", "r2c", "event", or null when the name tells no kind),
//   header          the header record: ensim {fileType, fileFormat, ..., attCount,
//                   attList}, coordSys {...} and the record's own fields (tb0, r2c), or
//                   every field of the event record with fileNames as an array of all
//                   its slots; every field is shown, defaults included; fileFormat is
//                   null unless a ":filetype" line was accepted;
//   columnMetaData  tb0: colCount and each column array with the length it has;
//   endHeaderLine, dataLines   tb0 and r2c (null: no ":endHeader" line, not counted);
//   unrecognised, rejected     [{line, text}]: lines no parser took, lines refused;
//   messages        [{line, text}]: what the library printed while parsing that line;
//   warnings        [text];
//   errors          [{line, text}]: why the file was not read in full (line null when
//                   no line is concerned).
// header, columnMetaData, endHeaderLine and dataLines are left out when the file could
// not be read at all. Attribute entries carry val: {size, minimum, maximum, mean} of the
// loaded grid, or null when the grids were not loaded.
#ifndef TARNVALE_ENSIM_INFO_JSON_REPORT_H_
#define TARNVALE_ENSIM_INFO_JSON_REPORT_H_

#include "file_report.h"
#include "json.h"

namespace ensim_info {

json::Json JsonReport(const FileReport& report);

}  // namespace ensim_info

#endif  // TARNVALE_ENSIM_INFO_JSON_REPORT_H_
