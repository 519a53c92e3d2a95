// What the processors met-grid runs on can do: how many of them the run may use, and what
// they can do beyond the x86-64 every build targets (the hot loops have versions compiled
// for AVX2 and for AVX-512, taken where they are there).
#ifndef TARNVALE_MET_GRID_PROCESSOR_H_
#define TARNVALE_MET_GRID_PROCESSOR_H_

#include <sched.h>

#include <algorithm>
#include <thread>

namespace met_grid {

// The processors this process may run on: those of its affinity mask (taskset, a
// container's cpuset), not every processor of the machine; at least 1.
inline unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// Whether the processor has AVX2 (asked once); false on other processors than x86-64.
inline bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

// Whether the processor has AVX-512 (its foundation; asked once); false on other processors
// than x86-64.
inline bool HasAvx512() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx512f");
  return has;
#else
  return false;
#endif
}

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_PROCESSOR_H_
