/*
 * Composes the wording of a picture: units as shown, the quantity they imply and the title. Units
 * are compared through a lower-case copy where case is not to matter, while the :Name checks are
 * exact.
 */
#include "titles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace ensim_plot {
namespace {

// The :Name that the converter writes into its precipitation and temperature files alike.
constexpr std::string_view kConvertersName = "daily_precip";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative char values, which the bytes of "°" can be, hence the
  // unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

std::string ShownUnits(std::string_view units) {
  return Lower(units) == "dc" ? std::string("°C") : std::string(units);
}

std::string QuantityOf(std::string_view units) {
  const std::string lower = Lower(units);
  if (lower == "mm") return "Precipitation";
  // Takes both the file's "dC" and the "°C" that ShownUnits makes of it, so callers may pass
  // either form.
  if (lower == "dc" || lower == "degc" || lower == "c" || units == "°C") return "Temperature";
  return "";
}

bool IsConvertersName(std::string_view name) {
  return name == kConvertersName;
}

std::string PictureTitle(std::string_view quantity, int first_year, int last_year,
                         const std::string& path, std::string_view name) {
  std::string head(quantity);
  if (first_year != 0 || last_year != 0) {
    const std::string years = first_year == last_year
                                  ? std::to_string(first_year)
                                  : std::to_string(first_year) + "–" + std::to_string(last_year);
    // The space is added only after a quantity, so years alone do not start with a blank.
    head += (head.empty() ? "" : " ") + years;
  }
  std::string title = head.empty() ? "" : head + "  ·  ";
  title += std::filesystem::path(path).filename().string();
  if (!name.empty() && name != "Unknown" && !IsConvertersName(name)) {
    title += "  ·  " + std::string(name);
  }
  return title;
}

}  // namespace ensim_plot
