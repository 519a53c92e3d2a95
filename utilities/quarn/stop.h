// A Stop ends the run: the stage that cannot go on throws it, and only main turns it into
// the message on standard error and exit status 1.
#ifndef TARNVALE_QUARN_STOP_H_
#define TARNVALE_QUARN_STOP_H_

#include <stdexcept>
#include <string>

namespace quarn {

class Stop : public std::runtime_error {
 public:
  // `message` is the stop message, e.g. "in Quarn @ 141"; `detail`, when not empty, says
  // in words what was wrong and where, on a line of its own after the message.
  explicit Stop(const std::string& message, std::string detail = {})
      : std::runtime_error(message), detail_(std::move(detail)) {}

  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_STOP_H_
