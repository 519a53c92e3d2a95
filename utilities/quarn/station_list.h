// The station list "met_sta_list.txt": a fixed-column listing with one or more adjacent
// lines per station. Each run of adjacent lines with the same station key gives one
// station, numbered by the number field of its first line.
#ifndef TARNVALE_QUARN_STATION_LIST_H_
#define TARNVALE_QUARN_STATION_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run_context.h"

namespace quarn {

// Takes the lines of a station list one by one and tells what each one means. The station
// key of a line is its text from column 44 to the end of its number field, which ends in
// column 46, 47 or 48 for a line of 55, 56 or 57 characters (trailing blanks not counted).
class StationLineReader {
 public:
  struct Line {
    enum class Kind {
      kBlank,        // nothing but blanks: skipped
      kWrongLength,  // not 55, 56 or 57 characters: skipped
      kSameStation,  // same key as the line before: part of the current station
      kNewStation,   // a new key: `number` holds the station number
      kUnreadable,   // a new key whose number field is not a number
    };
    Kind kind;
    std::string_view text;  // the line's text without trailing blanks
    std::int32_t number = 0;
  };

  // Looks at one line (only its first 80 characters count). A skipped line does not
  // change the key that the next line is compared with.
  Line Take(std::string_view line);

 private:
  std::string previous_key_;  // blank-trimmed key of the last line that was not skipped
};

// Reads an integer field: blanks are ignored, a field of blanks is 0, an optional sign may
// lead the digits. Returns false for any other character.
bool ReadIntegerField(std::string_view field, std::int32_t& value);

// The name of the station list in the working directory.
inline constexpr char kStationListName[] = "met_sta_list.txt";

// A station of the list: its number and the line that gave it.
struct ListedStation {
  std::int32_t number;
  int line_number;  // counted from 1
};

// Ends the run with a Stop, after the console lines that say so, when the working
// directory holds no station list: checked before anything is written.
void CheckStationListExists(Console& console);

// Ends the run with a Stop, before anything is written, when the station list of the
// working directory holds no station line (it is empty, or all its lines are blank or of
// other lengths): such a run would convert nothing and leave the previous run's tb0
// files beside a station location file without stations. A list that cannot be read, or
// whose first station line has no number, is left to ReadStationList.
void CheckStationListHasStations();

// Reads the station list of the working directory, which CheckStationListExists and
// CheckStationListHasStations have checked, and returns its stations in list order. Lines
// that are skipped for their length are reported in the problems log. Ends the run with a
// Stop when the list cannot be read, holds a number field that is not a number, names
// more stations than the table can hold, or none.
std::vector<ListedStation> ReadStationList(RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_STATION_LIST_H_
