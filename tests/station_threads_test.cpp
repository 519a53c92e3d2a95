// The station-thread file as met-sta-list writes it and a user edits it: comments, blank
// lines, blanks and tabs, CR LF and a byte-order mark; its errors are tested end to end
// with quarn (quarn_real_data_test.cpp).
#include "station_threads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace station_threads {
namespace {

// Drops the line numbers so that one comparison covers the number of threads, their order and the
// order of IDs within them.
std::vector<std::vector<std::int32_t>> IdsOf(const std::vector<Thread>& threads) {
  std::vector<std::vector<std::int32_t>> ids;
  for (const Thread& thread : threads) ids.push_back(thread.station_ids);
  return ids;
}

TEST(StationThreads, ReadsWhatMetStaListWritesAndAUserEdits) {
  // Line ends are mixed on purpose, and the last line has none. "99999 1" holds both ends of the
  // ID range and shows that IDs keep the order of the file, not numeric order.
  const std::string text =
      "\xEF\xBB\xBF# Station threads: one place a line, Station IDs oldest first.\r\n"
      "#\r\n"
      "# PETAWAWA A (ON 4352) -> PETAWAWA AWOS 2 (ON 47527): 0.0 km apart\r\n"
      "4352 47527\r\n"
      "\r\n"
      "  \t\r\n"
      "\t3649  30598\t51158   # three IDs, kept by hand\n"
      "99999 1";
  const std::vector<Thread> threads = ReadStationThreads(text, "threads.txt");
  EXPECT_EQ(IdsOf(threads), (std::vector<std::vector<std::int32_t>>{
                                {4352, 47527}, {3649, 30598, 51158}, {99999, 1}}));
  EXPECT_EQ(threads[0].line_number, 4);
  EXPECT_EQ(threads[1].line_number, 7);
  EXPECT_TRUE(ReadStationThreads("# nothing but comments\n\n", "threads.txt").empty());
}

TEST(StationThreads, ABadWordNamesItsLineAndItsText) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"4352 47527#comment\n4352x 1\n",
       "t.txt line 2: \"4352x\" is not a Station ID (a whole number from 1 to 99999)"},
      {"4352 0047527\n",
       "t.txt line 1: \"0047527\" is not a Station ID (a whole number from 1 to 99999)"},
      {"1 2 3 2\n",
       "t.txt line 1: Station ID \"2\" is named a second time (first on line 1): a station is on "
       "one thread"},
      {"12 # 13\n",
       "t.txt line 1: \"12\" alone: a thread names at least two Station IDs, oldest first"},
  };
  for (const auto& c : cases) {
    try {
      ReadStationThreads(c.text, "t.txt");
      // Reached only when nothing was thrown; without it a wrongly accepted text would pass
      // unnoticed.
      ADD_FAILURE() << c.text;
    } catch (const ThreadFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace station_threads
