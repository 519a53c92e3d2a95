// The converter's station table and series arrays: one entry per station of the station
// list, in list order, and the year series with one column per station. Created once for
// the run's station count and never resized; every stage of a year reads and fills them.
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
#include <vector>

#include "text_format/fixed_text.h"

namespace area_tarnvale {

inline constexpr int kMaxStations = 999;
inline constexpr int kMaxDays = 8784;             // daily records a station can hold in a year
inline constexpr int kStepsPerDay = 6;            // 4-hour steps
inline constexpr int kMaxSteps = kStepsPerDay * kMaxDays;  // 52704

// Marker values of the series.
inline constexpr float kNoRecord = -99.0f;      // no record for this day or step
inline constexpr float kEmptyField = -9999.9f;  // the record left the field empty
inline constexpr float kUnreadable = -999.0f;   // the record or the field did not read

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
using ColumnText = text_format::FixedText<10>;

struct StationTable {
  // Creates every array for the stations numbered `station_numbers`, in list order, with
  // their first values. Throws SeriesArray::AllocationError when the series arrays cannot
  // be created, std::bad_alloc when the per-station arrays cannot.
  explicit StationTable(std::vector<std::int32_t> station_numbers);

  int count() const { return static_cast<int>(stanum.size()); }

  std::vector<std::int32_t> stanum;    // station number from the station list
  std::vector<bool> sta_data_flag;     // the station delivered valid data this year
  std::vector<bool> sta_exists;        // this year's climate file exists, header read
  std::vector<Name> gname;             // station name
  std::vector<float> xsta;             // longitude
  std::vector<float> ysta;             // latitude
  std::vector<float> elv;              // elevation, kept from year to year
  std::vector<Name> fln;               // this year's climate file name
  std::vector<float> sta_precip_sum;   // precipitation total of the year
  std::vector<std::int32_t> sum_count; // days added into the total
  std::vector<ColumnText> columnunits; // tb0 column units
  std::vector<ColumnText> columntype;  // tb0 column type

  SeriesArray outarray;   // the year series: daily precipitation, then 4-hour temperature
  SeriesArray daily_max;  // daily maximum temperature
  SeriesArray daily_min;  // daily minimum temperature
};

}  // namespace area_tarnvale

#endif  // TARNVALE_COMMON_AREA_TARNVALE_H_
