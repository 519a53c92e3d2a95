// What the processor met-grid runs on can do beyond the x86-64 every build targets: the
// hot loops have a second version compiled for AVX2, taken where it is there.
#ifndef TARNVALE_MET_GRID_PROCESSOR_H_
#define TARNVALE_MET_GRID_PROCESSOR_H_

namespace met_grid {

// Whether the processor has AVX2 (asked once); false on other processors than x86-64.
inline bool HasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_PROCESSOR_H_
