// The station numbers of a station list (met_sta_list.txt) as quarn's station-list reader
// takes them, for the tests of the programs that write such lists.
#ifndef TARNVALE_TESTS_LISTED_STATIONS_H_
#define TARNVALE_TESTS_LISTED_STATIONS_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "station_list.h"

namespace listed_stations {

// The station numbers that quarn's station-list reader takes from `list`; fails the test
// for a line that is not a station line of 55, 56 or 57 characters or repeats a key.
inline std::vector<std::int32_t> StationsAsQuarnReadsThem(const std::string& list) {
  quarn::StationLineReader reader;
  std::vector<std::int32_t> numbers;
  std::size_t begin = 0;
  while (begin < list.size()) {
    const std::size_t end = list.find('\n', begin);
    const std::string line = list.substr(begin, end - begin);
    EXPECT_TRUE(line.size() >= 55 && line.size() <= 57) << '"' << line << '"';
    const quarn::StationLineReader::Line taken = reader.Take(line);
    EXPECT_EQ(taken.text.size(), line.size()) << "a station line never ends in a blank";
    EXPECT_EQ(taken.kind, quarn::StationLineReader::Line::Kind::kNewStation) << line;
    numbers.push_back(taken.number);
    begin = end == std::string::npos ? list.size() : end + 1;
  }
  return numbers;
}

}  // namespace listed_stations

#endif  // TARNVALE_TESTS_LISTED_STATIONS_H_
