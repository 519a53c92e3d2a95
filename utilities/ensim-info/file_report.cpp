#include "file_report.h"

#include <algorithm>

namespace ensim_info {

std::string_view KindName(FileKind kind) {
  switch (kind) {
    case FileKind::kTb0:
      return "tb0";
    case FileKind::kR2c:
      return "r2c";
    case FileKind::kEvent:
      return "event";
    case FileKind::kUnknown:
      break;
  }
  return "";
}

GridSummary Summarise(const std::vector<float>& values) {
  GridSummary summary;
  summary.size = values.size();
  if (values.empty()) return summary;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  summary.minimum = *low;
  summary.maximum = *high;
  double sum = 0.0;  // single-precision values of any magnitude add up without overflow
  for (const float value : values) sum += value;
  summary.mean = static_cast<float>(sum / static_cast<double>(values.size()));
  return summary;
}

}  // namespace ensim_info
