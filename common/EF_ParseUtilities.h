// Text and date helpers of the EnSim header library: splitting a header line into its
// keyword and the rest, counting words, normalising tabs, path separators and letter case,
// testing for numeric text, and converting calendar dates to Julian Day Numbers and back.
//
// Texts follow the blank-padded convention of the headers: trailing blanks carry no
// meaning, and a text result holds no trailing blanks. No helper keeps state between
// calls, so they may be used from several threads.
#ifndef TARNVALE_EF_PARSEUTILITIES_H_
#define TARNVALE_EF_PARSEUTILITIES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace EF_ParseUtilities {

// Only this many leading characters of a line take part in SplitLine and CountWords, and
// of a path in ExtractFileNameRoot; the rest is ignored.
inline constexpr std::size_t kLineWorkLength = 32768;
inline constexpr std::size_t kPathWorkLength = 4096;

// Splits `line` into its first item and the rest. Tabs count as blanks and leading
// blanks are skipped. The first item is the first blank-delimited word or, when the line
// starts with a double quote that is closed later on the line, the text between the
// quotes (blanks kept). An opening quote that is never closed becomes a blank and the
// line splits at its first blank, so `first` then begins with a blank. `rest` is what
// follows the first item, leading blanks removed.
// Returns 0 for a blank line (both outputs unchanged), 1 when the line holds only the
// first item (`rest` empty), 2 otherwise. Never fails; `line` may alias an output.
int SplitLine(std::string_view line, std::string& first, std::string& rest);

// Returns the number of words in `line`: maximal runs of characters other than blank and
// tab. Quotes and commas do not separate words. A blank text has 0 words.
int CountWords(std::string_view line);

// Stores in `root` the last part of `path` once "/" and the file-separator control
// character (code 28) have become blanks: the file name with its extension
// ("data/run1/flow.tb0" gives "flow.tb0"; a backslash is no separator here).
// Returns 0 and leaves `root` unchanged when nothing but separators and blanks is left,
// 1 otherwise.
int ExtractFileNameRoot(std::string_view path, std::string& root);

// Replaces every tab of `line` by a blank. Returns true if some tab was replaced.
bool Detab(std::string& line);

// Replaces every "/" and every code-28 character of `line` by a blank. Returns true if
// some character was replaced.
bool Deslash(std::string& line);

// Turns the letters A to Z of `line` into a to z; every other character stays. Returns
// true if some letter was changed.
bool ToLowerCase(std::string& line);

// Returns true when every character of `text` up to its last non-blank is a digit, ".",
// "-" or "+". Order and count of signs and points are not checked ("1-2" and "+." are
// numbers, "1e5" is not); a blank text is a number, a leading blank makes it not one.
bool IsNumber(std::string_view text);

// Returns the Julian Day Number of a date of the proleptic Gregorian calendar
// (2000-01-01 gives 2451545). Month and day are not checked: values outside the calendar
// give the arithmetic result. Integer arithmetic truncating toward zero; a result beyond
// the 32-bit range wraps around.
std::int32_t JDate(std::int32_t year, std::int32_t month, std::int32_t day);

// Converts the Julian Day Number `julianDay` into its calendar date (2451545 gives
// 2000-01-01), by the inverse arithmetic of JDate. Never fails; results beyond the 32-bit
// range wrap around.
void GDate(std::int32_t julianDay, std::int32_t& year, std::int32_t& month, std::int32_t& day);

}  // namespace EF_ParseUtilities

#endif  // TARNVALE_EF_PARSEUTILITIES_H_
