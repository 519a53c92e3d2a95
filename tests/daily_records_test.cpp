/*
 * Feeds single lines of a daily CSV to the record reader and checks the maximum, minimum,
 * precipitation, flags and date that come out, and how much is lost when a field is malformed. The
 * reader has two routes: a split in one pass for records of a simple shape, and a plain read that
 * cleans the record into the caller's scratch buffer for the rest. The last tests pin down which
 * records take which route and hold both to the same result. Days checked against their dates are
 * counted in a DateCheck, which passes its findings to a log only when Report is called.
 */
#include "daily_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "missing_values.h"
#include "record_fields.h"

namespace quarn {
namespace {

// An unquoted empty field gives the first marker, a quoted empty one or text that is no number the
// second. The tests compare them with ==, which works only because neither is a NaN.
constexpr float kEmpty = missing_values::kEmptyField;
constexpr float kBad = missing_values::kUnreadable;

// A fully quoted record with the given year, maximum, minimum and precipitation fields.
std::string Quoted(const std::string& year, const std::string& max, const std::string& min,
                   const std::string& precip) {
  // Counted from 1, the year is field 2, the maximum 6, the minimum 8 and the precipitation 20.
  // The date text in field 1 stays 2013-01-01 whatever year is passed.
  return "\"2013-01-01\",\"" + year + "\",\"01\",\"01\",\"\",\"" + max + "\",\"\",\"" + min +
         "\",\"\",\"-6.2\",\"\",\"24.2\",\"\",\"0.0\",\"\",\"0.0\",\"\",\"0.0\",\"T\",\"" + precip +
         "\",\"T\",\"6\",\"\",\"30\",\"\",\"33\",\"\"";
}

TEST(ReadDailyRecord, TakesFieldsSixEightAndTwenty) {
  // A bad value spoils only itself, but an unreadable year or fewer than 20 values spoils all
  // three. A slash outside the date text ends the record early: values before it stand and later
  // ones are empty, not unreadable. In "1.0 2.0" the blank makes two fields of one, so place 8
  // holds the empty flag and place 20 the "T" before the precipitation, neither of them a number.
  const struct {
    const char* what;
    std::string record;
    struct {
      float max_temp, min_temp, precip;
    } expected;
  } cases[] = {
      {"complete record", Quoted("2013", "-2.0", "-10.4", "0.3"), {-2.0f, -10.4f, 0.3f}},
      {"empty quoted precipitation spoils only the precipitation",
       Quoted("2013", "-2.0", "-10.4", ""),
       {-2.0f, -10.4f, kBad}},
      {"empty quoted maximum spoils only the maximum",
       Quoted("2013", "", "-10.4", "4.5"),
       {kBad, -10.4f, 4.5f}},
      {"flag letter in a value field", Quoted("2013", "M", "-1.0", "0.0"), {kBad, -1.0f, 0.0f}},
      {"year not a whole number: the record is unreadable",
       Quoted("", "1.0", "-1.0", "0.0"),
       {kBad, kBad, kBad}},
      {"unquoted empty fields keep their marker",
       "2013-01-01,2013,01,01,,,,-8.5,,,,,,,,,,,,4.2,,",
       {kEmpty, -8.5f, 4.2f}},
      {"unquoted empty precipitation",
       "2013-01-01,2013,01,01,,1.0,,-8.5,,,,,,,,,,,,,",
       {1.0f, -8.5f, kEmpty}},
      {"blank line", "", {kBad, kBad, kBad}},
      {"fewer than 20 values",
       "\"2013-01-01\",\"2013\",\"01\",\"01\",\"\",\"1.0\"",
       {kBad, kBad, kBad}},
      {"a slash ends the record without error",
       Quoted("2013", "1.0", "-1.0/", "0.5"),
       {1.0f, -1.0f, kEmpty}},
      {"slashes in the date text are part of it",
       "1/1/2013,2013,1,1,,1.0,,-1.0,,,,,,,,,,,,0,",
       {1.0f, -1.0f, 0.0f}},
      {"a slash in a later field ends the record",
       "2013-01-01,2013,1,1,,1.0,,-1.0,,,,n/a,,,,,,,,0,",
       {1.0f, -1.0f, kEmpty}},
      {"an apostrophe is an ordinary character of a text field",
       "\"2013-01-01\",\"2013\",\"01\",\"01\",\"'E\",\"1.0\",\"\",\"-1.0\",\"\",\"\",\"\",\"\","
       "\"\","
       "\"\",\"\",\"\",\"\",\"\",\"\",\"0.5\",\"\"",
       {1.0f, -1.0f, 0.5f}},
      {"an apostrophe flag does not join the fields after it",
       "2013-01-01,2013,1,1,,1.0,',-1.0,,,,,,,,,,,,4.5,'",
       {1.0f, -1.0f, 4.5f}},
      {"a text with a blank shifts every later field",
       Quoted("2013", "1.0 2.0", "-1.0", "0.5"),
       {1.0f, kBad, kBad}},
      {"trailing blanks and a carriage return do not matter",
       Quoted("2013", "3.5", "-1.0", "0.0") + "    ",
       {3.5f, -1.0f, 0.0f}},
  };
  std::string scratch;
  for (const auto& c : cases) {
    const DailyValues values = ReadDailyRecord(c.record, scratch);
    EXPECT_EQ(values.max_temp, c.expected.max_temp) << c.what;
    EXPECT_EQ(values.min_temp, c.expected.min_temp) << c.what;
    EXPECT_EQ(values.precip, c.expected.precip) << c.what;
  }
}

TEST(ReadDailyRecord, TellsTheDateOfTheRecord) {
  // The date is built from fields 2 to 4, not from the date text: with year "M" there is none,
  // although field 1 reads 2013-01-01. A record too short for its values can still have a date.
  const struct {
    std::string record;
    std::optional<RecordDate> date;
    const char* written;
  } cases[] = {
      {Quoted("2013", "1.0", "-1.0", "0.5"), RecordDate{2013, 1, 1}, "2013-01-01"},
      {"1/1/2013,2013,1,1,,1.0,,-1.0,,,,,,,,,,,,0,", RecordDate{2013, 1, 1}, "2013-1-1"},
      {"2013-03-10,2013,3,,,1.0,,-1.0,,,,,,,,,,,,0,", std::nullopt, "2013-3-"},
      {Quoted("M", "1.0", "-1.0", "0.5"), std::nullopt, "M-01-01"},
      {"", std::nullopt, ""},
      {"\"2013-01-02\",\"2013\",\"01\",\"02\",\"\",\"1.0\"", RecordDate{2013, 1, 2}, "2013-01-02"},
  };
  std::string scratch;
  for (const auto& c : cases) {
    EXPECT_EQ(ReadDailyRecord(c.record, scratch).date, c.date) << c.record;
    EXPECT_EQ(DateAsWritten(c.record), c.written) << c.record;
  }
}

TEST(DateCheck, NamesTheFirstRecordOffItsDayAndHowManyThereAre) {
  ProblemLog problems;  // not opened: only its counts are seen
  DateCheck dates(2016);
  // Day indexes start at 0 and 2016 is a leap year, so 59 is February 29 and 60 is March 1.
  EXPECT_FALSE(dates.Check(0, RecordDate{2016, 1, 1}, true, 5));
  EXPECT_FALSE(dates.Check(59, RecordDate{2016, 2, 29}, true, 64));
  EXPECT_TRUE(dates.Check(60, RecordDate{2016, 3, 2}, true, 65));
  EXPECT_FALSE(dates.Check(61, std::nullopt, false, 66));
  // Unreadable on the day its date names: not off its day.
  EXPECT_TRUE(dates.Check(62, RecordDate{2016, 3, 3}, false, 67));
  EXPECT_FALSE(dates.Check(63, RecordDate{2016, 3, 4}, false, 68));
  EXPECT_EQ(dates.misplaced(), 2);
  EXPECT_EQ(dates.unreadable(), 2);
  dates.Report("sta_1_2016.csv", problems);
  // The log gets one entry for the file and kind, however many records were counted.
  EXPECT_EQ(problems.count(ProblemLog::Kind::kMisdatedFile), 1);
  EXPECT_EQ(problems.count(ProblemLog::Kind::kUnreadableRecords), 1);
  EXPECT_EQ(DayOfYear(2016, 365), (RecordDate{2016, 12, 31}));
  // 2015 has only 365 days, so index 365 runs on into the next year.
  EXPECT_EQ(DayOfYear(2015, 365), (RecordDate{2016, 1, 1}));
}

TEST(ReadDailyRecord, ReadsOnlyTheFirst512Characters) {
  std::string scratch;
  // A long quality text pushes field 20 past character 512: too few values remain.
  const std::string pushed =
      Quoted("2013", "1.0", "-1.0", "0.5")
          .replace(std::string("\"2013-01-01\",\"2013\",\"01\",\"01\",\"").size(), 0,
                   std::string(480, 'x'));
  // The text before the quality field's content is 31 characters long, so with 480 more the
  // closing quote is character 512 and only five fields are left.
  const DailyValues cut = ReadDailyRecord(pushed, scratch);
  EXPECT_EQ(cut.precip, kBad);

  // A record of exactly 512 characters that ends in a quote is read whole.
  std::string exact = Quoted("2013", "1.0", "-1.0", "0.5");
  // The padding goes inside the last field, before its closing quote. The record must be shorter
  // than 512 to begin with, or the unsigned subtraction would wrap.
  exact.insert(exact.size() - 1, std::string(512 - exact.size(), 'x'));
  ASSERT_EQ(exact.size(), 512u);
  EXPECT_EQ(ReadDailyRecord(exact, scratch).precip, 0.5f);
  EXPECT_EQ(ReadDailyRecord(exact + "\"\"\"", scratch).precip, 0.5f);
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

// A record whose flag fields 7, 9 and 21 are `flags` (quoted), precipitation `precip`.
std::string Flagged(const std::string& max_flag, const std::string& min_flag,
                    const std::string& precip, const std::string& precip_flag) {
  return "\"2013-01-01\",\"2013\",\"01\",\"01\",\"\",\"1.0\",\"" + max_flag + "\",\"-1.0\",\"" +
         min_flag + "\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"" + precip + "\",\"" +
         precip_flag + "\",\"\"";
}

TEST(ReadDailyRecord, ReadsTheFlagsAfterTheThreeValues) {
  // A flag is kept when it is a single character, even an apostrophe; longer text becomes
  // kOtherFlag and empty text 0. The decimals are counted from the precipitation as written:
  // "0.25" has 2, "3" has 0.
  const struct {
    const char* what;
    std::string record;
    DayFlags expected;
  } cases[] = {
      {"legend letters", Flagged("E", "Y", "5.0", "A"), {'E', 'Y', 'A', 1}},
      {"empty quoted flags are none", Flagged("", "", "0.25", ""), {0, 0, 0, 2}},
      {"a text of more than one character, and one of no letter",
       Flagged("EE", "'", "3", "T"),
       {kOtherFlag, '\'', 'T', 0}},
      {"unquoted, the precipitation flag last",
       "2013-01-01,2013,01,01,,1.0,M,-1.0,,,,,,,,,,,,0.0,C",
       {'M', 0, 'C', 1}},
      {"a record of 20 fields has no precipitation flag",
       "2013-01-01,2013,01,01,,1.0,,-1.0,,,,,,,,,,,,12.0",
       {0, 0, 0, 1}},
      {"an unreadable record has none", "", {0, 0, 0, 0}},
  };
  std::string scratch;
  for (const auto& c : cases) {
    const DailyValues values = ReadDailyRecord(c.record, scratch);
    EXPECT_EQ(values.flags.max_temp, c.expected.max_temp) << c.what;
    EXPECT_EQ(values.flags.min_temp, c.expected.min_temp) << c.what;
    EXPECT_EQ(values.flags.precip, c.expected.precip) << c.what;
    EXPECT_EQ(values.flags.precip_decimals, c.expected.precip_decimals) << c.what;
  }
  EXPECT_EQ(ReadDailyRecord("2013-01-01,2013,01,01,,1.0,,-1.0,,,,,,,,,,,,12.0", scratch).precip,
            12.0f)
      << "the flag is not needed for a readable record";
}

}  // namespace
}  // namespace quarn

namespace quarn {
namespace {

bool SameValues(const DailyValues& a, const DailyValues& b) {
  // Comparing bits tells 0.0 from -0.0, which == would not.
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return bits(a.max_temp) == bits(b.max_temp) && bits(a.min_temp) == bits(b.min_temp) &&
         bits(a.precip) == bits(b.precip) && a.date == b.date && a.readable == b.readable &&
         a.flags.max_temp == b.flags.max_temp && a.flags.min_temp == b.flags.min_temp &&
         a.flags.precip == b.flags.precip && a.flags.precip_decimals == b.flags.precip_decimals;
}

TEST(RecordFields, SplitsTheArchivesOwnShapesInOnePass) {
  const std::string taken[] = {
      Quoted("2013", "-2.0", "-10.4", "0.3"),
      Quoted("2013", "", "", ""),
      "2013-01-01,2013,01,01,,,,-8.5,,,,,,,,,,,,4.2,,",
      "1/1/2013,2013,1,1,,1.0,,-1.0,,,,,,,,,,,,0,",
      "\"1/1/2013\",\"2013\",\"1\",\"1\",\"\",\"1.0\",\"'\"",
      "",
      ",,",
  };
  RecordFields fields;
  for (const std::string& record : taken) EXPECT_TRUE(fields.Split(record)) << record;
  // The split refuses these rather than risk other fields than the plain read finds: blanks, tabs,
  // a carriage return, a slash after the date, or quotes that do not simply enclose a field.
  const std::string left_to_the_plain_read[] = {
      Quoted("2013", "1.0 2.0", "-1.0", "0.5"),
      Quoted("2013", "1.0", "-1.0/", "0.5"),
      "2013-01-01,2013,1,1,,1.0,,-1.0,,,,n/a,,,,,,,,0,",
      "\"2013\"x,2013",
      "\"2013,2013",
      "\"a\"\"b\",2013",
      "2013 ,2013",
      "\"2013\" ,2013",
      "2013\t,2013",
      "2013\r",
  };
  for (const std::string& record : left_to_the_plain_read) {
    EXPECT_FALSE(fields.Split(record)) << record;
  }
  // ReadDailyRecord takes the split where it can: only the plain read cleans the record into
  // the caller's scratch buffer.
  const std::string untouched = "untouched";
  for (const std::string& record : taken) {
    std::string scratch = untouched;
    ReadDailyRecord(record, scratch);
    EXPECT_EQ(scratch, untouched) << record;
  }
  for (const std::string& record : left_to_the_plain_read) {
    // Set afresh for each record, or a change made by an earlier one would hide a record that left
    // the buffer alone.
    std::string scratch = untouched;
    ReadDailyRecord(record, scratch);
    EXPECT_NE(scratch, untouched) << record;
  }
}

TEST(ReadDailyRecord, OnePassSplitReadsAsThePlainRead) {
  // The records of the archive's shapes, and every one of them with each character that
  // matters to the reads put in at every place, or put in place of the one there.
  std::vector<std::string> records = {
      Quoted("2013", "-2.0", "-10.4", "0.3"),
      Flagged("E", "Y", "5.0", "A"),
      "2013-01-01,2013,01,01,,1.0,M,-1.0,,,,,,,,,,,,0.0,C,extra,\"fields\"",
      "1/1/2013,2013,1,1,,1.0,,-1.0,,,,,,,,,,,,0.25",
      "",
  };
  // Counted before the list grows; otherwise the loop would go on to alter its own altered
  // records.
  const std::size_t bases = records.size();
  for (std::size_t b = 0; b < bases; ++b) {
    // A copy, because push_back may move the strings of `records` while the base is still in use.
    const std::string base = records[b];
    for (std::size_t at = 0; at <= base.size(); ++at) {
      // A base of n characters gives 11 * (n + 1) insertions and 11 * n replacements; past the
      // last character there is nothing to replace.
      for (char c : {'"', ',', ' ', '\t', '\r', '/', '\'', 'a', '5', '.', '-'}) {
        records.push_back(base.substr(0, at) + c + base.substr(at));
        if (at < base.size()) records.push_back(base.substr(0, at) + c + base.substr(at + 1));
      }
    }
  }
  std::string scratch;
  std::string plain_scratch;
  for (const std::string& record : records) {
    // The two reads are arguments of one call and run in no fixed order, so each has its own
    // buffer. The first difference ends the test.
    ASSERT_TRUE(
        SameValues(ReadDailyRecord(record, scratch), ReadDailyRecordPlainly(record, plain_scratch)))
        << record;
  }
}

}  // namespace
}  // namespace quarn
