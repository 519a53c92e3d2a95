#include "targets.h"

#include <cstdio>

namespace bench {
namespace {

// A figure or a bound as the bench prints them: up to four significant digits.
std::string Figure(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", x);
  return text;
}

}  // namespace

std::string Targets::AtMost(const std::string& what, double value, double bound,
                            const std::string& unit) {
  return Check(what, value, bound, unit, true);
}

std::string Targets::AtLeast(const std::string& what, double value, double bound,
                             const std::string& unit) {
  return Check(what, value, bound, unit, false);
}

std::string Targets::Check(const std::string& what, double value, double bound,
                           const std::string& unit, bool at_most) {
  const std::string target = std::string(at_most ? "at most " : "at least ") + Figure(bound) + unit;
  // A figure that could not be measured (not a number) misses its target too.
  const bool kept = at_most ? value <= bound : value >= bound;
  if (kept) {
    ++met_;
  } else {
    missed_.push_back(what + ": " + Figure(value) + unit + " (target " + target + ")");
  }
  return "target " + target;
}

void Targets::PrintSummary() const {
  if (missed_.empty()) {
    std::printf("Targets: all %d met.\n", met_);
    return;
  }
  std::printf("Targets: %d met, %zu missed:\n", met_, missed_.size());
  for (const std::string& miss : missed_) std::printf("  missed: %s\n", miss.c_str());
}

}  // namespace bench
