// For the test programs that draw with ensim-plot's units in their own process: cairo and
// fontconfig keep caches for the whole process, which are released once every test has
// run, as ensim-plot itself does at its end, so that the leak checker finds none.
#ifndef TARNVALE_TESTS_DRAWING_CACHES_H_
#define TARNVALE_TESTS_DRAWING_CACHES_H_

#include <gtest/gtest.h>

#include "canvas.h"

namespace drawing_test {

class ReleaseDrawingCaches : public testing::Environment {
 public:
  void TearDown() override { ensim_plot::ReleaseDrawingCaches(); }
};

inline testing::Environment* const kReleaseDrawingCaches =
    testing::AddGlobalTestEnvironment(new ReleaseDrawingCaches);

}  // namespace drawing_test

#endif  // TARNVALE_TESTS_DRAWING_CACHES_H_
