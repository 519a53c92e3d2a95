// The NetCDF's `history` attribute: when the file was made and by which command, a line
// "2016-05-28T20:03:41Z: met-grid rain.tb0 --netcdf rain.nc (met-grid 3.0.0)", the time
// in UTC as the CF conventions ask, the command's words quoted for the shell where they
// need it, so that the line can be run again.
#ifndef TARNVALE_MET_GRID_NETCDF_HISTORY_H_
#define TARNVALE_MET_GRID_NETCDF_HISTORY_H_

#include <ctime>
#include <string>
#include <vector>

namespace met_grid {

// The history line of a run started at the local time `created` with the command-line
// words `arguments` (after the program's name).
std::string HistoryLine(const std::tm& created, const std::vector<std::string>& arguments);

// `word` as the shell reads it back: as it is when made only of letters, digits and
// _-./:=,+%@, else in single quotes ('' for the empty word, ' as '\'').
std::string ShellWord(const std::string& word);

}  // namespace met_grid

#endif  // TARNVALE_MET_GRID_NETCDF_HISTORY_H_
