// Texts of the inventory as met-sta-list writes them into its station list and its script:
// control characters (a tab, a stray line end) become blanks, so that a name stays on its
// line and in its columns.
#ifndef TARNVALE_MET_STA_LIST_PRINTABLE_TEXT_H_
#define TARNVALE_MET_STA_LIST_PRINTABLE_TEXT_H_

#include <string>
#include <string_view>

namespace met_sta_list {

// Returns `text` with each control character (0x00-0x1F, 0x7F) replaced by a blank; every
// other byte, UTF-8 ones included, is kept.
inline std::string PrintableText(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return printable;
}

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_PRINTABLE_TEXT_H_
