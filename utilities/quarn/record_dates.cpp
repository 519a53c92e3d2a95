/*
 * Compares each record's own date with the day its position gives it, and words the result for the
 * problems log. Check tallies a record as misplaced or unreadable; when it returns true, the
 * caller hands in that record's date text through FirstWritten before another Check returns true.
 * Report then turns the tallies into lines.
 */
#include "record_dates.h"

#include <chrono>
#include <cstdio>

namespace quarn {
namespace {

// yyyy-mm-dd of `date`.
std::string Iso(const RecordDate& date) {
  char text[40];
  const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return std::string(text, static_cast<std::size_t>(n > 0 ? n : 0));
}

// The date `day` days after `first`.
RecordDate DateAfter(std::chrono::sys_days first, int day) {
  // Calendar arithmetic takes care of leap years: day 59 is 1 March in 2023 but 29 February in
  // 2024.
  const std::chrono::year_month_day date(first + std::chrono::days(day));
  return {static_cast<int>(date.year()), static_cast<std::int32_t>(unsigned(date.month())),
          static_cast<std::int32_t>(unsigned(date.day()))};
}

}  // namespace

RecordDate DayOfYear(std::int32_t year, int day) {
  return DateAfter(std::chrono::year(year) / std::chrono::January / 1, day);
}

bool DateCheck::Note(Records& kind, int day, int line_number) {
  if (kind.count++ > 0) return false;
  kind.first_line = line_number;
  kind.first_day = day;
  // Tells FirstWritten which tally the date text belongs to. Later records of a kind have returned
  // above, so this changes only together with a true result.
  noted_unreadable_ = &kind == &unreadable_;
  return true;
}

bool DateCheck::Check(int day, const std::optional<RecordDate>& date, bool readable,
                      int line_number) {
  if (date && date->year != year_) {
    ++other_year_records_;
    if (!other_year_) {
      // The first other year is kept so that Report can name it; a second, different one only sets
      // the flag.
      other_year_ = date->year;
    } else if (*other_year_ != date->year) {
      several_other_years_ = true;
    }
  }
  const bool on_its_day = date && *date == DateAfter(january_first_, day);
  // The date is judged first: a record both off its day and unreadable counts as misplaced only,
  // and so does one without a date.
  if (!on_its_day) return Note(misplaced_, day, line_number);
  if (!readable) return Note(unreadable_, day, line_number);
  return false;
}

void DateCheck::Report(std::string_view file_name, ProblemLog& problems) const {
  const std::string where = std::string(file_name) + " line ";
  if (misplaced_.count > 0) {
    std::string line = where + std::to_string(misplaced_.first_line) + ": ";
    line += misplaced_.blank             ? "a blank line"
            : misplaced_.written.empty() ? "a record without a date"
                                         : "the record dated \"" + misplaced_.written + "\"";
    // The stored day counts from 0, the message from 1: index 31 of 2024 shows as 2024-02-01 (day
    // 32).
    line += " is placed on " + Iso(DateAfter(january_first_, misplaced_.first_day)) + " (day " +
            std::to_string(misplaced_.first_day + 1) +
            "); records off their day in this file: " + std::to_string(misplaced_.count);
    problems.Report(ProblemLog::Kind::kMisdatedFile, line);
    if (other_year_records_ > 0) {
      line.assign(file_name);
      line += ": " + std::to_string(other_year_records_) +
              (other_year_records_ == 1 ? " record is" : " records are") + " of ";
      line += several_other_years_ ? "other years" : std::to_string(*other_year_);
      line += ", not of " + std::to_string(year_) + " as the file name says";
      problems.Add(line);
    }
  }
  if (unreadable_.count > 0) {
    std::string line = where + std::to_string(unreadable_.first_line) + ": the record dated \"" +
                       unreadable_.written + "\" could not be read";
    if (unreadable_.count > 1) {
      line += "; unreadable records in this file: " + std::to_string(unreadable_.count);
    }
    problems.Report(ProblemLog::Kind::kUnreadableRecords, line);
  }
}

}  // namespace quarn
