// The transfers of met-fetch on libcurl's multi interface, in one thread: a few requests
// at a time over kept-alive connections, a pause between the starts of requests to one
// host, a time-out on every request, and retries after growing waits of what may pass
// (time-outs, failed connections, bodies cut short, 5xx and 429 answers, whose
// Retry-After is honoured). A body that arrives with status 200 is handed to the caller,
// which checks and keeps it.
#ifndef TARNVALE_MET_FETCH_TRANSFERS_H_
#define TARNVALE_MET_FETCH_TRANSFERS_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "options.h"
#include "plan.h"

namespace met_fetch {

// What the caller made of a body of status 200.
struct Verdict {
  std::optional<std::string> fault;  // why it was not kept; nullopt: kept
  bool may_pass = false;             // a fault that another attempt may not have (a cut body)
};

// How one download ended.
struct Outcome {
  bool fetched = false;
  std::string failure;  // why not, with the attempts made
};

// Takes a body of status 200 for the download at the index given.
using KeepBody = std::function<Verdict(std::size_t index, const std::string& body)>;
// Told of each download as it ends, with the counts so far.
using Ended = std::function<void(std::size_t index, const Outcome& outcome)>;

// The most a body may hold: a year of daily data is about 100 kB.
inline constexpr std::size_t kLargestBody = 16u << 20;
// The longest wait before a retry, whatever the settings or a Retry-After ask.
inline constexpr double kLongestWait = 600.0;

// Fetches the `downloads` with `settings`, handing each body of status 200 to `keep` and
// telling `ended` of each download as it ends. Returns the outcomes in the order of
// `downloads`. Throws RunError when libcurl cannot be set up.
std::vector<Outcome> FetchAll(const std::vector<Download>& downloads,
                              const TransferSettings& settings, const KeepBody& keep,
                              const Ended& ended);

}  // namespace met_fetch

#endif  // TARNVALE_MET_FETCH_TRANSFERS_H_
