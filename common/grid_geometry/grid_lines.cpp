/*
 * Checks the header lines behind a grid, not the values parsed from them, because a half-read
 * number or a missing origin leaves no trace in those values. CheckGridNumbers parses the first
 * word of each line whose keyword is in kGridKeywords. CheckGridOrigin looks for both origin
 * keywords and, when one is missing, adds the lines no parser took, where a misspelling may show.
 * Both report by throwing GeometryError, so CheckGridLines reaches the second only if the first
 * passes.
 */
#include "grid_geometry/grid_lines.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "grid_geometry/geometry_error.h"
#include "text_format/numbers.h"
#include "text_format/utf8.h"

namespace grid_geometry {
namespace {

struct GridKeyword {
  std::string_view lower;    // as the reader gives it
  std::string_view written;  // as messages name it
  bool whole;                // a count, not a real
};

constexpr std::array<GridKeyword, 6> kGridKeywords = {{
    {":xorigin", ":xOrigin", false},
    {":yorigin", ":yOrigin", false},
    {":xdelta", ":xDelta", false},
    {":ydelta", ":yDelta", false},
    {":xcount", ":xCount", true},
    {":ycount", ":yCount", true},
}};

// The most lines that no parser took a message names.
constexpr std::size_t kMostUntaken = 3;

// The first word of a header line's value.
std::string ValueWord(const EF_Module::HeaderLine& line) {
  std::string word;
  std::string rest;
  EF_ParseUtilities::SplitLine(line.value, word, rest);
  return word;
}

// Throws the fault of `line` when its value is not one number whole.
void CheckNumber(const std::string& path, const EF_Module::HeaderLine& line,
                 const GridKeyword& keyword) {
  const std::string word = ValueWord(line);
  float real = 0.0f;
  std::int32_t whole = 0;
  // Counts go through the integer parser, the other four keywords through the real one; the parsed
  // number is dropped, as only success matters.
  if (keyword.whole ? text_format::ParseInteger(word, whole) : text_format::ParseReal(word, real)) {
    return;
  }
  std::string fault = path + " line " + std::to_string(line.number) + ": " +
                      std::string(keyword.written) + " \"" + text_format::Excerpt(word) +
                      "\" is not " + (keyword.whole ? "a whole number" : "a number");
  std::string pointed = word;
  // Only the first comma is replaced, and the hint is given only if the result parses: "-80,5"
  // becomes -80.5. Counts get no hint. The message still quotes the word as the file has it.
  if (const std::size_t comma = pointed.find(','); !keyword.whole && comma != std::string::npos) {
    pointed[comma] = '.';
    if (text_format::ParseReal(pointed, real)) {
      fault += " (a decimal comma: write " + text_format::Excerpt(pointed) + ")";
    }
  }
  throw GeometryError(fault);
}

// "; no reader of an r2c header takes line 7 \":xOrgin 640000.0\"", for the lines of
// `notes` that no parser took; empty when there are none.
std::string Untaken(const EF_Module::HeaderNotes& notes) {
  // Pointers into notes.unrecognised, valid only while notes lives and is unchanged.
  std::vector<const EF_Module::NumberedLine*> lines;
  for (const EF_Module::NumberedLine& line : notes.unrecognised) {
    std::string keyword;
    std::string rest;
    EF_ParseUtilities::SplitLine(line.text, keyword, rest);
    EF_ParseUtilities::ToLowerCase(keyword);
    // The keyword was lower-cased above, so this matches it in any case.
    if (keyword != ":attributeunits") lines.push_back(&line);
  }
  if (lines.empty()) return {};
  std::string text =
      std::string("; no reader of an r2c header takes line") + (lines.size() == 1 ? " " : "s ");
  for (std::size_t i = 0; i < lines.size() && i < kMostUntaken; ++i) {
    // Two lines read "a and b"; five read "a, b and c (and 2 more)".
    if (i > 0) text += i + 1 == lines.size() || i + 1 == kMostUntaken ? " and " : ", ";
    text += std::to_string(lines[i]->number) + " \"" + text_format::Excerpt(lines[i]->text) + "\"";
  }
  if (lines.size() > kMostUntaken) {
    text += " (and " + std::to_string(lines.size() - kMostUntaken) + " more)";
  }
  return text;
}

}  // namespace

void CheckGridNumbers(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken) {
  // A repeated keyword has each of its lines checked, not just the last.
  for (const EF_Module::HeaderLine& line : taken) {
    for (const GridKeyword& keyword : kGridKeywords) {
      if (line.keyword == keyword.lower) CheckNumber(path, line, keyword);
    }
  }
}

void CheckGridOrigin(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken,
                     const EF_Module::HeaderNotes& notes) {
  bool x_origin = false;
  bool y_origin = false;
  for (const EF_Module::HeaderLine& line : taken) {
    x_origin = x_origin || line.keyword == ":xorigin";
    y_origin = y_origin || line.keyword == ":yorigin";
  }
  if (x_origin && y_origin) return;
  const std::string missing = !x_origin && !y_origin ? ":xOrigin or :yOrigin"
                              : !x_origin            ? ":xOrigin"
                                                     : ":yOrigin";
  // Untaken is empty if the parsers took every line, and the message then ends with what the grid
  // needs.
  throw GeometryError(path + ": no " + missing + " line: the grid needs :xOrigin and :yOrigin" +
                      Untaken(notes));
}

void CheckGridLines(const std::string& path, const std::vector<EF_Module::HeaderLine>& taken,
                    const EF_Module::HeaderNotes& notes) {
  CheckGridNumbers(path, taken);
  CheckGridOrigin(path, taken, notes);
}

}  // namespace grid_geometry
