#include "file_report.h"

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

namespace {

// Size, minimum, maximum and mean of the values that `counts` accepts; of equal smallest
// or largest values the first is the minimum and the last the maximum.
template <class Counts>
GridSummary SummariseIf(const std::vector<float>& values, Counts counts) {
  GridSummary summary;
  double sum = 0.0;  // single-precision values of any magnitude add up without overflow
  for (const float value : values) {
    if (!counts(value)) continue;
    if (summary.size == 0 || value < summary.minimum) summary.minimum = value;
    if (summary.size == 0 || !(value < summary.maximum)) summary.maximum = value;
    sum += value;
    ++summary.size;
  }
  if (summary.size > 0) summary.mean = static_cast<float>(sum / static_cast<double>(summary.size));
  return summary;
}

}  // namespace

GridSummary Summarise(const std::vector<float>& values) {
  return SummariseIf(values, [](float) { return true; });
}

ColumnSummary SummariseColumn(const std::vector<float>& values) {
  const GridSummary others =
      SummariseIf(values, [](float value) { return !EF_Module::IsMissingValueMarker(value); });
  return {values.size(), values.size() - others.size, others.minimum, others.maximum, others.mean};
}

}  // namespace ensim_info
