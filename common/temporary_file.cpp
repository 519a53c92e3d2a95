#include "temporary_file.h"

#include <dirent.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace files {
namespace {

// Attempts at a temporary name that is not taken yet.
constexpr int kTemporaryNameTries = 100;
// The signals that stop a run from outside: an interrupt from the terminal, a request to
// end, the terminal closed.
constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// The temporary names of the process, listed for the signal handler. A signal handler may
// only call async-signal-safe functions and read memory it cannot see half-changed, so
// the names are copied in advance into fixed slots, each marked free, being filled or live
// by an atomic state; the handler unlinks the live ones. This is the one piece of state
// the process shares: a temporary file is the process's, whichever thread writes it.
constexpr std::size_t kSlots = 32;  // temporary files alive at once
constexpr std::size_t kNameSize = PATH_MAX;
enum SlotState : int { kFree, kFilling, kLive };
struct Slot {
  std::atomic<int> state{kFree};
  char name[kNameSize];
};
static_assert(std::atomic<int>::is_always_lock_free);
Slot slots[kSlots];

extern "C" void RemoveTemporariesAndStop(int signal_number) {
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) == kLive) ::unlink(slot.name);
  }
  // The default action, taken once this handler returns: the run ends by the signal.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal_number, &action, nullptr);
  ::raise(signal_number);
}

// Sets the handler for each stop signal whose action is the default one; an ignored or
// handled signal is left as it is. Done at every listing, as a program may have changed an
// action in between (a process forked to run another, say).
void SetUpHandler() {
  for (const int signal_number : kStopSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndStop;
    ::sigemptyset(&action.sa_mask);
    for (const int other : kStopSignals) ::sigaddset(&action.sa_mask, other);
    ::sigaction(signal_number, &action, nullptr);
  }
}

// Lists `name` for the handler. Returns its slot, or minus the error number.
int List(const std::string& name) {
  if (name.size() >= kNameSize) return -ENAMETOOLONG;
  SetUpHandler();
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (slots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) {
      std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
      slots[i].state.store(kLive, std::memory_order_release);
      return static_cast<int>(i);
    }
  }
  return -EMFILE;
}

void Unlist(int slot) {
  slots[static_cast<std::size_t>(slot)].state.store(kFree, std::memory_order_release);
}

// The process id in `name` when it is one of the temporary names of the file named
// `base` in the same folder ("<base>.tmp<pid>" or "<base>.tmp<pid>.<n>", n from 1 to
// kTemporaryNameTries - 1, as Create makes them); 0 when it is not.
pid_t TemporaryNamePid(std::string_view name, std::string_view base) {
  const std::string stem = std::string(base) + ".tmp";
  if (!name.starts_with(stem)) return 0;
  name.remove_prefix(stem.size());
  const auto number = [](std::string_view digits, long long most) -> long long {
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return 0;
    long long value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + (c - '0');
    }
    return value <= most ? value : 0;
  };
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos && number(name.substr(dot + 1), kTemporaryNameTries - 1) == 0) {
    return 0;
  }
  return static_cast<pid_t>(number(name.substr(0, dot), std::numeric_limits<pid_t>::max()));
}

}  // namespace

int RemoveStaleTemporaries(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const pid_t pid = TemporaryNamePid(entry->d_name, base);
    // Only a process that no longer exists leaves its files to others.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string name = (slash == std::string::npos ? "" : folder) + entry->d_name;
    struct stat info;
    if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(name.c_str()) == 0) {
      ++removed;
    }
  }
  ::closedir(listing);
  return removed;
}

TemporaryFile::~TemporaryFile() {
  Remove();
}

int TemporaryFile::Create(const std::string& path, const Creation& create) {
  Remove();
  RemoveStaleTemporaries(path);
  const std::string stem = path + ".tmp" + std::to_string(::getpid());
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    std::string name = attempt == 0 ? stem : stem + "." + std::to_string(attempt);
    // Listed before it exists, so that no signal can come between its creation and its
    // listing; a name that turns out to be taken is unlisted again.
    const int slot = List(name);
    if (slot < 0) return -slot;
    const int error = create(name);
    if (error == 0) {
      path_ = path;
      name_ = std::move(name);
      slot_ = slot;
      return 0;
    }
    Unlist(slot);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

int TemporaryFile::Rename() {
  if (slot_ < 0) return 0;
  if (std::rename(name_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    Remove();
    return error;
  }
  Unlist(slot_);
  slot_ = -1;
  name_.clear();
  return 0;
}

void TemporaryFile::Remove() {
  if (slot_ < 0) return;
  ::unlink(name_.c_str());
  Unlist(slot_);
  slot_ = -1;
  name_.clear();
}

}  // namespace files
