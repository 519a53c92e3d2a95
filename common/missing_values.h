// The marker values that stand for a missing value in the converter's series and in the
// tb0 files it writes, in one table: the converter writes them, and the EnSim header
// library (IsMissingValueMarker) and the tools tell them from measured values; the
// threshold at or below which a series value or grid cell has none. Each is
// the single-precision number that its text in a tb0 file reads as.
#ifndef TARNVALE_COMMON_MISSING_VALUES_H_
#define TARNVALE_COMMON_MISSING_VALUES_H_

#include <array>

namespace missing_values {

inline constexpr float kNoRecord = -99.0f;      // no record for this day or step
inline constexpr float kEmptyField = -9999.9f;  // the record left the field empty
inline constexpr float kUnreadable = -999.0f;   // the record or the field did not read

// A half day of the temperature series without valid inputs.
inline constexpr float kMorningMissing = -99.9f;      // the morning half of a day
inline constexpr float kEveningMissing = -99.8f;      // the evening half, days before the last
inline constexpr float kLastEveningMissing = -99.7f;  // the evening half of the year's last day

// The highest marker: every marker lies at or below it, and so does -999.0, the gridding's
// cell without a station. A series value or a grid cell at or below it has no value; one
// above it (a NaN is not) has.
inline constexpr float kHighestMarker = kNoRecord;

// Every marker, for the test whether a value is one.
inline constexpr std::array<float, 6> kMarkers = {
    kNoRecord, kEmptyField, kUnreadable, kMorningMissing, kEveningMissing, kLastEveningMissing,
};

}  // namespace missing_values

#endif  // TARNVALE_COMMON_MISSING_VALUES_H_
