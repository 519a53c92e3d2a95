// UTF-8 as the programs meet it in names and texts read from files, which may be UTF-8 or
// not: the length of a valid sequence, where a text may be cut without splitting a
// character, and the excerpt of a long text that a message quotes.
#ifndef TARNVALE_TEXT_FORMAT_UTF8_H_
#define TARNVALE_TEXT_FORMAT_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace text_format {

// The length (1 to 4) of the valid UTF-8 sequence that starts `text`, or 0 when it starts
// none: an empty text, a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF, or a sequence cut short.
std::size_t Utf8SequenceLength(std::string_view text);

// Whether all of `text` is valid UTF-8.
bool IsUtf8(std::string_view text);

// The length of the longest start of `text` of at most `most` bytes that does not end
// inside a character: a lead byte is not kept without the continuation bytes that follow
// it. Texts that are not UTF-8 are cut as they come.
std::size_t Utf8CutLength(std::string_view text, std::size_t most);

// How much of an input line a message quotes.
inline constexpr std::size_t kExcerptLength = 200;

// `text` when it has at most `most` bytes; else its first bytes, cut where a character
// ends (Utf8CutLength), followed by "...".
std::string Excerpt(std::string_view text, std::size_t most = kExcerptLength);

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_UTF8_H_
