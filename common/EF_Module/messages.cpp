/*
 * Joins message pieces into one line and hands it to the process-wide sink, or to standard output
 * while that sink is empty.
 */
#include "EF_Module/messages.h"

#include <iostream>
#include <string>
#include <utility>

#include "EF_Module/message_sink.h"

namespace EF_Module {
namespace {

// The process-wide sink; empty for standard output.
MessageSink& CurrentSink() {
  // Built on first use, so a sink can be set even during another source file's static
  // initialisation.
  static MessageSink sink;
  return sink;
}

}  // namespace

MessageSink SetMessageSink(MessageSink sink) {
  return std::exchange(CurrentSink(), std::move(sink));
}

namespace internal {

void PrintLine(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (std::string_view piece : pieces) line += piece;
  if (const MessageSink& sink = CurrentSink()) {
    sink(line);
    return;
  }
  line += '\n';
  std::cout << line << std::flush;
}

}  // namespace internal
}  // namespace EF_Module
