// The one exception type of the EnSim header library: a fatal input error, such as a
// value word that does not convert to its numeric field or an event-file keyword that the
// library does not know. The library never ends the program itself; a program that uses
// it catches InputError, prints what() and ends with status 1.
#ifndef TARNVALE_EF_MODULE_INPUT_ERROR_H_
#define TARNVALE_EF_MODULE_INPUT_ERROR_H_

#include <stdexcept>
#include <string>

namespace EF_Module {

// what() is the report: what was wrong, where, and the offending text in quotes, e.g.
// ":deltat" value "24.0" is not an integer. line() is the number of the file's line at
// fault, counted from 1, or 0 when the thrower does not know it (a keyword parser sees a
// line's words, not its place); a caller that does know it can throw the report again
// with the line: throw InputError(error.what(), line.number).
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& report, int line = 0)
      : std::runtime_error(report), line_(line) {}
  explicit InputError(const char* report, int line = 0) : std::runtime_error(report), line_(line) {}

  int line() const noexcept { return line_; }

 private:
  int line_;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_INPUT_ERROR_H_
