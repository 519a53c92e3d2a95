// The targets a bench run holds its figures to. Each figure is printed with its target
// beside it, and the ones missed are listed together at the end of the run, so that a
// reader need not hunt for them.
#ifndef TARNVALE_BENCH_TARGETS_H_
#define TARNVALE_BENCH_TARGETS_H_

#include <string>
#include <vector>

namespace bench {

class Targets {
 public:
  // The text "target at most <bound><unit>" to print beside `value`; `value` above `bound`
  // is noted as missed, under the name `what` ("12 stations: met-grid / floor").
  std::string AtMost(const std::string& what, double value, double bound,
                     const std::string& unit = "");
  // The same for a figure that must be at least `bound`.
  std::string AtLeast(const std::string& what, double value, double bound,
                      const std::string& unit = "");

  // Prints how many targets were met and, one line each, those missed with their figure.
  void PrintSummary() const;

 private:
  std::string Check(const std::string& what, double value, double bound, const std::string& unit,
                    bool at_most);

  int met_ = 0;
  std::vector<std::string> missed_;
};

}  // namespace bench

#endif  // TARNVALE_BENCH_TARGETS_H_
