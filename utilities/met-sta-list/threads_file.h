// The station-thread file of met-sta-list: the threads it proposes, one place a line
// (its Station IDs oldest first, separated by blanks), each after comment lines that give
// every link with its distance, elevations, years and shared word, so that the user can
// check and edit them before quarn --threads reads the file.
#ifndef TARNVALE_MET_STA_LIST_THREADS_FILE_H_
#define TARNVALE_MET_STA_LIST_THREADS_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "thread_rule.h"

namespace met_sta_list {

// Where a thread file comes from: the inventory as named on the command line, the date of
// its snapshot, and how many stations were listed.
struct ThreadsSource {
  std::string inventory;
  std::optional<std::string> date;
  std::size_t listed = 0;
};

// The whole text of the file for `threads`: a header of comments (what the file is, the
// program and inventory it comes from, the rule), each thread after the comments on its
// links, then the candidates that were not joined, as comments only. Every line ends in
// a line end.
std::string ThreadsFileText(const Threads& threads, const ThreadsSource& source);

}  // namespace met_sta_list

#endif  // TARNVALE_MET_STA_LIST_THREADS_FILE_H_
