/*
 * Explains why a station selection comes up short. One function looks up each named Station ID and
 * Climate ID in the inventory and gives a line for those it cannot find. The other splits the
 * criteria into single ones, each paired with the option text that gives it, and counts with Meets
 * how many stations satisfy each alone. Both return their text and leave the printing to the
 * caller, and nothing is kept between calls.
 */
#include "unmet_criteria.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "inventory_text.h"

namespace met_sta_list {
namespace {

using station_inventory::Inventory;
using station_inventory::Station;

// One criterion alone, with the options that give it.
struct Criterion {
  // One member is set and the others keep their defaults, so that Meets judges this criterion by
  // itself.
  Criteria criteria;
  std::string options;
};

// `value` with as few digits as read back to the same value ("45.31", "-75").
template <class Real>
std::string Shortest(Real value) {
  // The shortest form of a double takes at most 24 characters ("-2.2250738585072014e-308"), so 32
  // are enough and the error code needs no test.
  char text[32];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null, so the text must end at the returned pointer.
  return std::string(text, written.ptr);
}

// The criteria of `criteria` one by one; the named stations are one criterion.
std::vector<Criterion> OneByOne(const Criteria& criteria) {
  std::vector<Criterion> each;
  if (!criteria.station_ids.empty() || !criteria.climate_ids.empty()) {
    Criterion named;
    named.criteria.station_ids = criteria.station_ids;
    named.criteria.climate_ids = criteria.climate_ids;
    for (const std::int32_t id : criteria.station_ids) {
      named.options += " --id " + std::to_string(id);
    }
    for (const std::string& id : criteria.climate_ids) named.options += " --climate-id " + id;
    each.push_back(std::move(named));
  }
  if (!criteria.province_codes.empty()) {
    Criterion provinces;
    provinces.criteria.province_codes = criteria.province_codes;
    for (const std::string& code : criteria.province_codes) {
      provinces.options += " --province " + code;
    }
    each.push_back(std::move(provinces));
  }
  if (criteria.box) {
    const Box& box = *criteria.box;
    Criterion in_box;
    in_box.criteria.box = box;
    in_box.options = " --box " + Shortest(box.west) + ' ' + Shortest(box.south) + ' ' +
                     Shortest(box.east) + ' ' + Shortest(box.north) + " (WEST SOUTH EAST NORTH)";
    each.push_back(std::move(in_box));
  }
  if (criteria.grid) {
    Criterion by_grid;
    by_grid.criteria.grid = criteria.grid;
    by_grid.options = " --grid " + criteria.grid->path;
    // A margin of zero is left out of the option text only; the criterion itself holds the whole
    // grid entry, margin included.
    if (criteria.grid->margin_km > 0.0) {
      by_grid.options += " --margin " + Shortest(criteria.grid->margin_km);
    }
    each.push_back(std::move(by_grid));
  }
  if (criteria.near) {
    const NearPoint& near = *criteria.near;
    Criterion by_distance;
    by_distance.criteria.near = near;
    by_distance.options = " --near " + Shortest(near.longitude) + ' ' + Shortest(near.latitude) +
                          ' ' + Shortest(near.km) + " (LON LAT KM)";
    each.push_back(std::move(by_distance));
  }
  if (criteria.name) {
    Criterion named_like;
    named_like.criteria.name = criteria.name;
    named_like.options = " --name \"" + *criteria.name + "\"";
    each.push_back(std::move(named_like));
  }
  if (criteria.daily) {
    Criterion daily;
    daily.criteria.daily = criteria.daily;
    daily.options = " --daily " + std::to_string(criteria.daily->first) + ' ' +
                    std::to_string(criteria.daily->last);
    each.push_back(std::move(daily));
  }
  // The options were built with a blank in front, so " --id 5 --id 7" becomes "--id 5 --id 7". No
  // text is empty here, because a criterion is added only with at least one option.
  for (Criterion& criterion : each) criterion.options.erase(0, 1);
  return each;
}

std::string Stations(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " station" : " stations");
}

}  // namespace

// The order given holds within each kind: Station IDs come first, then Climate IDs. An unknown ID
// that was given twice yields two lines.
std::vector<std::string> UnknownNames(const Inventory& inventory, const Criteria& criteria,
                                      std::string_view path) {
  const std::string of = "no station of " + std::string(path) + " has ";
  std::vector<std::string> lines;
  for (const std::int32_t id : criteria.station_ids) {
    if (inventory.Find(id) == nullptr) {
      lines.push_back("--id " + std::to_string(id) + ": " + of + "Station ID " +
                      std::to_string(id));
    }
  }
  for (const std::string& id : criteria.climate_ids) {
    // Climate IDs match whatever their case, but the message repeats the ID as it was given.
    const bool held = std::ranges::any_of(inventory.stations, [&id](const Station& station) {
      return station_inventory::EqualInAnyCase(station.climate_id, id);
    });
    if (!held) lines.push_back("--climate-id " + id + ": " + of + "Climate ID " + id);
  }
  return lines;
}

// Meant for a selection already known to be empty: the text opens with "no station selected"
// without testing the criteria together.
std::string EmptySelectionText(const Inventory& inventory, const Criteria& criteria,
                               Horizon horizon, std::string_view path) {
  std::vector<std::string> unmet;
  std::vector<std::string> each_met;
  for (const Criterion& criterion : OneByOne(criteria)) {
    const auto count =
        static_cast<std::size_t>(std::ranges::count_if(inventory.stations, [&](const Station& s) {
          return Meets(s, criterion.criteria, horizon);
        }));
    if (count == 0) unmet.push_back(criterion.options);
    // Recorded even for an unmet criterion, since only after the last one is it known whether the
    // counts will be shown.
    each_met.push_back(criterion.options + " (" + Stations(count) + ")");
  }
  std::string text = "no station selected: no station of " + std::string(path) + " meets ";
  // Each criterion is met by some station, yet none meets them together. With 12 stations in the
  // province and 3 of the name, the text ends `all of: --province ON (12 stations), --name "XYZ"
  // (3 stations)`.
  if (unmet.empty()) {
    text += "all of:";
    for (std::size_t i = 0; i < each_met.size(); ++i) text += (i == 0 ? " " : ", ") + each_met[i];
    return text;
  }
  // Two unmet criteria read `--id 99999, nor --name "XYZ"`; those that some station meets are not
  // mentioned.
  for (std::size_t i = 0; i < unmet.size(); ++i) text += (i == 0 ? "" : ", nor ") + unmet[i];
  return text;
}

}  // namespace met_sta_list
