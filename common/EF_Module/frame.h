// The ":Frame" line that opens each frame of values of an r2c file, and the date-and-time
// text of its time stamp (2016/06/05 01:00:00.000).
#ifndef TARNVALE_EF_MODULE_FRAME_H_
#define TARNVALE_EF_MODULE_FRAME_H_

#include <string>
#include <string_view>

#include "EF_Module/records.h"

namespace EF_Module {

// Parses a ":frame" line: the frame number and the step number (integers) and a time
// stamp word, which must be in double quotes to hold both date and time. Returns 0, with
// nothing changed, for any other keyword; -1 when a word is missing or the time stamp
// holds no time (ParseTimeStamp returns 0); 1 otherwise. Fields read before a failing
// step keep their new values, and subString holds the text after the last word taken.
// Throws InputError for a number or a time-stamp part that does not read as an integer.
int ParseFrameLine(FrameRecord& frame, std::string_view keyword, int keyLen,
                   std::string& subString);

// Reads a date-and-time text into `timeStamp`: an optional date "year/month/day"
// followed by a blank, then "hour:minute:second.fraction", where the time may stop after
// the minute or after the hour's colon, and the digits after the point are read as a
// whole number (.5 gives 5, .500 gives 500). Blanks after a separator are skipped; no
// value is checked against a range. Only the fields present are set; a date without a
// time sets what it holds.
// Returns 1 when a time of day was found and read; 0 when the text has no ":", or a
// date with fewer than two "/" or without a blank after the day (the fields read before
// keep their new values). Only the first 32768 characters of `text` count.
// Throws InputError when a part is empty or not an integer (2016//05 01:00, 12:30:15.).
int ParseTimeStamp(TimeStamp& timeStamp, std::string_view text);

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_FRAME_H_
