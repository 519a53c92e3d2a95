// The --json report of ensim-info as a document of nlohmann-json (an ordered_json, so
// that members keep the order in which they were added and a report always lists its
// keys in the same order), and the writer that gives the report its bytes.
//
// Texts are byte strings, as read from the files. Written out, every valid UTF-8
// sequence is passed through unchanged, and every byte that is not part of a valid UTF-8
// sequence is written as \u00XX, its Latin-1 reading (the byte 0xFF becomes \u00ff, that
// is "ÿ"). Quotes, backslashes and control characters (and DEL) are escaped. The output
// is therefore valid JSON in UTF-8 for any input bytes. (nlohmann-json's own dump refuses
// or replaces such bytes, writes 1.0 for 1, and puts every element of an array on a line
// of its own: the report keeps its layout and its bytes.)
#ifndef TARNVALE_ENSIM_INFO_JSON_H_
#define TARNVALE_ENSIM_INFO_JSON_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ensim_info::json {

using Json = nlohmann::ordered_json;

// A single-precision value as the number of its shortest decimal form: -114.07f is held
// as the double -114.07 (not -114.06999969482422), so that it is written as -114.07;
// null when it is not finite.
Json Number(float value);

// Appends `text` to `out` as a JSON string, quotes included, escaped as described above.
void AppendString(std::string& out, std::string_view text);

// Appends `value` as the shortest decimal text that reads back as the same number
// (1.0 gives 1); a value that is not finite gives null.
void AppendNumber(std::string& out, double value);

// Returns `value` as indented JSON text ending in a newline: an array or object that
// holds no arrays or objects is written on one line, any other one with each element or
// member on a line of its own, indented by two blanks per level.
std::string Write(const Json& value);

}  // namespace ensim_info::json

#endif  // TARNVALE_ENSIM_INFO_JSON_H_
