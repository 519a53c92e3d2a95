/*
 * Gathers the library's messages in a string through a sink that captures the object's address, so
 * the destructor must put the old sink back.
 */
#include "library_messages.h"

#include <string_view>
#include <utility>

#include "text_format/fixed_text.h"

namespace ensim_info {

LibraryMessages::LibraryMessages()
    : previous_(EF_Module::SetMessageSink([this](std::string_view line) {
        collected_ += text_format::TrimRight(line);
        collected_ += '\n';
      })) {}

LibraryMessages::~LibraryMessages() {
  EF_Module::SetMessageSink(std::move(previous_));
}

std::string LibraryMessages::Take() {
  // Leaves collected_ empty, so no line is returned twice.
  std::string text = std::exchange(collected_, std::string());
  if (!text.empty()) text.pop_back();  // the last line's end
  return text;
}

}  // namespace ensim_info
