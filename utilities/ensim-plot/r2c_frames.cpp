/*
 * Chooses the grids that the maps show and leaves them in the attributes of the header, returning
 * the texts and years that describe them. ShowFrames sends a framed file either to ShowSummary,
 * which adds up the frames of a period, or to ShowOneFrame, which stops at the first match. Both
 * walk the reader forward once with NextFrame and call Load just for the frames they use. Along
 * the way they note the frames passed in a FramesSeen, so that a search without a match can say
 * what the file does hold.
 */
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

// "2016/01/12 00:00": the date and time of `time` as r2c frames write it, to the minute.
std::string FrameTimeText(const EF_Module::TimeStamp& time) {
  // Five ints of at most 11 characters, four separators and the closing zero need 60 bytes, so
  // even odd values from a file fit.
  char text[64];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

// A run of frames read: how many, and the place among the file's frames (from 1) and the
// time of the first and of the last. The times are written out only for a text.
struct FramesSeen {
  std::size_t count = 0;
  std::size_t first_number = 0;
  std::size_t last_number = 0;
  EF_Module::TimeStamp first;
  EF_Module::TimeStamp last;

  // Adds the frame `data` read last.
  void Add(const EF_Module::R2CFrameReader& data) {
    // Tests the count before this frame, so the first number and time are set once while the last
    // ones move on with each call.
    if (count++ == 0) {
      first_number = data.FrameCount();
      first = data.Frame().timeStamp;
    }
    last_number = data.FrameCount();
    last = data.Frame().timeStamp;
  }
  // The frames of the file, for a message that none matched.
  std::string Text() const {
    if (count == 0) return "the file has no frames";
    if (count == 1) return "the file's one frame is at " + FrameTimeText(first);
    return "the " + std::to_string(count) + " frames run from " + FrameTimeText(first) + " to " +
           FrameTimeText(last);
  }
  // The frames summed, for the subtitle.
  std::string Span() const {
    if (count == 1) return "frame " + std::to_string(first_number) + ", " + FrameTimeText(first);
    return "frames " + std::to_string(first_number) + " to " + std::to_string(last_number) + ", " +
           FrameTimeText(first) + " to " + FrameTimeText(last);
  }
};

// Whether `frame` lies at `at`: at its minute, or on its day when it names no time.
bool FrameIsAt(const EF_Module::FrameRecord& frame, const Instant& at) {
  const EF_Module::TimeStamp& time = frame.timeStamp;
  if (!at.minute) {
    return time.year == at.day.year && time.month == at.day.month && time.day == at.day.day;
  }
  // The minute of an Instant counts from midnight: 14:30 is 870. Both sides are rounded to whole
  // minutes because a time in hours is seldom exact in binary, 10 minutes being a sixth of an
  // hour.
  return std::round(HoursOf(time) * 60.0) == std::round(HoursOf(at.day) * 60.0) + *at.minute;
}

std::string InstantText(const Instant& at) {
  EF_Module::TimeStamp time;
  time.year = at.day.year;
  time.month = at.day.month;
  time.day = at.day.day;
  time.hour = at.minute.value_or(0) / 60;
  time.minute = at.minute.value_or(0) % 60;
  return DateText(time, at.minute.has_value());
}

// Takes the first frame that matches --frame or --at, or simply the first frame when neither is
// given. Later frames are not read, so several frames on the day of --at give the earliest in the
// file.
FramesShown ShowOneFrame(EF_Module::R2CFrameReader& data, const Options& options,
                         const std::string& path, EF_Module::R2CParam& header) {
  FramesSeen seen;
  while (data.NextFrame()) {
    seen.Add(data);
    const bool wanted = options.frame
                            ? data.FrameCount() == static_cast<std::size_t>(*options.frame)
                        : options.at ? FrameIsAt(data.Frame(), *options.at)
                                     : true;
    if (!wanted) continue;
    data.Load(header);
    const int year = data.Frame().timeStamp.year;
    return {
        "frame " + std::to_string(data.FrameCount()) + ", " + FrameTimeText(data.Frame().timeStamp),
        "",
        {},
        Summary::kNone,
        year,
        year};
  }
  if (options.frame) {
    throw PlotError(path + ": no frame " + std::to_string(*options.frame) + ": " + seen.Text());
  }
  // Reading options.at here counts on a framed file giving at least one frame: with neither option
  // set, the first one has already returned above.
  throw PlotError(path + ": no frame at " + InstantText(*options.at) + " (" + seen.Text() + ")");
}

// Keeps a running sum and a count of values per cell and attribute, so memory does not grow with
// the number of frames. The sums are doubles, to lose less to rounding over many frames than
// floats would.
FramesShown ShowSummary(EF_Module::R2CFrameReader& data, const Options& options,
                        const std::string& path, EF_Module::R2CParam& header) {
  const double from = options.from ? HoursOf(*options.from) : -HUGE_VAL;
  // The last day counts in full, and the bound itself is left out: with --to on 31 January, 23:00
  // that day is summed and 00:00 on 1 February is not.
  const double to = options.to ? HoursOf(*options.to) + 24.0 : HUGE_VAL;
  const std::size_t attributes = EF_Module::AttributesInUse(header.ensim);
  std::vector<std::vector<double>> sums(attributes);
  std::vector<std::vector<std::uint32_t>> counts(attributes);
  FramesSeen seen;
  FramesSeen summed;
  while (data.NextFrame()) {
    seen.Add(data);
    const double hours = HoursOf(data.Frame().timeStamp);
    // Goes on to the next frame rather than ending the loop, so the frames need not stand in order
    // of time.
    if (hours < from || hours >= to) continue;
    data.Load(header);
    for (std::size_t a = 0; a < attributes; ++a) {
      const std::vector<float>& values = header.ensim.attList[a].val;
      // The sizes come from the first grids loaded, which is why this waits for a frame inside the
      // period.
      if (summed.count == 0) {
        sums[a].assign(values.size(), 0.0);
        counts[a].assign(values.size(), 0);
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (!HasGridValue(values[i])) continue;
        sums[a][i] += values[i];
        ++counts[a][i];
      }
    }
    summed.Add(data);
  }
  const std::size_t used = summed.count;
  // Without this check a mean or sum over no frames would go on to tables that were never sized.
  if (used == 0) {
    throw PlotError(path + ": no frame in the period asked for (" + seen.Text() + ")");
  }

  const bool sum = options.summary == Summary::kSum;
  FramesShown shown;
  shown.summary = options.summary;
  for (std::size_t a = 0; a < attributes; ++a) {
    // The results overwrite the grid left by the last Load, which is already in the sums.
    std::vector<float>& values = header.ensim.attList[a].val;
    std::size_t incomplete = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::uint32_t count = counts[a][i];
      if (count > 0 && count < used) ++incomplete;
      // With three frames holding 2, no value and 4, the sum is 6 and the count 2: a sum shows
      // kNoGridValue, a mean shows 3, and the cell counts as incomplete for both. A count of 0
      // never reaches the division.
      const bool shown_here = sum ? count == used : count > 0;
      values[i] = !shown_here ? kNoGridValue
                  : sum       ? static_cast<float>(sums[a][i])
                              : static_cast<float>(sums[a][i] / count);
    }
    shown.incomplete.push_back(incomplete);
  }
  shown.shows = std::string(sum ? "sum" : "mean") + " of " + std::to_string(used) +
                (used == 1 ? " frame" : " frames");
  shown.span = summed.Span();
  // Taken from the frames summed, not from all those seen, so the years match the period drawn.
  shown.first_year = summed.first.year;
  shown.last_year = summed.last.year;
  return shown;
}

}  // namespace

// The order of the tests matters: a file without frames is settled first, and --from and --to are
// refused only after the summary, the one choice that uses them, has been sent on its way.
FramesShown ShowFrames(EF_Module::R2CFrameReader& data, const Options& options,
                       const std::string& path, EF_Module::R2CParam& header) {
  const std::string choice = FrameChoice(options);
  if (!data.Framed()) {
    if (!choice.empty()) {
      throw PlotError(path + ": " + choice +
                      " needs a file of frames; this one holds one grid per attribute, without "
                      ":Frame lines");
    }
    if (options.from || options.to) {
      throw PlotError(path +
                      ": --from and --to choose the frames of --sum or --mean; this file "
                      "holds one grid per attribute, without :Frame lines");
    }
    data.Load(header);
    // Empty texts and years of 0 mark a file without frames.
    return {};
  }
  if (options.summary != Summary::kNone) return ShowSummary(data, options, path, header);
  if (options.from || options.to) {
    throw PlotError(path + ": --from and --to choose the frames of --sum or --mean");
  }
  return ShowOneFrame(data, options, path, header);
}

}  // namespace ensim_plot
