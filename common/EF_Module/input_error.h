// The one exception type of the EnSim header library: a fatal input error, such as a
// value word that does not convert to its numeric field or an event-file keyword that the
// library does not know. The library never ends the program itself; a program that uses
// it catches InputError, prints what() and ends with status 1.
#ifndef TARNVALE_EF_MODULE_INPUT_ERROR_H_
#define TARNVALE_EF_MODULE_INPUT_ERROR_H_

#include <stdexcept>

namespace EF_Module {

// what() is the report: what was wrong, where, and the offending text in quotes, e.g.
// ":deltat" value "24.0" is not an integer.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace EF_Module

#endif  // TARNVALE_EF_MODULE_INPUT_ERROR_H_
