// The converter's station table and series arrays: one entry per station of the station
// list, in list order, and the year's series with one column per station. Created once
// for the run's station count and never resized. The station pass writes each station's
// daily columns, the temperature stage the 4-hour series; the year's run puts into the
// station entries what the climate files give; the writers read them.
//
// Station, day and step indices are zero-based here (station i is the (i+1)-th station of
// the list; day d is the (d+1)-th daily record of a file); the files and logs show them
// counted from 1.
#ifndef TARNVALE_COMMON_AREA_TARNVALE_H_
#define TARNVALE_COMMON_AREA_TARNVALE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "missing_values.h"
#include "text_format/fixed_text.h"

namespace area_tarnvale {

inline constexpr int kMaxStations = 999;
inline constexpr int kMaxDays = 8784;   // daily records a station can hold in a year
inline constexpr int kStepsPerDay = 6;  // 4-hour steps
inline constexpr int kMaxSteps = kStepsPerDay * kMaxDays;  // 52704

// True for a daily value or a step that holds a measurement: above the highest marker of
// missing_values.h (a value that does not compare, NaN, is not one either).
inline bool IsValue(float value) {
  return value > missing_values::kHighestMarker;
}

// Start-of-year values of a station: what its tb0 columns and its line in the station
// location file show when no climate file of the year gives anything better.
inline constexpr std::string_view kNoName = "  no_data";
inline constexpr float kNoLongitude = 0.0f;
// No climate file this year: a latitude no climate station has, close to the pole.
inline constexpr float kNoLatitude = -89.9f;
// A climate file that exists but whose header could not be used gets another latitude,
// so that the tb0 file tells a refused file from a missing one.
inline constexpr float kRefusedLatitude = -89.0f;

// A rows x stations array of single-precision values; a station's column is contiguous.
// The array is created without initial values, so that only the rows a year uses ever
// occupy memory: every stage writes the rows it hands on before anybody reads them.
class SeriesArray {
 public:
  // Thrown when the array cannot be created.
  struct AllocationError : std::bad_alloc {};

  SeriesArray(int rows, int stations) : rows_(rows) {
    try {
      values_.reset(new float[static_cast<std::size_t>(rows) * static_cast<std::size_t>(stations)]);
    } catch (const std::bad_alloc&) {
      throw AllocationError();
    }
  }

  float& operator()(int row, int station) { return values_[Index(row, station)]; }
  float operator()(int row, int station) const { return values_[Index(row, station)]; }
  std::span<float> column(int station) {
    return std::span<float>(&values_[Index(0, station)], static_cast<std::size_t>(rows_));
  }
  std::span<const float> column(int station) const {
    return std::span<const float>(&values_[Index(0, station)], static_cast<std::size_t>(rows_));
  }

 private:
  std::size_t Index(int row, int station) const {
    return static_cast<std::size_t>(station) * static_cast<std::size_t>(rows_) +
           static_cast<std::size_t>(row);
  }

  int rows_;
  std::unique_ptr<float[]> values_;
};

using Name = text_format::FixedText<60>;

struct StationTable {
  // Creates every array for the stations numbered `station_numbers`, in list order, with
  // the start-of-year values of ResetYear and elevation 0.0. Throws
  // SeriesArray::AllocationError when the series arrays cannot be created,
  // std::bad_alloc when the per-station arrays cannot.
  explicit StationTable(std::vector<std::int32_t> station_numbers);

  int count() const { return static_cast<int>(stanum.size()); }

  // Gives every station its start-of-year values: no name, no position. The elevation
  // is kept from year to year, and the series are set by the stages that fill them.
  void ResetYear();

  std::vector<std::int32_t> stanum;  // station number from the station list
  // What the year's tb0 columns and station location file show of each station: what
  // this year's climate file gives, else the start-of-year values.
  std::vector<Name> gname;  // station name
  std::vector<float> xsta;  // longitude
  std::vector<float> ysta;  // latitude
  // Elevation: kept from year to year, so that a year whose file gives none (today's
  // layout without an inventory) shows the one an earlier year gave.
  std::vector<float> elv;

  // The daily values of the year's climate files, one row per daily record.
  SeriesArray daily_max;     // maximum temperature
  SeriesArray daily_min;     // minimum temperature
  SeriesArray daily_precip;  // total precipitation: the rows of the precipitation file
  // The 4-hour temperature series built from daily_max and daily_min: the rows of the
  // temperature file.
  SeriesArray outarray;
};

}  // namespace area_tarnvale

#endif  // TARNVALE_COMMON_AREA_TARNVALE_H_
