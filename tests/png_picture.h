// A PNG picture that a program of this project drew, read back with cairo, so that a
// test can check the colour at a place that the program's own layout gives.
#ifndef TARNVALE_TESTS_PNG_PICTURE_H_
#define TARNVALE_TESTS_PNG_PICTURE_H_

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "drawing.h"

namespace png_picture {

class Picture {
 public:
  explicit Picture(const std::string& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }

  // Whether the pixel nearest to (x, y) has `colour`, each channel within `tolerance` of
  // 255 (anti-aliased lines blend into the background).
  bool Has(double x, double y, const ensim_plot::Colour& colour, double tolerance = 2.0) const {
    const int column = static_cast<int>(std::floor(x));
    const int row = static_cast<int>(std::floor(y));
    if (column < 0 || row < 0 || column >= width() || row >= height()) return false;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const auto* line = reinterpret_cast<const std::uint32_t*>(
        data + static_cast<std::ptrdiff_t>(row) * cairo_image_surface_get_stride(surface_));
    const std::uint32_t pixel = line[column];
    const auto near = [tolerance](std::uint32_t channel, double wanted) {
      return std::abs(static_cast<double>(channel & 0xffu) - wanted * 255.0) <= tolerance;
    };
    return near(pixel >> 16, colour.red) && near(pixel >> 8, colour.green) &&
           near(pixel, colour.blue);
  }

  // Whether some pixel within `reach` rows of (x, y) is of the colour of a line drawn in
  // `colour`: near it, though blended with the white background.
  bool HasLineNear(double x, double y, const ensim_plot::Colour& colour, int reach) const {
    for (int d = -reach; d <= reach; ++d) {
      if (Has(x, y + d, colour, 80.0)) return true;
    }
    return false;
  }

 private:
  cairo_surface_t* surface_;
};

}  // namespace png_picture

#endif  // TARNVALE_TESTS_PNG_PICTURE_H_
