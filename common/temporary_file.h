// A TemporaryFile is the name a result is written under until it is complete: beside its
// real name, "<name>.tmp<process id>" (or with ".1", ".2", ... when that is taken), then
// renamed over the real name, so that a run that fails leaves the previous file whole.
// While a temporary name exists it is listed where the handler of SIGINT, SIGTERM and
// SIGHUP finds it: a run stopped by any of them removes every temporary file it has, then
// ends by that signal as it would have without the handler. The handler is set up as a
// temporary file is created, for each of the signals whose action is then the default
// one (a signal the program ignores, or handles itself, is left alone). A process killed
// outright leaves its temporary files; the next run that writes the same result removes
// them.
#ifndef TARNVALE_TEMPORARY_FILE_H_
#define TARNVALE_TEMPORARY_FILE_H_

#include <functional>
#include <string>

namespace files {

// Removes the temporary files of `path` that a process which no longer exists left
// behind: the regular files beside it named exactly as Create names them, whose process id
// is not that of a live process (kill(pid, 0) fails with ESRCH). Returns how many it
// removed. Create calls it before it makes a file of its own.
int RemoveStaleTemporaries(const std::string& path);

class TemporaryFile {
 public:
  // Creates the file under a candidate name: returns 0, EEXIST when the name is taken
  // (the next one is tried), or another error number (which ends the attempts).
  using Creation = std::function<int(const std::string& name)>;

  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  // Removes the temporary file unless it was renamed.
  ~TemporaryFile();

  // Removes a temporary file this object still has and the stale ones of `path`
  // (RemoveStaleTemporaries), then creates one for `path` through `create` under the first
  // free candidate name. Returns 0, or the error number of the
  // creation that failed (EEXIST when every candidate is taken; ENAMETOOLONG for a name
  // longer than a path may be; EMFILE when the process has too many temporary files).
  int Create(const std::string& path, const Creation& create);

  // Whether there is a temporary file, created and neither renamed nor removed.
  bool exists() const { return slot_ >= 0; }
  const std::string& name() const { return name_; }

  // Renames the temporary file over the real name. Returns 0, or the error number of the
  // rename, the temporary file then removed and the real name left as it was.
  int Rename();
  // Removes the temporary file, if there is one.
  void Remove();

 private:
  std::string path_;
  std::string name_;
  int slot_ = -1;  // where the name is listed for the signal handler; -1: none
};

}  // namespace files

#endif  // TARNVALE_TEMPORARY_FILE_H_
