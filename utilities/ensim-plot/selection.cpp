/*
 * Resolves what a user typed into indices of named items. Names and selectors are both lowered
 * before they are compared, and a number is tried only when no name matches. The selectors set the
 * order of the result: for the names rain, snow, Rain, the selectors "snow", "rain", "2" give 1,
 * 0, 2.
 */
#include "selection.h"

#include <algorithm>
#include <charconv>

#include "EF_ParseUtilities.h"
#include "plot_error.h"

namespace ensim_plot {

std::string Lower(std::string_view text) {
  std::string lower(text);
  EF_ParseUtilities::ToLowerCase(lower);
  return lower;
}

std::vector<std::size_t> SelectByNameOrNumber(const std::vector<std::string>& names,
                                              const std::vector<std::string>& selectors,
                                              const std::string& path, std::string_view kind) {
  const std::size_t count = names.size();
  std::vector<std::size_t> chosen;
  if (selectors.empty()) {
    for (std::size_t i = 0; i < count; ++i) chosen.push_back(i);
    return chosen;
  }
  std::vector<std::string> lower_names;
  for (const std::string& name : names) lower_names.push_back(Lower(name));
  for (const std::string& selector : selectors) {
    const std::string lower_selector = Lower(selector);
    // Items may share a name; the selector then picks all of them, in file order.
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < count; ++i) {
      if (lower_names[i] == lower_selector) matches.push_back(i);
    }
    std::size_t number = 0;
    const auto [end, error] =
        std::from_chars(selector.data(), selector.data() + selector.size(), number);
    // The whole selector must be a number, so "2x" is refused, as are 0 and numbers above the
    // count. An item named "2" wins over the second item.
    if (matches.empty() && error == std::errc() && end == selector.data() + selector.size() &&
        number >= 1 && number <= count) {
      matches.push_back(number - 1);
    }
    if (matches.empty()) {
      std::string listed;
      for (std::size_t i = 0; i < count; ++i) listed += (i == 0 ? "" : ", ") + names[i];
      throw PlotError(path + ": no " + std::string(kind) + " '" + selector + "' (the " +
                      std::string(kind) + "s are " + listed + ", or their numbers 1 to " +
                      std::to_string(count) + ")");
    }
    for (const std::size_t i : matches) {
      // An index already chosen keeps its first position.
      if (std::find(chosen.begin(), chosen.end(), i) == chosen.end()) chosen.push_back(i);
    }
  }
  return chosen;
}

}  // namespace ensim_plot
