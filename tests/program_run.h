// Running a program of this project from a test the way a user's shell does, without a
// shell in between: the arguments reach it exactly as given (odd bytes included), it
// reads the given standard input, and standard output, standard error and the exit status
// come back for the test to check. Also a scratch directory for the files a test hands it.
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

struct RunOptions {
  std::string_view standard_input = {};        // what the program reads on standard input
  std::filesystem::path directory = {};        // where it runs; the current one if empty
  std::filesystem::path standard_output = {};  // where its standard output goes (out then
                                               // stays empty); captured if empty
};

// Runs `program` with `arguments` and waits for it.
ProgramRun Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const RunOptions& options = {});

// The whole content of a file, or an empty string when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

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
