// What the titles and labels of the pictures call a file's values: the units as the file
// writes them, but "°C" for the converter's "dC"; the quantity that the units tell
// (precipitation in mm, temperature in degrees Celsius); and a picture's title: the
// quantity and the years shown, the file's name, and the file's :Name where it tells
// more than the converter's fixed "daily_precip", which it writes into every tb0.
#ifndef TARNVALE_ENSIM_PLOT_TITLES_H_
#define TARNVALE_ENSIM_PLOT_TITLES_H_

#include <string>
#include <string_view>

namespace ensim_plot {

// `units` as the pictures show them: "°C" for "dC" (any case), the converter's degrees
// Celsius; others as they are.
std::string ShownUnits(std::string_view units);

// The quantity of values in `units`: "Precipitation" for mm, "Temperature" for dC, degC
// or C (any case) and °C; "" for others.
std::string QuantityOf(std::string_view units);

// Whether `name` (a :Name) is the text that the converter writes into every tb0 file,
// whatever the file holds.
bool IsConvertersName(std::string_view name);

// The title of a picture: "<quantity> <years>" (each left out when empty), the file name of
// `path`, and `name` (a :Name) unless it is empty, "Unknown" or the converter's, joined by
// "  ·  ". `first_year` to `last_year` ("2016", "2015–2016"); none when they are 0.
std::string PictureTitle(std::string_view quantity, int first_year, int last_year,
                         const std::string& path, std::string_view name);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_TITLES_H_
