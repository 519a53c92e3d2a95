// Where things sit in a line of the station list "met_sta_list.txt", for the program that
// writes station lists (met-sta-list) and the converter that reads them (quarn):
//
//   columns  1-40   the station name, padded with blanks
//   columns 41-42   the province code
//   column  43      a blank
//   columns 44-     the station number (the archive's Station ID), right-aligned in 3, 4
//                   or 5 columns by its size (area_tarnvale::StationNumberWidth)
//   then 9 columns  three blanks, the first year of daily data in 4, a blank, Y or N
//
// A station line is therefore 55, 56 or 57 characters long (trailing blanks not counted),
// and its length tells where its number ends: in column 46, 47 or 48.
#ifndef TARNVALE_STATION_LIST_LAYOUT_H_
#define TARNVALE_STATION_LIST_LAYOUT_H_

#include <cstddef>
#include <cstdint>

namespace station_list_layout {

inline constexpr std::size_t kNameWidth = 40;
inline constexpr std::size_t kProvinceWidth = 2;

// The first column of the number, counted from 0 (column 44).
inline constexpr std::size_t kNumberStart = kNameWidth + kProvinceWidth + 1;

// The fewest and the most columns a number takes.
inline constexpr std::size_t kNarrowestNumber = 3;
inline constexpr std::size_t kWidestNumber = 5;

// The largest number a line can carry: the widest number field full of nines.
inline constexpr std::int32_t kLargestNumber = 99999;

// The columns after the number.
inline constexpr std::size_t kColumnsAfterNumber = 9;

// The lengths of a station line: 55 and 57.
inline constexpr std::size_t kShortestLine = kNumberStart + kNarrowestNumber + kColumnsAfterNumber;
inline constexpr std::size_t kLongestLine = kNumberStart + kWidestNumber + kColumnsAfterNumber;

// One past the last column of the number in a station line of `line_length` characters
// (kShortestLine to kLongestLine): 46, 47 or 48.
constexpr std::size_t NumberEnd(std::size_t line_length) {
  return line_length - kColumnsAfterNumber;
}

}  // namespace station_list_layout

#endif  // TARNVALE_STATION_LIST_LAYOUT_H_
