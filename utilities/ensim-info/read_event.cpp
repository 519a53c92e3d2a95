#include "EF_Module.h"
#include "file_readers.h"

namespace ensim_info {

void ReadEvent(std::istream& file, HeaderNotes& notes, FileReport& report) {
  EventContents& contents = report.contents.emplace<EventContents>();
  EF_Module::InitEventParam(contents.header);
  // ParseEventParam takes every line it is given for a keyword line and stops at one it
  // does not know, so only keyword lines reach it.
  EF_Module::HeaderReader reader(file);
  EF_Module::HeaderLine line;
  while (reader.Next(line)) notes.Offer(line, EF_Module::ParseEventParam, contents.header);
  notes.EndEventFile(reader, file);
}

}  // namespace ensim_info
