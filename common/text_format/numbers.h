// Numbers as they are read from and written into the plain-text files of the modelling
// system: whole tokens converted without locale, reals straight to single precision.
#ifndef TARNVALE_TEXT_FORMAT_NUMBERS_H_
#define TARNVALE_TEXT_FORMAT_NUMBERS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace text_format {

// Reads `token` as an optionally signed whole decimal number ("17", "+3", "-40").
// Returns false, leaving `value` unchanged, for anything else: an empty token, a point,
// an exponent, letters, or a number outside the 32-bit range.
bool ParseInteger(std::string_view token, std::int32_t& value);

// Reads `token` as a decimal real in the forms a list-directed read accepts: optional
// sign, digits with an optional point (at least one digit), optional exponent introduced
// by e, E, d or D ("2", "2.", ".5", "-1.5e3", "1.0D-2"). The value is rounded once, from
// the decimal text to single precision; a magnitude too small for it (however small) reads
// as zero with the number's sign. Returns false, leaving `value` unchanged, for anything
// else (hexadecimal, inf, nan, junk) and for a magnitude too large for single precision.
bool ParseReal(std::string_view token, float& value);

// Appends `value` in its shortest natural form: the fewest digits that read back as the
// same single-precision number, with ".0" added to a whole number (1.5, -89.9, 2.0).
void AppendNatural(std::string& out, float value);

// Appends `value` in decimal ("57", "-3").
void AppendNatural(std::string& out, std::int64_t value);

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_NUMBERS_H_
