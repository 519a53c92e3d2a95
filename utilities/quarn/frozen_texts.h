// The stop messages of the converter. Users' scripts and log readers match on these
// texts, so they keep their exact wording, odd as it is: the numbers are not lines of
// this source and "write_r2c" names no function of this program. Do not edit them;
// explain a stop in a line of its own after the message instead.
#ifndef TARNVALE_QUARN_FROZEN_TEXTS_H_
#define TARNVALE_QUARN_FROZEN_TEXTS_H_

namespace quarn::frozen {

inline constexpr char kStationListMissing[] = "in Quarn @ 141";
inline constexpr char kHeadingLine55[] = "Quarn aborted @ 195";
inline constexpr char kHeadingLine56Or57[] = "Quarn aborted @ 198";
inline constexpr char kStationArrays[] =
    "Warning: error with allocation of area12a arrays in vorm9";
inline constexpr char kSeriesArrays[] = "Warning: error with allocation of outarray ";
inline constexpr char kClimateFileUnopenable[] = "Program aborted in Quarn @ 263";
inline constexpr char kPrecipitationFileUnopenable[] = "in write_r2c @ 450";
inline constexpr char kTemperatureFileUnopenable[] = "in write_r2c @ 83";
inline constexpr char kStationFileUnopenable[] = "in write_r2c @ 425";

}  // namespace quarn::frozen

#endif  // TARNVALE_QUARN_FROZEN_TEXTS_H_
