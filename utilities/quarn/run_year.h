// One year of a run: every station's climate file, then the year's outputs in their fixed
// order: the precipitation summary line, the precipitation file, the temperature series
// and file, the station location file.
#ifndef TARNVALE_QUARN_RUN_YEAR_H_
#define TARNVALE_QUARN_RUN_YEAR_H_

#include <cstdint>

#include "area_tarnvale.h"
#include "run_context.h"
#include "station_year.h"
#include "thread_columns.h"
#include "value_checks.h"

namespace quarn {

// What the user asked of the year's values: the choices for what the checks find, and the
// columns of the station threads (none without threads: a column per station).
struct YearChoices {
  ValueRules values;
  ThreadColumns* threads = nullptr;
};

// Converts `year` for the stations of `table`, with what `sources` know of them and as
// `choices` ask. Ends the run with a Stop when a file cannot be opened or written.
void RunYear(std::int32_t year, area_tarnvale::StationTable& table, const StationSources& sources,
             const YearChoices& choices, RunContext& run);

}  // namespace quarn

#endif  // TARNVALE_QUARN_RUN_YEAR_H_
