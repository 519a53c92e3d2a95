// Running the ensim-plot program that the build made from its tests: the test target
// names it in ENSIM_PLOT_PATH.
#ifndef TARNVALE_TESTS_ENSIM_PLOT_RUN_H_
#define TARNVALE_TESTS_ENSIM_PLOT_RUN_H_

#include <string>
#include <vector>

#include "program_run.h"

namespace ensim_plot_run {

// Runs ensim-plot with `arguments` (after the program name) and waits for it.
inline program_run::ProgramRun EnsimPlot(const std::vector<std::string>& arguments,
                                         const program_run::RunOptions& options = {}) {
  return program_run::Run(ENSIM_PLOT_PATH, arguments, options);
}

}  // namespace ensim_plot_run

#endif  // TARNVALE_TESTS_ENSIM_PLOT_RUN_H_
