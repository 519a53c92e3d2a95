// A tb0 time-series file read whole with one call: its header by the general tb0 parsers
// (ParseTB0Param, ParseTB0ColumnMetaData for the column block, ParseTB0SeriesStart for
// the start of the series), the notes of its header, and the values and times of its data
// lines (ReadTB0Data).
#ifndef TARNVALE_EF_MODULE_TB0_FILE_H_
#define TARNVALE_EF_MODULE_TB0_FILE_H_

#include <istream>
#include <vector>

#include "EF_Module/header_notes.h"
#include "EF_Module/header_reader.h"
#include "EF_Module/records.h"
#include "EF_Module/tb0_data.h"

namespace EF_Module {

struct TB0File {
  TB0Param header;
  TB0ColumnMetaData columns;
  // start from ":StartDate" and ":StartTime"; values and times from the data part (empty
  // after ReadTB0Header alone).
  TB0Series series;
  HeaderNotes notes;
  // The keyword lines that a parser took (result 1), in order; the ":ColumnMetaData" and
  // ":EndColumnMetaData" lines, which open and close the column block, are in no list.
  std::vector<HeaderLine> taken;
  // Why the header ended (kNotYet after an input error inside it).
  HeaderReader::End headerEnd = HeaderReader::End::kNotYet;
  // The lines of the header as HeaderReader::LinesRead counts them: the data part starts
  // at line headerLines + 1.
  int headerLines = 0;
};

// Reads the header of the tb0 file `file` from its current position (line 1) into `read`,
// whose records it initialises first, walking it with HeaderReader(file, other): the lines
// between ":ColumnMetaData" and ":EndColumnMetaData" go to ParseTB0ColumnMetaData, the
// others to ParseTB0Param and, when it returns 0, to ParseTB0SeriesStart (a line is
// unrecognised when both return 0). The stream is left at the start of the data part.
// Throws InputError, its line() the number of the line at fault, for a value that does
// not read and for a line longer than the parsers look at
// (EF_ParseUtilities::kLineWorkLength characters), which is read no further; `read` then holds what
// the lines before it gave, with their notes and the texts printed up to the error.
void ReadTB0Header(std::istream& file, TB0File& read,
                   HeaderReader::OtherLine other = HeaderReader::OtherLine::kLeave);

// Reads the whole tb0 file `file`: ReadTB0Header, then the data part with ReadTB0Data for
// the header's colCount and deltaT. Throws InputError with the line at fault, as these do.
TB0File ReadTB0File(std::istream& file,
                    HeaderReader::OtherLine other = HeaderReader::OtherLine::kLeave);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_TB0_FILE_H_
