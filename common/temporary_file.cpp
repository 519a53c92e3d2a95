#include "temporary_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {
namespace {

// Attempts at a temporary name that is not taken yet.
constexpr int kTemporaryNameTries = 100;
// The signals that stop a run from outside: an interrupt from the terminal, a request to end.
constexpr std::array<int, 2> kStopSignals = {SIGINT, SIGTERM};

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

}  // namespace

TemporaryFile::~TemporaryFile() {
  Remove();
}

int TemporaryFile::Create(const std::string& path, const Creation& create) {
  Remove();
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
