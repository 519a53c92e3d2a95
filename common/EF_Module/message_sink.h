// Where the texts that the EnSim header library prints of its own accord go (a wrong file
// type, an unknown event-file keyword, ...). By default they go to standard output, one
// line at a time; a program that wants them elsewhere (collected for a report, or
// silenced) sets a sink.
#ifndef TARNVALE_EF_MODULE_MESSAGE_SINK_H_
#define TARNVALE_EF_MODULE_MESSAGE_SINK_H_

#include <functional>
#include <string_view>

namespace EF_Module {

// Receives one line of the library's messages, without its line end.
using MessageSink = std::function<void(std::string_view line)>;

// Makes `sink` receive every line the library prints from now on, and returns the sink
// that was in use (an empty function for the default). An empty `sink` restores the
// default, standard output. The sink is one for the whole process: set it from one thread
// and do not call the library from two threads at once, as for the rest of the library.
MessageSink SetMessageSink(MessageSink sink);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_MESSAGE_SINK_H_
