// Fixed-width output fields: numbers right-aligned in fixed point, integers right-aligned,
// texts left-aligned. A number that does not fit its field is written as a field of
// asterisks, so a column never shifts and a reader sees at once that the value was lost.
//
// Each field comes in two forms: Write* puts exactly `width` characters at `out` and
// returns the position after them (for writers that fill a buffer in place); Append*
// adds the field to a string.
#ifndef TARNVALE_TEXT_FORMAT_FIXED_FIELD_H_
#define TARNVALE_TEXT_FORMAT_FIXED_FIELD_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace text_format {

// `value` in fixed point with `decimals` digits after the point, rounded to the nearest
// (exact ties to even), right-aligned in `width` characters. With no decimals the point
// is kept and no digit follows it (245.0 in 10 gives "      245."). A value that needs
// more than `width` characters, or is not finite, gives `width` asterisks.
char* WriteFixed(char* out, double value, int width, int decimals);
// The same for a single-precision value, with the same result, written without a general
// decimal conversion: the hot path of the series and log writers.
char* WriteFixed(char* out, float value, int width, int decimals);

// `value` right-aligned in `width` characters, or `width` asterisks if it does not fit.
char* WriteInteger(char* out, std::int64_t value, int width);

void AppendFixed(std::string& out, double value, int width, int decimals);
void AppendFixed(std::string& out, float value, int width, int decimals);
void AppendInteger(std::string& out, std::int64_t value, int width);

// Appends `text` left-aligned in `width` characters: padded with blanks, or cut to its
// first `width` characters.
void AppendText(std::string& out, std::string_view text, int width);

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_FIXED_FIELD_H_
