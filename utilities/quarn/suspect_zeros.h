// Stations that only write zeros: an automatic gauge that reports 0.0 on (almost) every
// day while the stations around it measure a real year of precipitation, or that reports
// 0.0 on every one of many days. The rule, on each station-year of a run:
//
// - a station-year is looked at when it has a precipitation value (0.0 or more) on at
//   least kLeastDays days: a station with fewer days is never suspect;
// - its neighbours are the other stations of the run whose climate file of the year was
//   read, that stand within kNeighbourKm (on the sphere of 6371 km) and that had a real
//   year: a value on at least kNeighbourLeastDays days and at least kNeighbourLeastMm mm
//   in all;
// - it is suspect when every one of its values is 0.0 (neighbours or not), or when at
//   least kLeastZeroShare of them are 0.0 and its total is below kMostShareOfNeighbours of
//   the median total of its neighbours (at least one); a 0.0 flagged T (trace) is no
//   zero here, since a gauge that reports traces is measuring.
//
// A dry climate gives dry days and small totals, but not 98 zeros in 100 days beside
// neighbours ten times as wet.
#ifndef TARNVALE_QUARN_SUSPECT_ZEROS_H_
#define TARNVALE_QUARN_SUSPECT_ZEROS_H_

#include <optional>
#include <span>
#include <vector>

namespace quarn {

// What --suspect-zeros asks for.
enum class SuspectZerosChoice {
  kKeep,     // the zeros as written
  kMissing,  // the station-year's precipitation values written as missing_values::kUnreadable
};

inline constexpr int kLeastDays = 100;
inline constexpr double kNeighbourKm = 150.0;
inline constexpr int kNeighbourLeastDays = 300;
inline constexpr double kNeighbourLeastMm = 100.0;
inline constexpr double kLeastZeroShare = 0.98;
inline constexpr double kMostShareOfNeighbours = 0.1;

// A station-year's precipitation as the rule sees it.
struct PrecipitationYear {
  bool read = false;    // its climate file was read
  bool placed = false;  // it has a position (longitude, latitude in degrees)
  double longitude = 0.0;
  double latitude = 0.0;
  int value_days = 0;  // days with a value, 0.0 or more
  int zero_days = 0;   // days with 0.0, but those flagged T (a trace fell: the gauge measures)
  int trace_days = 0;  // days with 0.0 flagged T
  double total = 0.0;  // the sum of the values, mm
};

// The finding on one station-year.
struct SuspectZeros {
  bool suspect = false;
  int neighbours = 0;                      // the neighbours with a real year
  std::optional<double> neighbour_median;  // their median total, mm; none without any
};

// The finding on every station-year of `years` (a year's stations, in table order).
std::vector<SuspectZeros> FindSuspectZeros(std::span<const PrecipitationYear> years);

// The great-circle distance in km between two points given in degrees.
double DistanceKm(double longitude1, double latitude1, double longitude2, double latitude2);

}  // namespace quarn

#endif  // TARNVALE_QUARN_SUSPECT_ZEROS_H_
