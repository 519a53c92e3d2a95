// Today's layout of the climate archive's daily downloads
// (en_climate_daily_<PP>_<ClimateID>_<YEAR>_P1D.csv): no header block; the first line is
// the column titles, beginning with "Longitude (x)", and every record holds the station's
// longitude, latitude, name and Climate ID, followed by exactly the 27 fields of a
// classic record.
#ifndef TARNVALE_QUARN_TODAYS_LAYOUT_H_
#define TARNVALE_QUARN_TODAYS_LAYOUT_H_

#include <string_view>

#include "climate_header.h"
#include "problem_log.h"
#include "text_format/text_lines.h"

namespace quarn {

// True when `first_line` (without a byte-order mark) begins with the title
// Longitude (x), quoted or not.
bool IsTodaysLayout(std::string_view first_line);

// Reads the column titles of a file in today's layout and takes the station's name,
// longitude, latitude and Climate ID from its first record (the first line after the
// titles that is not blank), through the same rules as classic header values. `lines`
// stay at the first record. The layout has no elevation.
ClimateHeader ScanTodaysHeader(text_format::TextLines& lines, std::string_view file_name,
                               ProblemLog& problems);

// The classic record within a record of today's layout: its text from the fifth field
// on; empty when the line has fewer than five fields.
std::string_view ClassicPart(std::string_view line);

}  // namespace quarn

#endif  // TARNVALE_QUARN_TODAYS_LAYOUT_H_
