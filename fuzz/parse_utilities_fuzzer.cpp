// Fuzz target: the text helpers of the EnSim header library that every header reader
// stands on (SplitLine, CountWords, the normalisers, IsNumber, ExtractFileNameRoot) and
// the time-stamp reader with the ":Frame" line around it. The whole input is one line.
// An input that starts with the byte 0x7f and a second byte k is read as a line of
// 32704 + k % 128 blanks followed by the rest of the input, so that the 32768-character
// limit of the helpers falls into the fuzzed text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "EF_Module.h"
#include "fuzz_support.h"
#include "silent_library.h"

namespace {

using EF_ParseUtilities::kLineWorkLength;
using fuzz_support::Check;

// Preset in output strings, so that a call that must leave its outputs alone can be told from one
// that wrote to them.
constexpr char kSentinel[] = "(unchanged)";

bool HasChar(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

// The second byte places the limit within the text: k = 0 leaves room for 64 characters of the
// rest before it, k = 64 fills it exactly with blanks, and larger k starts the rest beyond it.
std::string MakeLine(std::string_view input) {
  if (input.size() >= 2 && input[0] == '\x7f') {
    const std::size_t blanks = kLineWorkLength - 64 + static_cast<unsigned char>(input[1]) % 128;
    return std::string(blanks, ' ') + std::string(input.substr(2));
  }
  return std::string(input);
}

void CheckSplitLine(const std::string& line) {
  std::string first = kSentinel;
  std::string rest = kSentinel;
  const int pieces = EF_ParseUtilities::SplitLine(line, first, rest);
  const int words = EF_ParseUtilities::CountWords(line);
  // Bounds are taken from the part of the line within the limit, since characters after it must
  // not add words or lengthen a piece.
  const std::size_t seen = std::min(line.size(), kLineWorkLength);

  Check(pieces >= 0 && pieces <= 2, "SplitLine returns 0, 1 or 2");
  // Words need a separator between them, so n words take at least 2n - 1 characters: five
  // characters hold three at most, as in "a b c".
  Check(words >= 0 && static_cast<std::size_t>(words) <= (seen + 1) / 2,
        "CountWords is at least 0 and at most half the characters");
  Check((pieces == 0) == (words == 0), "SplitLine finds nothing exactly on a line without words");
  if (pieces == 0) {
    Check(first == kSentinel && rest == kSentinel, "a blank line leaves both outputs");
  } else {
    Check(first.size() <= seen && rest.size() <= seen, "no piece is longer than the line");
    Check(!HasChar(first, '\t') && !HasChar(rest, '\t'), "pieces hold no tab");
    Check(first.empty() || first.back() != ' ', "the first piece has no trailing blank");
    Check(rest.empty() || (rest.front() != ' ' && rest.back() != ' '),
          "the rest has no leading or trailing blank");
    Check((pieces == 1) == rest.empty(), "one piece exactly when the rest is empty");
    const std::size_t start = line.find_first_not_of(" \t");
    // The one-word checks are skipped when the first character that is not a blank or tab is a
    // quote; for such a line only the general checks above apply.
    if (line[start] != '"') {
      Check(!first.empty() && !HasChar(first, ' '), "an unquoted first piece is one word");
      Check(EF_ParseUtilities::CountWords(rest) == words - 1,
            "the rest after an unquoted first word holds the other words");
    }
  }

  // The line may be one of the outputs.
  std::string alias = line;
  std::string alias_rest = kSentinel;
  // The same string is input and first output here, so a helper that wrote the first piece before
  // it finished reading the line would differ from the separate-string result above.
  const int alias_pieces = EF_ParseUtilities::SplitLine(alias, alias, alias_rest);
  Check(alias_pieces == pieces, "SplitLine into its own input gives the same result");
  if (pieces == 0) {
    Check(alias == line && alias_rest == kSentinel, "a blank line left as it was");
  } else {
    Check(alias == first && alias_rest == rest,
          "SplitLine into its own input gives the same pieces");
  }
}

void CheckNormalisers(const std::string& line) {
  std::string lower = line;
  const bool lowered = EF_ParseUtilities::ToLowerCase(lower);
  // The return value is compared with an actual difference from the untouched copy, so a false
  // report fails in either direction.
  Check(lower.size() == line.size() && lowered == (lower != line),
        "ToLowerCase reports whether it changed the text");
  for (char c : lower) Check(c < 'A' || c > 'Z', "ToLowerCase leaves no capital A to Z");

  std::string detabbed = line;
  Check(EF_ParseUtilities::Detab(detabbed) == HasChar(line, '\t'), "Detab reports a tab");
  Check(!HasChar(detabbed, '\t') && detabbed.size() == line.size(), "Detab leaves no tab");

  std::string deslashed = line;
  // The expected result comes from the original line, because the call has already replaced the
  // separators in its argument.
  Check(EF_ParseUtilities::Deslash(deslashed) == (HasChar(line, '/') || HasChar(line, '\x1c')),
        "Deslash reports a separator");
  Check(!HasChar(deslashed, '/') && !HasChar(deslashed, '\x1c'), "Deslash leaves no separator");

  // No property of the answer is checked; the call only has to come back without a crash on
  // whatever the line holds.
  EF_ParseUtilities::IsNumber(line);

  std::string root = kSentinel;
  const int found = EF_ParseUtilities::ExtractFileNameRoot(line, root);
  Check(found == 0 || found == 1, "ExtractFileNameRoot returns 0 or 1");
  if (found == 0) {
    Check(root == kSentinel, "an empty path leaves the root");
  } else {
    Check(!root.empty() && root.size() <= EF_ParseUtilities::kPathWorkLength,
          "a root is not empty and not longer than the path limit");
    Check(!HasChar(root, ' ') && !HasChar(root, '/') && !HasChar(root, '\x1c'),
          "a root holds no blank and no separator");
  }
}

// An InputError is an accepted outcome for both readers, while any other exception escapes and
// ends the run. A failed Check aborts instead of throwing, so these handlers cannot hide it.
void CheckTimeStamp(const std::string& line) {
  EF_Module::TimeStamp stamp;
  try {
    const int result = EF_Module::ParseTimeStamp(stamp, line);
    Check(result == 0 || result == 1, "ParseTimeStamp returns 0 or 1");
    if (result == 1) {
      // Only a colon within the limit counts: one that stands after it cannot explain a time of
      // day.
      Check(HasChar(std::string_view(line).substr(0, kLineWorkLength), ':'),
            "a time of day was read only from a text with a colon");
    }
  } catch (const EF_Module::InputError&) {
  }

  EF_Module::FrameRecord frame;
  EF_Module::InitFrameRecord(frame);
  std::string subString = line;
  try {
    // The keyword is given in lower case together with its length, 6.
    const int result = EF_Module::ParseFrameLine(frame, ":frame", 6, subString);
    Check(result == -1 || result == 1, "a :frame line gives 1 or -1");
  } catch (const EF_Module::InputError&) {
  }
}

// Day numbers and dates of years 1 to 1000000 convert into each other.
void CheckDayNumbers(std::string_view input) {
  // The date is built from three bytes, so shorter inputs are passed over.
  if (input.size() < 3) return;
  const auto byte = [&input](std::size_t i) { return static_cast<unsigned char>(input[i]); };
  // Bytes 1, 2, 3 combine to 66051 and give year 66052, month 3 and day 4.
  const std::int32_t year =
      1 + static_cast<std::int32_t>((byte(0) << 16 | byte(1) << 8 | byte(2)) % 1000000);
  const std::int32_t month = 1 + byte(1) % 12;
  // Days stop at 28, which every month has, so each generated date exists and must come back
  // unchanged.
  const std::int32_t day = 1 + byte(2) % 28;
  std::int32_t y = 0, m = 0, d = 0;
  EF_ParseUtilities::GDate(EF_ParseUtilities::JDate(year, month, day), y, m, d);
  Check(y == year && m == month && d == day, "GDate undoes JDate");
}

}  // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SilenceLibraryMessages();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz_support::AsText(data, size);
  const std::string line = MakeLine(input);
  CheckSplitLine(line);
  CheckNormalisers(line);
  CheckTimeStamp(line);
  // The date bytes come from the raw input, because MakeLine may have replaced the first two with
  // blanks.
  CheckDayNumbers(input);
  return 0;
}
