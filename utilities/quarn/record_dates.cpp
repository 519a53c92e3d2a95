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
  const std::chrono::year_month_day date(first + std::chrono::days(day));
  return {static_cast<int>(date.year()), static_cast<std::int32_t>(unsigned(date.month())),
          static_cast<std::int32_t>(unsigned(date.day()))};
}

}  // namespace

RecordDate DayOfYear(std::int32_t year, int day) {
  return DateAfter(std::chrono::year(year) / std::chrono::January / 1, day);
}

bool DateCheck::Check(int day, const std::optional<RecordDate>& date, int line_number) {
  if (date && date->year != year_) {
    ++other_year_records_;
    if (!other_year_) {
      other_year_ = date->year;
    } else if (*other_year_ != date->year) {
      several_other_years_ = true;
    }
  }
  if (date && *date == DateAfter(january_first_, day)) return false;
  if (misplaced_++ > 0) return false;
  first_line_ = line_number;
  first_day_ = day;
  return true;
}

void DateCheck::Report(std::string_view file_name, ProblemLog& problems) const {
  if (misplaced_ == 0) return;
  std::string line(file_name);
  line += " line " + std::to_string(first_line_) + ": ";
  line += first_blank_             ? "a blank line"
          : first_written_.empty() ? "a record without a date"
                                   : "the record dated \"" + first_written_ + "\"";
  line += " is placed on " + Iso(DateAfter(january_first_, first_day_)) + " (day " +
          std::to_string(first_day_ + 1) +
          "); records off their day in this file: " + std::to_string(misplaced_);
  problems.Report(ProblemLog::Kind::kMisdatedFile, line);
  if (other_year_records_ == 0) return;
  line.assign(file_name);
  line += ": " + std::to_string(other_year_records_) +
          (other_year_records_ == 1 ? " record is" : " records are") + " of ";
  line += several_other_years_ ? "other years" : std::to_string(*other_year_);
  line += ", not of " + std::to_string(year_) + " as the file name says";
  problems.Add(line);
}

}  // namespace quarn
