/*
 * Swaps a collecting sink in and out; lines_ is declared before previous_, so it exists before the
 * new sink can append.
 */
#include "EF_Module/message_capture.h"

#include <string_view>
#include <utility>

namespace EF_Module {

MessageCapture::MessageCapture()
    : previous_(SetMessageSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

MessageCapture::~MessageCapture() {
  SetMessageSink(std::move(previous_));
}

std::vector<std::string> MessageCapture::Take() {
  return std::exchange(lines_, {});
}

}  // namespace EF_Module
