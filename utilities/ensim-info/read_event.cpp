#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {

void ReadEvent(HeaderReader& reader, FileReport& report) {
  EventContents& contents = report.contents.emplace<EventContents>();
  EF_Module::InitEventParam(contents.header);
  // ParseEventParam takes every line it is given for a keyword line and stops at one it
  // does not know, so blank lines and comments never reach it (NextLine skips them).
  while (reader.NextLine()) reader.Offer(EF_Module::ParseEventParam, contents.header);
}

}  // namespace ensim_info
