// A FreeFormatReader takes values from text the way a list-directed read does. Values
// are separated by a comma (with or without blanks around it) or by one or more blanks;
// two commas with only blanks between them give a null value, which leaves its target
// unchanged; a slash ends the read, leaving every later target unchanged. A value that
// begins with a quote or an apostrophe runs to the matching closing one (a doubled one
// inside stands for itself); any other value runs to the next blank, comma or slash.
// Repeat counts (3*1.0) are not part of the files read here and are not interpreted.
//
// The end of a line acts as a blank. A reader made with a source of further lines goes
// on to the next line when one is used up, so one read may span several lines.
#ifndef TARNVALE_TEXT_FORMAT_FREE_FORMAT_READER_H_
#define TARNVALE_TEXT_FORMAT_FREE_FORMAT_READER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace text_format {

class FreeFormatReader {
 public:
  // What Next() found.
  enum class Item {
    kValue,  // a value; value() holds its text
    kNull,   // an empty value
    kSlash,  // a slash: the read has ended, every later call returns kSlash
    kEnd,    // no further value in the text: every later call returns kEnd
  };

  // The outcome of one typed read.
  enum class Status {
    kStored,     // the target received the value
    kUnchanged,  // null value: the target keeps its value
    kSlash,      // the read had ended at a slash: the target keeps its value
    kEnd,        // the text had no further value: an error for the read
    kBad,        // the value is not of the target's type: an error for the read
  };

  // Fills `line` with the next line and returns true, or returns false at the end.
  using LineSource = std::function<bool(std::string& line)>;

  // What a quote or an apostrophe at the start of a value does.
  enum class Quotes {
    kOpenValue,  // it opens a quoted value, which runs to the matching closing one
    kOrdinary,   // it is an ordinary character: the value runs to the next separator
  };

  // Reads from `record` alone. The text must outlive the reader.
  explicit FreeFormatReader(std::string_view record, Quotes quotes = Quotes::kOpenValue)
      : record_(record), quotes_(quotes) {}
  // Reads from `record`, then from the lines of `more`.
  FreeFormatReader(std::string_view record, LineSource more)
      : record_(record), more_(std::move(more)) {}

  Item Next();
  // The text of the value last found by Next(), valid until the next call; quoted
  // values without their quotes.
  std::string_view value() const { return value_; }
  // True when the value last found was written between quotes or apostrophes.
  bool quoted() const { return quoted_; }

  Status ReadInteger(std::int32_t& target);
  Status ReadReal(float& target);
  // A text value; `target` is valid until the next call.
  Status ReadText(std::string_view& target);

 private:
  Item ReadQuoted(char quote);

  std::string_view record_;
  Quotes quotes_ = Quotes::kOpenValue;
  std::size_t pos_ = 0;
  LineSource more_;
  std::string line_;      // the current line when it came from `more_`
  std::string unquoted_;  // a quoted value with its doubled quotes made single
  std::string_view value_;
  bool quoted_ = false;
  bool after_value_ = false;   // a value was taken and its separator not yet passed
  Item ended_ = Item::kValue;  // kSlash or kEnd once the read has ended
};

}  // namespace text_format

#endif  // TARNVALE_TEXT_FORMAT_FREE_FORMAT_READER_H_
