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

ColumnSummary SummariseColumn(const std::vector<float>& values) {
  ColumnSummary summary;
  summary.count = values.size();
  std::size_t rest = 0;
  double sum = 0.0;
  for (const float value : values) {
    if (EF_Module::IsMissingValueMarker(value)) {
      ++summary.markers;
      continue;
    }
    summary.minimum = rest == 0 ? value : std::min(summary.minimum, value);
    summary.maximum = rest == 0 ? value : std::max(summary.maximum, value);
    sum += value;
    ++rest;
  }
  if (rest > 0) summary.mean = static_cast<float>(sum / static_cast<double>(rest));
  return summary;
}

}  // namespace ensim_info
