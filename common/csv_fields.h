// Fields of one line of comma-separated values as spreadsheets and the climate archive
// write them: a field that begins with a double quote runs to its closing quote, so it may
// hold commas, and "" inside it stands for one quote character.
#ifndef TARNVALE_CSV_FIELDS_H_
#define TARNVALE_CSV_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// Splits `line` (one line, without its line end) at the commas that are not inside a
// quoted field, and puts the fields into `fields` (cleared first) as raw pieces of `line`:
// the quotes of a quoted field are part of its piece, so joining the pieces with commas
// gives `line` back. A field is quoted when its first character is a double quote; it
// then runs to the next lone quote ("" is an escaped quote, not the end) and on to the
// next comma, and a quote that is never closed runs to the end of the line. A quote
// elsewhere is an ordinary character. An empty line is one empty field. Returns the
// number of fields. Allocates nothing once `fields` has held that many fields.
std::size_t SplitRawFields(std::string_view line, std::vector<std::string_view>& fields);

// The text of `line` from the start of its field number `first` (counted from 0) to its
// end, as SplitRawFields would find that field; empty when the line has no such field.
// Reads only the fields before it.
std::string_view FieldsFrom(std::string_view line, std::size_t first);

// The value of a raw field from SplitRawFields. A quoted field gives its text between
// the quotes with "" turned into one quote; text after the closing quote (malformed, but
// written by some tools) is kept as it stands, and an unclosed field runs to its end. An
// unquoted field is its value exactly: blanks are not trimmed, since they belong to the
// value in comma-separated text.
std::string FieldValue(std::string_view raw);

}  // namespace csv

#endif  // TARNVALE_CSV_FIELDS_H_
