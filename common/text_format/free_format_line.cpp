/*
 * Appends numbers to the line, each as one blank and then AppendNatural's spelling.
 */
#include "text_format/free_format_line.h"

#include "text_format/numbers.h"

namespace text_format {

FreeFormatLine& FreeFormatLine::operator<<(float value) {
  out_ += ' ';
  AppendNatural(out_, value);
  return *this;
}

FreeFormatLine& FreeFormatLine::AppendInteger(std::int64_t value) {
  out_ += ' ';
  // The integer overload adds no point: 57 gives "57", a float 57 "57.0".
  AppendNatural(out_, value);
  return *this;
}

}  // namespace text_format
