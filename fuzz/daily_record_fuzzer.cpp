// Fuzz target: the converter's daily-record reader (quote clean-up and the 20-value
// free-format read, or the one-pass split of the archive's shapes, held equal to it). The
// whole input is read as one record, so that records far longer than the 512 characters
// that count, and records that end in a quote at any position, come up; then each line of
// the input is read as the next record of one climate file, with one scratch buffer kept
// between records as the file reader keeps it.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "area_tarnvale.h"
#include "daily_records.h"
#include "fuzz_support.h"

namespace {

using fuzz_support::Check;
using quarn::DailyValues;

constexpr std::size_t kRecordLimit = 512;

bool SameValues(const DailyValues& a, const DailyValues& b) {
  return a.max_temp == b.max_temp && a.min_temp == b.min_temp && a.precip == b.precip;
}

// Equal in every part, the values bit for bit.
bool SameRecord(const DailyValues& a, const DailyValues& b) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return bits(a.max_temp) == bits(b.max_temp) && bits(a.min_temp) == bits(b.min_temp) &&
         bits(a.precip) == bits(b.precip) && a.date == b.date && a.readable == b.readable &&
         a.flags.max_temp == b.flags.max_temp && a.flags.min_temp == b.flags.min_temp &&
         a.flags.precip == b.flags.precip && a.flags.precip_decimals == b.flags.precip_decimals;
}

bool Finite(const DailyValues& v) {
  return std::isfinite(v.max_temp) && std::isfinite(v.min_temp) && std::isfinite(v.precip);
}

// Reads `record` with the caller's scratch buffer and checks what holds for every record.
void ReadOne(std::string_view record, std::string& scratch) {
  const DailyValues values = quarn::ReadDailyRecord(record, scratch);
  Check(Finite(values), "a daily record gives finite values or markers");
  std::string plain_scratch;
  Check(SameRecord(quarn::ReadDailyRecordPlainly(record, plain_scratch), values),
        "a record split in one pass reads as the cleaned free-format read");

  // Trailing blanks carry no meaning, and a fresh scratch buffer reads the same as one
  // that held the previous record.
  std::string padded(record);
  padded += "   ";
  std::string fresh;
  Check(SameValues(quarn::ReadDailyRecord(padded, fresh), values),
        "trailing blanks do not change a record");

  // Only the first 512 characters count.
  if (record.size() > kRecordLimit) {
    Check(SameValues(quarn::ReadDailyRecord(record.substr(0, kRecordLimit), fresh), values),
          "characters after the 512th do not change a record");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  std::string scratch;
  ReadOne(text, scratch);
  fuzz_support::ForEachLine(text, [&scratch](std::string_view line) {
    ReadOne(line, scratch);
    return true;
  });
  return 0;
}
