// Frames computed on several threads and written in order, with side work done by the
// threads that wait for their turn: every frame is written once, in order, and the run
// ends (a thread must not miss the write that gives it its turn while it does side work).
#include "frame_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace {

TEST(FramePipeline, FramesAreWrittenInOrderWhileWaitingThreadsDoSideWork) {
  constexpr std::size_t kFrames = 5000;
  for (unsigned workers : {1u, 3u}) {
    std::vector<std::size_t> slots(workers + 1);
    std::vector<std::size_t> written;
    std::atomic<int> side_work{5000};
    met_grid::ComputeInOrder(
        kFrames, workers, slots, [](std::size_t k, std::size_t& slot) { slot = k; },
        [&written](std::size_t, const std::size_t& slot) { written.push_back(slot); },
        [&side_work] { return side_work.fetch_sub(1) > 0; });
    ASSERT_EQ(written.size(), kFrames) << workers;
    for (std::size_t k = 0; k < kFrames; ++k) ASSERT_EQ(written[k], k) << workers;
  }
}

}  // namespace
