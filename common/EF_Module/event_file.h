// The keyword parser for event files: start date and hour, scale and conversion factors,
// single-character switches, the names of the input files of the event, and the number
// of event files that follow. Unlike the header parsers it has no lower level, and a
// keyword it does not know is a fatal input error.
#ifndef TARNVALE_EF_MODULE_EVENT_FILE_H_
#define TARNVALE_EF_MODULE_EVENT_FILE_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses one event-file line under the keyword parser contract of ensim_header.h:
// - numeric keywords (":year", ":month", ":day", ":hour", ":deltat_report",
//   ":spinupevents", ":noeventstofollow" as integers; the factors and durations such as
//   ":rainconvfactor" or ":hoursraindata" as reals) into the field of that name;
// - flag keywords (":snwflg" ... ":iceflg") store the first character of the value word
//   as written; ":kenueflg" sets kenueflg and ensimflg;
// - file-name keywords store the value word (a text: it ends at a blank, comma or slash,
//   cut to 60) in their slot of fileNames; ":basinfilename" (slot 1) and ":parfilename"
//   (slot 2) store only the last part of the path (ExtractFileNameRoot), and return -1
//   if nothing is left; ":griddedwind" and ":pointwind" need a value word but store it
//   nowhere.
// Returns 1 when the value was stored or accepted, -1 when the keyword has no value word.
// Throws InputError for a numeric value that does not read. A keyword that is none of
// these (a blank one included) prints the unrecognised-keyword explanation to standard
// output, one free-format line each, starting with an empty line and the keyword itself,
// and then throws InputError("Program aborted in EF_module @ 2763"); it never returns 0.
int ParseEventParam(EventParam& header, std::string_view keyword, int keyLen,
                    const std::string& subString);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_EVENT_FILE_H_
