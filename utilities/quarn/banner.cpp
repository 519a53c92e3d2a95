/*
 * Keeps the banner box as a table of text lines and prints it to the console in order, with an
 * empty line after it. The shape of the table is checked during compilation, so a line of the
 * wrong width stops the build instead of spoiling the box.
 */
#include "banner.h"

#include <array>
#include <string_view>

namespace quarn {
namespace {

constexpr std::string_view kStars = "********************************************************";
constexpr std::string_view kBox = "*                                                      *";

// The count must match the lines: one too many does not compile, and one too few leaves an empty
// entry, which the width check rejects.
constexpr std::array<std::string_view, 17> kBanner = {
    kStars,
    kBox,
    "*      #####   #     #     #     ######   #     #      *",
    "*     #     #  #     #    # #    #     #  ##    #      *",
    "*     #     #  #     #   #   #   #     #  # #   #      *",
    "*     #     #  #     #  #     #  ######   #  #  #      *",
    "*     #   # #  #     #  #######  #   #    #   # #      *",
    "*     #    #   #     #  #     #  #    #   #    ##      *",
    "*      #### #   #####   #     #  #     #  #     #      *",
    kBox,
    "*     Write yyymmdd_tag.tb0 files from raw data        *",
    kBox,
    kBox,
    "*          Version  3           May 28, 2016           *",
    kBox,
    kBox,
    kStars,
};

constexpr bool EveryLineIs56Wide() {
  for (std::string_view line : kBanner) {
    // Width is tested first, so front and back are not called on an empty line.
    if (line.size() != 56 || line.front() != '*' || line.back() != '*') return false;
  }
  return true;
}
static_assert(EveryLineIs56Wide(), "the banner box is 56 characters wide");

}  // namespace

void ShowBanner(Console& console) {
  for (std::string_view line : kBanner) console.Line(text_format::FreeFormatLine() << line);
  console.Empty();
}

}  // namespace quarn
