#include "bench_run.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace bench {
namespace {

// Keeps the first `processors` processors of the calling process's affinity mask.
void KeepProcessors(int processors) {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) <= processors) return;
  cpu_set_t kept;
  CPU_ZERO(&kept);
  for (int cpu = 0, found = 0; cpu < CPU_SETSIZE && found < processors; ++cpu) {
    if (!CPU_ISSET(cpu, &set)) continue;
    CPU_SET(cpu, &kept);
    ++found;
  }
  sched_setaffinity(0, sizeof kept, &kept);
}

}  // namespace

void UseTwoProcessors() {
  KeepProcessors(kProcessors);
}

Measure RunCommand(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                   const std::string& output, int processors) {
  // What earlier commands wrote goes to the disk first, so that the writing back of their
  // files does not fall into this command's time (a command that writes hundreds of MB
  // quickly, as the floors do, ran 2.3 times slower when it did).
  ::sync();
  const auto start = std::chrono::steady_clock::now();
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    KeepProcessors(processors);
    if (std::freopen("/dev/null", "r", stdin) == nullptr) _exit(126);
    if (std::freopen(output.c_str(), "w", stdout) == nullptr) _exit(126);
    if (chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.max_rss_kb = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

double MegabytesOf(const std::vector<std::filesystem::path>& files) {
  std::uintmax_t total = 0;
  for (const std::filesystem::path& f : files) total += std::filesystem::file_size(f);
  return static_cast<double>(total) / 1e6;
}

}  // namespace bench
