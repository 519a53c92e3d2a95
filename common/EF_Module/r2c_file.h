// The header of an r2c grid file read with one call: the grid's geometry, coordinate
// system and attributes by ParseR2CParam, and the notes of the header. The data part is
// left for the caller (LoadAttributeData, R2CFrameReader).
#ifndef TARNVALE_EF_MODULE_R2C_FILE_H_
#define TARNVALE_EF_MODULE_R2C_FILE_H_

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "EF_Module/header_notes.h"
#include "EF_Module/header_reader.h"
#include "EF_Module/records.h"

namespace EF_Module {

// An ":AttributeUnits" line, which only the rain grid's parser takes (into
// R2CParam::attributeUnits): in the files it follows the ":AttributeName" line of the
// attribute whose units it gives.
struct AttributeUnitsLine {
  int number = 0;          // its line, counted from 1
  std::int32_t after = 0;  // how many attributes were named before it (attCount then)
  std::string units;       // its first value word
};

struct R2CFile {
  R2CParam header;  // attList[0 .. attCount - 1] the attributes named by the header
  HeaderNotes notes;
  // The keyword lines that ParseR2CParam took (result 1), in order.
  std::vector<HeaderLine> taken;
  // The ":AttributeUnits" lines with a value word (also among the unrecognised notes).
  std::vector<AttributeUnitsLine> attributeUnits;
  // Why the header ended (kNotYet after an input error inside it).
  HeaderReader::End headerEnd = HeaderReader::End::kNotYet;
  // The lines of the header as HeaderReader::LinesRead counts them: the data part starts
  // at line headerLines + 1.
  int headerLines = 0;
};

// Reads the header of the r2c file `file` from its current position (line 1) into `read`,
// whose header record it initialises first, walking it with HeaderReader(file, other) and
// offering every keyword line to ParseR2CParam. The stream is left at the start of the
// data part. Throws InputError, its line() the number of the line at fault, for a value
// that does not read and for a line longer than the parsers look at
// (EF_ParseUtilities::kLineWorkLength characters), which is read no further; `read` then holds what
// the lines before it gave, with their notes and the texts printed up to the error.
void ReadR2CHeader(std::istream& file, R2CFile& read,
                   HeaderReader::OtherLine other = HeaderReader::OtherLine::kLeave);

// The same, returning the header read.
R2CFile ReadR2CHeader(std::istream& file,
                      HeaderReader::OtherLine other = HeaderReader::OtherLine::kLeave);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_R2C_FILE_H_
