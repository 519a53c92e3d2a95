// The walk that the whole-header readers share (internal to EF_Module): every keyword line
// of a header offered to the caller's parsers in order, the result of each noted, the
// library's printed texts captured with the line that caused them, and an input error
// given the number of its line.
#ifndef TARNVALE_EF_MODULE_HEADER_WALK_H_
#define TARNVALE_EF_MODULE_HEADER_WALK_H_

#include <istream>
#include <string>
#include <vector>

#include "EF_Module/header_notes.h"
#include "EF_Module/header_reader.h"
#include "EF_Module/input_error.h"
#include "EF_Module/message_capture.h"
#include "EF_ParseUtilities.h"

namespace EF_Module::internal {

// What the walk fills, in the reader's file record.
struct WalkResults {
  std::vector<HeaderLine>& taken;
  HeaderNotes& notes;
  HeaderReader::End& end;
  int& linesRead;
};

// What `offer` returns for a line that it gives no parser (the column block's own lines):
// noted nowhere.
inline constexpr int kNotOffered = 2;

// Offers each keyword line of the header of `file` to offer(line, value), which returns
// the parser's result (1 taken, 0 not recognised, -1 refused) or kNotOffered, and notes it
// in `results`. `value` is a copy of line.value for the parser to work on, so that the
// lines noted keep their value as read.
// An InputError from `offer` is thrown on with the line's number, the header read so far
// and the messages printed up to it noted.
template <class Offer>
void WalkHeader(std::istream& file, HeaderReader::OtherLine other, const WalkResults& results,
                Offer offer) {
  MessageCapture capture;
  const auto note_messages = [&](int number) {
    for (std::string& text : capture.Take()) {
      results.notes.messages.push_back({number, std::move(text)});
    }
  };
  HeaderReader reader(file, other);
  HeaderLine line;
  std::string value;
  while (reader.Next(line)) {
    results.linesRead = reader.LinesRead();
    int result = 0;
    try {
      value = line.value;
      result = offer(static_cast<const HeaderLine&>(line), value);
    } catch (const InputError& error) {
      note_messages(line.number);
      if (error.line() != 0) throw;
      throw InputError(error.what(), line.number);
    }
    note_messages(line.number);
    if (result == 1) {
      results.taken.push_back(line);
    } else if (result == 0) {
      results.notes.unrecognised.push_back({line.number, line.text});
    } else if (result == -1) {
      results.notes.rejected.push_back({line.number, line.text});
    }
  }
  results.end = reader.end();
  results.linesRead = reader.LinesRead();
}

}  // namespace EF_Module::internal

#endif  // TARNVALE_EF_MODULE_HEADER_WALK_H_
