// A scratch directory tree in which a test runs the real quarn binary the way a
// hydrologist does: the working directory <root>/raing/met holds the station list and
// the climate files, the precipitation files land in <root>/raing and the temperature
// files in <root>/tempg.
#ifndef TARNVALE_TESTS_QUARN_TREE_H_
#define TARNVALE_TESTS_QUARN_TREE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "program_run.h"

namespace quarn_test {

using program_run::ProgramRun;
using program_run::ReadFile;

class QuarnTree {
 public:
  // Creates an empty tree with the working directory and the tempg directory.
  QuarnTree();

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path work() const { return root() / "raing" / "met"; }

  // Writes `content` to `relative` (a path below the working directory).
  void Write(const std::string& relative, std::string_view content) const;
  // Copies every file of `directory` into the working directory.
  void CopyInto(const std::filesystem::path& directory) const;

  // Runs quarn in the working directory with `input` on standard input.
  ProgramRun Run(std::string_view input) const;

 private:
  program_run::ScratchDir root_;
};

// `text` with the creation date of tb0 headers replaced by "yyyy-mm-dd  hh:mm", so files
// written at different times compare equal; fails the test if a date has another form.
std::string WithoutCreationDate(std::string text);

// The directory of the test fixtures, test_data::Dir().
std::filesystem::path TestData();

}  // namespace quarn_test

#endif  // TARNVALE_TESTS_QUARN_TREE_H_
