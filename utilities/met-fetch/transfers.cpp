/*
 * Runs many downloads at once on a single thread with libcurl's multi interface. A Job moves from
 * waiting_ to active_ when StartReady gives it a Transfer; Harvest takes it out when libcurl
 * reports the end, Judge turns the result into a verdict, and Settle either records the outcome or
 * puts the job back with a later start time. The loop ends when both lists are empty, so each job
 * must end in Settle. The callbacks `keep` and `ended` run inside this loop, and a slow one holds
 * up the other transfers.
 */
#include "transfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>

#include "command_line.h"

namespace met_fetch {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The host of `url` ("climate.weather.gc.ca", "127.0.0.1:8080"), for the pause between
// requests to one host.
std::string HostOf(const std::string& url) {
  std::size_t begin = url.find("://");
  // Without "://" the host is taken from the start of the text. When no path, query or fragment
  // follows, the length given to substr is larger than the rest, and substr stops at the end.
  begin = begin == std::string::npos ? 0 : begin + 3;
  return url.substr(begin, url.find_first_of("/?#", begin) - begin);
}

// A download on its way, and the attempts it has had.
struct Job {
  // The position in the list of downloads, and equally in outcomes_.
  std::size_t index = 0;
  int attempts = 0;
  // The default is the clock's epoch; the constructor and Settle set the real time before the job
  // waits.
  Clock::time_point not_before{};
};

// libcurl holds the address of this object as the target of TakeBytes, so it must not move while
// the transfer runs. That is why active_ stores unique_ptrs: the vector may shift its pointers,
// but the objects stay put.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  std::string body;
  bool too_large = false;
};

extern "C" std::size_t TakeBytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // The limit is applied while the bytes arrive, so an endless answer cannot fill the memory. The
  // flag lets Judge tell this stop from another write error.
  if (transfer.body.size() + bytes > kLargestBody) {
    transfer.too_large = true;
    return 0;  // ends the transfer with CURLE_WRITE_ERROR
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// Whether a transfer that ended with `code` may pass at another attempt.
bool MayPass(CURLcode code) {
  // Time-outs and broken or refused connections may be gone a moment later. Anything not listed,
  // such as a malformed address, is taken as final, so a new libcurl code is not retried until it
  // is added here.
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return true;
    default:
      return false;
  }
}

// What an attempt came to: kept, or a fault that may pass or not, with the wait the
// server asked for (Retry-After).
struct Attempt {
  Verdict verdict;
  double server_wait = 0.0;
};

