// Running a program of this project from a test the way a user's shell does, without a
// shell in between: the arguments reach it exactly as given (odd bytes included),
// standard input is empty, and standard output, standard error and the exit status come
// back for the test to check. Also a scratch directory for the files a test hands it.
#ifndef TARNVALE_TESTS_PROGRAM_RUN_H_
#define TARNVALE_TESTS_PROGRAM_RUN_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace program_run {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `program` with `arguments` in the current directory and waits for it. With
// `standard_output` given, the program writes its standard output there (out stays
// empty).
ProgramRun Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& standard_output = {});

// A fresh directory under the temporary directory, removed with everything in it when
// the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `content` byte for byte to the file `name` in the directory; returns its path.
  std::filesystem::path Write(const std::string& name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace program_run

#endif  // TARNVALE_TESTS_PROGRAM_RUN_H_
