// A scoped capture of the texts that the EnSim header library prints of its own accord: for
// as long as a MessageCapture lives, the message sink is the capture, which keeps every line
// until taken; when it ends, the sink that was in use before is restored. Captures may
// nest (the inner one holds the lines printed during its lifetime); the sink being one for
// the process, they are used from one thread.
#ifndef TARNVALE_EF_MODULE_MESSAGE_CAPTURE_H_
#define TARNVALE_EF_MODULE_MESSAGE_CAPTURE_H_

#include <string>
#include <vector>

#include "EF_Module/message_sink.h"

namespace EF_Module {

class MessageCapture {
 public:
  MessageCapture();
  ~MessageCapture();
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  // The lines printed since the capture began or since the last call, in order, each as
  // the library printed it (without its line end).
  std::vector<std::string> Take();

 private:
  std::vector<std::string> lines_;
  MessageSink previous_;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_MESSAGE_CAPTURE_H_
