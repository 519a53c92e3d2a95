#include "r2c_frames.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "axes.h"
#include "plot_error.h"
#include "r2c_input.h"

namespace ensim_plot {
namespace {

// The frames of the file seen so far, for a message that none matched.
struct FramesSeen {
  std::size_t count = 0;
  std::string first;
  std::string last;

  void Add(const EF_Module::FrameRecord& frame) {
    last = FrameTimeText(frame.timeStamp);
    if (count++ == 0) first = last;
  }
  std::string Text() const {
    if (count == 0) return "the file has no frames";
    if (count == 1) return "the file's one frame is at " + first;
    return "the " + std::to_string(count) + " frames run from " + first + " to " + last;
  }
};

// The options that choose frames, as the user wrote them, for messages.
std::string ChoiceText(const Options& options) {
  if (options.frame) return "--frame";
  if (options.at) return "--at";
  return options.summary == Summary::kSum ? "--sum" : "--mean";
}

// Whether `frame` lies at `at`: at its minute, or on its day when it names no time.
bool FrameIsAt(const EF_Module::FrameRecord& frame, const Instant& at) {
  const EF_Module::TimeStamp& time = frame.timeStamp;
  if (!at.minute) {
    return time.year == at.day.year && time.month == at.day.month && time.day == at.day.day;
  }
  return std::round(HoursOf(time) * 60.0) == std::round(HoursOf(at.day) * 60.0) + *at.minute;
}

std::string InstantText(const Instant& at) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", at.day.year, at.day.month, at.day.day);
  std::string result = text;
  if (at.minute) {
    std::snprintf(text, sizeof text, " %02d:%02d", *at.minute / 60, *at.minute % 60);
    result += text;
  }
  return result;
}

FramesShown ShowOneFrame(R2cData& data, const Options& options, const std::string& path,
                         EF_Module::R2CParam& header) {
  FramesSeen seen;
  while (data.NextFrame()) {
    seen.Add(data.frame());
    const bool wanted = options.frame
                            ? data.frame_count() == static_cast<std::size_t>(*options.frame)
                        : options.at ? FrameIsAt(data.frame(), *options.at)
                                     : true;
    if (!wanted) continue;
    data.Load(header);
    return {"frame " + std::to_string(data.frame_count()) + ", " +
                FrameTimeText(data.frame().timeStamp),
            "",
            {}};
  }
  if (options.frame) {
    throw PlotError(path + ": no frame " + std::to_string(*options.frame) + ": " + seen.Text());
  }
  throw PlotError(path + ": no frame at " + InstantText(*options.at) + " (" + seen.Text() + ")");
}

FramesShown ShowSummary(R2cData& data, const Options& options, const std::string& path,
                        EF_Module::R2CParam& header) {
  const double from = options.from ? HoursOf(*options.from) : -HUGE_VAL;
  const double to = options.to ? HoursOf(*options.to) + 24.0 : HUGE_VAL;
  const std::size_t attributes = EF_Module::AttributesInUse(header.ensim);
  std::vector<std::vector<double>> sums(attributes);
  std::vector<std::vector<std::uint32_t>> counts(attributes);
  FramesSeen seen;
  std::size_t used = 0;
  std::size_t first_used = 0;
  std::string first_time;
  std::string last_time;
  std::size_t last_used = 0;
  while (data.NextFrame()) {
    seen.Add(data.frame());
    const double hours = HoursOf(data.frame().timeStamp);
    if (hours < from || hours >= to) continue;
    data.Load(header);
    for (std::size_t a = 0; a < attributes; ++a) {
      const std::vector<float>& values = header.ensim.attList[a].val;
      if (used == 0) {
        sums[a].assign(values.size(), 0.0);
        counts[a].assign(values.size(), 0);
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (!HasGridValue(values[i])) continue;
        sums[a][i] += values[i];
        ++counts[a][i];
      }
    }
    if (used++ == 0) {
      first_used = data.frame_count();
      first_time = FrameTimeText(data.frame().timeStamp);
    }
    last_used = data.frame_count();
    last_time = FrameTimeText(data.frame().timeStamp);
  }
  if (used == 0) {
    throw PlotError(path + ": no frame in the period asked for (" + seen.Text() + ")");
  }

  const bool sum = options.summary == Summary::kSum;
  FramesShown shown;
  shown.summary = options.summary;
  for (std::size_t a = 0; a < attributes; ++a) {
    std::vector<float>& values = header.ensim.attList[a].val;
    std::size_t incomplete = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::uint32_t count = counts[a][i];
      if (count > 0 && count < used) ++incomplete;
      const bool shown_here = sum ? count == used : count > 0;
      values[i] = !shown_here ? kNoGridValue
                  : sum       ? static_cast<float>(sums[a][i])
                              : static_cast<float>(sums[a][i] / count);
    }
    shown.incomplete.push_back(incomplete);
  }
  shown.shows = std::string(sum ? "sum" : "mean") + " of " + std::to_string(used) +
                (used == 1 ? " frame" : " frames");
  shown.span = used == 1 ? "frame " + std::to_string(first_used) + ", " + first_time
                         : "frames " + std::to_string(first_used) + " to " +
                               std::to_string(last_used) + ", " + first_time + " to " + last_time;
  return shown;
}

}  // namespace

std::string FrameTimeText(const EF_Module::TimeStamp& time) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

FramesShown ShowFrames(R2cData& data, const Options& options, const std::string& path,
                       EF_Module::R2CParam& header) {
  const bool chooses = options.frame || options.at || options.summary != Summary::kNone;
  if (!data.framed()) {
    if (chooses) {
      throw PlotError(path + ": " + ChoiceText(options) +
                      " needs a file of frames; this one holds one grid per attribute, without "
                      ":Frame lines");
    }
    if (options.from || options.to) {
      throw PlotError(path +
                      ": --from and --to choose the frames of --sum or --mean; this file "
                      "holds one grid per attribute, without :Frame lines");
    }
    data.Load(header);
    return {};
  }
  if (options.summary != Summary::kNone) return ShowSummary(data, options, path, header);
  if (options.from || options.to) {
    throw PlotError(path + ": --from and --to choose the frames of --sum or --mean");
  }
  return ShowOneFrame(data, options, path, header);
}

}  // namespace ensim_plot
