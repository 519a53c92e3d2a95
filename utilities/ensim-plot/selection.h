// What a user names with --columns: a file's columns or attributes, by name in any case
// or by number from 1.
#ifndef TARNVALE_ENSIM_PLOT_SELECTION_H_
#define TARNVALE_ENSIM_PLOT_SELECTION_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ensim_plot {

// `text` in lower case (ASCII letters only).
std::string Lower(std::string_view text);

// The indices of the items whose names (`names`, in file order) `selectors` name, in the
// order of `selectors`, each once; all items when `selectors` is empty. A selector that
// is no name is taken as a number from 1. Throws PlotError naming `path`, the `kind` of
// item ("column", "attribute") and the names for a selector that names none.
std::vector<std::size_t> SelectByNameOrNumber(const std::vector<std::string>& names,
                                              const std::vector<std::string>& selectors,
                                              const std::string& path, std::string_view kind);

}  // namespace ensim_plot

#endif  // TARNVALE_ENSIM_PLOT_SELECTION_H_
