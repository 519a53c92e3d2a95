// The creation date that the tools write into the headers of the files they make
// (":CreationDate       2016-05-28  14:03"): the local time of the system clock, written
// as yyyy-mm-dd  hh:mm.
#ifndef TARNVALE_CREATION_DATE_H_
#define TARNVALE_CREATION_DATE_H_

#include <cstdio>
#include <ctime>
#include <string>

namespace creation_date {

// The local date and time now.
inline std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// `t` as yyyy-mm-dd  hh:mm (two blanks between date and time).
inline std::string Text(const std::tm& t) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d  %02d:%02d", t.tm_year + 1900,
                              t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
  return std::string(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

}  // namespace creation_date

#endif  // TARNVALE_CREATION_DATE_H_
