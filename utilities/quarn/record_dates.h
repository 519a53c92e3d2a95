// The dates of daily records. A record's values are placed by its line position, the
// first record on 1 January; its Year, Month and Day fields are not used for that. They
// are compared with the day a record was placed on, so that a file with a missing,
// doubled or shifted day, or a file of another year, is named in the problems log
// instead of being converted silently out of step.
#ifndef TARNVALE_QUARN_RECORD_DATES_H_
#define TARNVALE_QUARN_RECORD_DATES_H_

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "problem_log.h"

namespace quarn {

// A calendar date as a record's Year, Month and Day fields give it.
struct RecordDate {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  friend bool operator==(const RecordDate&, const RecordDate&) = default;
};

// The date of day index `day` (0 for 1 January) counted from 1 January of `year`.
RecordDate DayOfYear(std::int32_t year, int day);

// Compares the records of one climate file with the days they are placed on.
class DateCheck {
 public:
  explicit DateCheck(std::int32_t year)
      : year_(year), january_first_(std::chrono::year(year) / std::chrono::January / 1) {}

  // Notes the record on line `line_number` of the file, placed on day index `day`, dated
  // `date` (nullopt when its date fields do not read), `readable` or not as a whole. A
  // record on its day that could not be read is an unreadable record, not one off its
  // day. Returns true when it is the first record of the file off its day, or the first
  // unreadable one: the caller then tells how its date was written.
  bool Check(int day, const std::optional<RecordDate>& date, bool readable, int line_number);
  // How the record that Check returned true for last wrote its date; `blank` for a blank
  // line.
  void FirstWritten(std::string written, bool blank) {
    Records& noted = noted_unreadable_ ? unreadable_ : misplaced_;
    noted.written = std::move(written);
    noted.blank = blank;
  }

  // Records whose date is not the day they were placed on, or does not read.
  int misplaced() const { return misplaced_.count; }
  // Records on their day that could not be read.
  int unreadable() const { return unreadable_.count; }

  // Writes to `problems` what the file `file_name` holds out of place: the first record
  // not on its day, with the number of such records, and the records of another year than
  // the file's; then the first record on its day that could not be read, with the number
  // of such records. Writes nothing for a file whose records are all on their days and
  // readable.
  void Report(std::string_view file_name, ProblemLog& problems) const;

 private:
  // The records of one kind: how many, and the first of them.
  struct Records {
    int count = 0;
    int first_line = 0;
    int first_day = 0;
    std::string written;  // the first record's date as written
    bool blank = false;   // the first record is a blank line
  };

  // Counts a record of `kind`; true when it is the first.
  bool Note(Records& kind, int day, int line_number);

  std::int32_t year_;
  std::chrono::sys_days january_first_;  // day index 0
  Records misplaced_;
  Records unreadable_;
  bool noted_unreadable_ = false;  // Check returned true last for the first unreadable record
  int other_year_records_ = 0;
  std::optional<std::int32_t> other_year_;  // the other year, while there is only one
  bool several_other_years_ = false;
};

}  // namespace quarn

#endif  // TARNVALE_QUARN_RECORD_DATES_H_
