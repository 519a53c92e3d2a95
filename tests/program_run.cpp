/*
 * Runs a program in a forked child whose three standard streams are files in a scratch directory,
 * and reads these files back into the result once the child has ended. Files rather than pipes let
 * the child write more than a pipe holds without the parent having to drain it meanwhile. The
 * scratch directory lives as long as the call, so nothing of the capture outlasts it.
 */
#include "program_run.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace program_run {
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun Run(const fs::path& program, const std::vector<std::string>& arguments,
               const RunOptions& options) {
  const ScratchDir capture;
  const std::string in_path = capture.Write("in", options.standard_input).string();
  const std::string out_path =
      (options.standard_output.empty() ? capture.path() / "out" : options.standard_output).string();
  const std::string err_path = (capture.path() / "err").string();
  const std::string directory = options.directory.string();

  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into argv_text, so that vector must stay unchanged until execv, which also
  // needs the closing null.
  for (std::string& argument : argv_text) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // chdir comes first, so a relative program or output path is resolved in the new directory.
    // _exit leaves without flushing stdio buffers copied from the parent.
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    const int in = open(in_path.c_str(), O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      _exit(127);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int raw = 0;
  while (waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (options.standard_output.empty()) run.out = ReadFile(out_path);
  run.err = ReadFile(err_path);
  return run;
}

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "tarnvale-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error_code remove_all reports a failure through it instead of throwing out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path ScratchDir::Write(const std::string& name, std::string_view content) const {
  const fs::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return file;
}

}  // namespace program_run
