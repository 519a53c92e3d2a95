// Where the tests find their fixtures: the folder tests/data of the source tree, whose
// path the build compiles into every test program (TARNVALE_TEST_DATA_DIR), so that a
// test finds its files however and wherever it is started.
#ifndef TARNVALE_TESTS_TEST_DATA_H_
#define TARNVALE_TESTS_TEST_DATA_H_

#include <filesystem>
#include <string>
#include <string_view>

namespace test_data {

// The fixture folder tests/data.
inline std::filesystem::path Dir() {
  return std::filesystem::path(TARNVALE_TEST_DATA_DIR);
}

// The path of the fixture `name` (a path relative to tests/data). The file need not exist.
inline std::string Path(std::string_view name) {
  return (Dir() / name).string();
}

}  // namespace test_data

#endif  // TARNVALE_TESTS_TEST_DATA_H_
