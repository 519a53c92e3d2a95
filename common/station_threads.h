// The station-thread file: places whose Station ID changed, one a line, their Station IDs
// oldest first, written by met-sta-list --threads for the user to read and edit, and
// read by quarn --threads, which makes one column of each thread.
#ifndef TARNVALE_COMMON_STATION_THREADS_H_
#define TARNVALE_COMMON_STATION_THREADS_H_

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace station_threads {

// The largest Station ID a thread file may name.
inline constexpr std::int32_t kLargestStationId = 99999;

// One place: its Station IDs, oldest first (at least two), and the line that gave it.
struct Thread {
  std::vector<std::int32_t> station_ids;
  int line_number = 0;  // counted from 1
};

// What is wrong with a thread file: the message names the file, the line and the word.
class ThreadFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole `text` of the thread file `file_name` (the name its errors give): a
// UTF-8 byte-order mark and CR LF line ends are allowed; "#" starts a comment that runs
// to the end of its line; blank and comment lines are passed over; every other line is
// one thread, its words (separated by blanks or tabs) Station IDs. Returns the threads
// in file order. Throws ThreadFileError for a word that is not a whole number from 1 to
// kLargestStationId, a line of one Station ID, and a Station ID named a second time (in
// its line or another).
std::vector<Thread> ReadStationThreads(std::string_view text, std::string_view file_name);

}  // namespace station_threads

#endif  // TARNVALE_COMMON_STATION_THREADS_H_
