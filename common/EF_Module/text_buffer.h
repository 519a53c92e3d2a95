// A text written in place, as the r2c frame writer writes frames a piece at a time: room is
// reserved for the longest text a piece may take, and only what was written is kept.
// Unlike a string it does not clear the room it grows by, and it keeps its room when
// cleared, from frame to frame.
#ifndef TARNVALE_EF_MODULE_TEXT_BUFFER_H_
#define TARNVALE_EF_MODULE_TEXT_BUFFER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace EF_Module {

class TextBuffer {
 public:
  // Returns room for `n` characters at the end of the text.
  char* Reserve(std::size_t n) {
    if (size_ + n > capacity_) {
      const std::size_t capacity = std::max(size_ + n, 2 * capacity_);
      std::unique_ptr<char[]> grown(new char[capacity]);
      if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
      data_ = std::move(grown);
      capacity_ = capacity;
    }
    return data_.get() + size_;
  }
  // Keeps what was written in the reserved room up to `end`.
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
  void Append(std::string_view text) {
    char* out = Reserve(text.size());
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    Commit(out + text.size());
  }
  void Clear() { size_ = 0; }
  std::string_view view() const { return std::string_view(data_.get(), size_); }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_TEXT_BUFFER_H_