class Transfers {
 public:
  Transfers(const std::vector<Download>& downloads, const TransferSettings& settings,
            const KeepBody& keep, const Ended& ended)
      : downloads_(downloads),
        settings_(settings),
        keep_(keep),
        ended_(ended),
        outcomes_(downloads.size()),
        multi_(curl_multi_init()) {
    if (multi_ == nullptr) throw RunError("libcurl could not be set up");
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, long{settings.parallel});
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, long{settings.parallel});
    for (std::size_t i = 0; i < downloads.size(); ++i) waiting_.push_back({i, 0, Clock::now()});
  }
  ~Transfers() {
    // active_ still holds transfers only when an exception leaves Run. Their easy handles must be
    // removed and freed before the multi handle is cleaned up.
    for (auto& transfer : active_) Drop(*transfer);
    curl_multi_cleanup(multi_);
  }
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;

  std::vector<Outcome> Run() {
    // Each round starts what is due, lets libcurl move data without blocking, settles what has
    // ended and then sleeps in the poll. Harvest can refill waiting_ with retries, so the loop has
    // to look at both lists.
    while (!waiting_.empty() || !active_.empty()) {
      StartReady();
      int running = 0;
      curl_multi_perform(multi_, &running);
      Harvest();
      curl_multi_poll(multi_, nullptr, 0, WaitMs(), nullptr);
    }
    // The outcomes are moved out, so an object can be run only once.
    return std::move(outcomes_);
  }

 private:
  // Starts the waiting jobs whose time has come, while there is room and the pause of
  // their host allows.
  void StartReady() {
    const Clock::time_point now = Clock::now();
    for (auto job = waiting_.begin(); job != waiting_.end();) {
      if (active_.size() >= static_cast<std::size_t>(settings_.parallel)) return;
      const std::string host = HostOf(downloads_[job->index].url);
      const auto next = next_start_.find(host);
      // A job that must wait is stepped over, not waited for, so jobs for other hosts behind it
      // can still start.
      if (job->not_before > now || (next != next_start_.end() && next->second > now)) {
        ++job;
        continue;
      }
      // `now` is fixed for the whole pass, so with a pause above 0 a host gets at most one start
      // per pass; with a pause of 0 several can start together.
      next_start_[host] = now + Seconds(settings_.pause);
      Start(*job);
      // Erased only after Start, which reads the job through a reference into this vector.
      job = waiting_.erase(job);
    }
  }

  void Start(const Job& job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = job;
    transfer->job.attempts += 1;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) throw RunError("libcurl could not be set up");
    transfer->easy = easy;
    // Rounded up because libcurl reads a time-out of 0 as no limit: 0.0004 s is 0.4 ms and becomes
    // 1, where plain truncation would give 0.
    const auto timeout_ms = static_cast<long>(std::ceil(settings_.timeout * 1000.0));
    curl_easy_setopt(easy, CURLOPT_URL, downloads_[job.index].url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TakeBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent_.c_str());
    // libcurl also speaks schemes such as file and ftp. These two options hold the address from
    // the template, and each redirect it leads to, to HTTP and HTTPS.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_multi_add_handle(multi_, easy);
    active_.push_back(std::move(transfer));
  }

  void Drop(Transfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  Attempt Judge(Transfer& transfer, CURLcode code) {
    const double limit = settings_.timeout;
    if (code != CURLE_OK) {
      // Asked before the code itself: the stop made by TakeBytes arrives as a plain write error,
      // whose text would not tell the user about the size.
      if (transfer.too_large) {
        return {
            {"larger than " + std::to_string(kLargestBody >> 20) + " MB: not a year of daily data",
             false}};
      }
      if (code == CURLE_OPERATION_TIMEDOUT) {
        char text[64];
        std::snprintf(text, sizeof text, "no whole answer within %g s", limit);
        return {{text, true}};
      }
      if (code == CURLE_PARTIAL_FILE) return {{"cut short: the connection ended mid-body", true}};
      return {{std::string(curl_easy_strerror(code)), MayPass(code)}};
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status == 200) return {keep_(transfer.job.index, transfer.body)};
    curl_off_t retry_after = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RETRY_AFTER, &retry_after);
    // 429 (too many requests) and the 5xx errors speak of the server's present state and may pass;
    // another status, such as 404, would come back the same.
    const bool may_pass = status == 429 || status >= 500;
    return {{"HTTP status " + std::to_string(status), may_pass},
            static_cast<double>(std::max<curl_off_t>(retry_after, 0))};
  }

  void Harvest() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::ranges::find_if(active_, [message](const auto& transfer) {
        return transfer->easy == message->easy_handle;
      });
      if (found == active_.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(*found);
      active_.erase(found);
      // Must come before Drop: Judge still queries the easy handle, and removing the handle from
      // the multi handle makes `message` invalid.
      const Attempt attempt = Judge(*transfer, message->data.result);
      Drop(*transfer);
      Settle(transfer->job, attempt);
    }
  }

  // Ends the job of an attempt, or puts it back to wait for its next one.
  void Settle(Job job, const Attempt& attempt) {
    Outcome& outcome = outcomes_[job.index];
    if (!attempt.verdict.fault) {
      outcome.fetched = true;
      ended_(job.index, outcome);
      return;
    }
    // `attempts` already counts the one just ended, so 4 retries allow 5 attempts in all. With a
    // retry wait of 2 s the waits are 2, 4, 8 and 16 s, before the cap.
    if (attempt.verdict.may_pass && job.attempts <= settings_.retries) {
      const double doubled = settings_.retry_wait * std::pow(2.0, job.attempts - 1);
      // The server's Retry-After can lengthen the wait but not shorten it, and kLongestWait caps
      // both.
      const double wait = std::min(kLongestWait, std::max(doubled, attempt.server_wait));
      job.not_before = Clock::now() + Seconds(wait);
      waiting_.push_back(job);
      return;
    }
    outcome.failure = *attempt.verdict.fault;
    if (job.attempts > 1) outcome.failure += " (" + std::to_string(job.attempts) + " attempts)";
    ended_(job.index, outcome);
  }

  // How long to wait for the transfers before the next look at the waiting jobs: until
  // the first may start, at most 100 ms, none when one may start now; while every place is
  // taken, until a transfer moves.
  int WaitMs() const {
    if (waiting_.empty() || active_.size() >= static_cast<std::size_t>(settings_.parallel)) {
      return 100;  // the poll ends sooner when a transfer moves
    }
    const Clock::time_point now = Clock::now();
    Clock::time_point first = now + std::chrono::milliseconds(100);
    for (const Job& job : waiting_) {
      Clock::time_point at = job.not_before;
      const auto next = next_start_.find(HostOf(downloads_[job.index].url));
      // A job may start only when both its own wait and the pause of its host are over, the same
      // two conditions that StartReady tests.
      if (next != next_start_.end()) at = std::max(at, next->second);
      first = std::min(first, at);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(first - now).count();
    // A start time already past gives a negative number, which becomes 0 so that the poll returns
    // at once.
    return static_cast<int>(std::clamp<long long>(ms, 0, 100));
  }

  // These four are references, so what the caller passed must outlive the object; FetchAll keeps
  // it only for the length of its call.
  const std::vector<Download>& downloads_;
  const TransferSettings& settings_;
  const KeepBody& keep_;
  const Ended& ended_;
  std::vector<Outcome> outcomes_;
  CURLM* multi_;
  std::vector<Job> waiting_;
  std::vector<std::unique_ptr<Transfer>> active_;
  // For each host, the earliest time of its next start. Retries obey it as well as first attempts.
  std::map<std::string, Clock::time_point> next_start_;
  const std::string agent_ = "met-fetch/" + std::string(command_line::Version());
};

}  // namespace

std::vector<Outcome> FetchAll(const std::vector<Download>& downloads,
                              const TransferSettings& settings, const KeepBody& keep,
                              const Ended& ended) {
  Transfers transfers(downloads, settings, keep, ended);
  return transfers.Run();
}

}  // namespace met_fetch
