/*
 * Flattens the library's records into lists of named values and turns single values into text. The
 * order of the entries in each list is the order a report walking it shows. Texts are copied
 * without their padding, so the lists hold their own strings and do not depend on the record
 * afterwards.
 */
#include "record_fields.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ensim_info {
namespace {

// The explicit std::string makes a copy and selects the text alternative of FieldValue.
template <std::size_t N>
FieldValue Text(const text_format::FixedText<N>& text) {
  return std::string(text.trimmed());
}

// The array version of Text: one cell per entry, so an empty array gives an empty list and blank
// entries keep their place.
template <std::size_t N>
ColumnCells Texts(const std::vector<text_format::FixedText<N>>& texts) {
  std::vector<std::string> cells;
  cells.reserve(texts.size());
  for (const auto& text : texts) cells.emplace_back(text.trimmed());
  return cells;
}

}  // namespace

Fields EnSimFields(const EF_Module::EnSimParam& ensim, bool file_format_known) {
  // The names are string literals because Field holds only a string_view, which must stay valid as
  // long as the list does. Both branches for fileFormat are spelled as FieldValue since a
  // conditional needs one common type; the default-constructed one holds no value.
  return {
      {"fileType", Text(ensim.fileType)},
      {"fileFormat", file_format_known ? FieldValue(ensim.fileFormat) : FieldValue()},
      {"application", Text(ensim.application)},
      {"writtenBy", Text(ensim.writtenBy)},
      {"creationDate", Text(ensim.creationDate)},
      {"dataType", Text(ensim.dataType)},
      {"version", Text(ensim.version)},
      {"name", Text(ensim.name)},
      {"attCount", ensim.attCount},
  };
}

Fields CoordSysFields(const EF_Module::CoordSysParam& coordSys) {
  return {
      {"projection", Text(coordSys.projection)},
      {"ellipsoid", Text(coordSys.ellipsoid)},
      {"zone", coordSys.zone},
  };
}

Fields Tb0Fields(const EF_Module::TB0Param& header) {
  // Each member's own type picks the alternative of FieldValue, and so whether FieldText later
  // prints it as an integer, a real or a text.
  return {
      {"unitConversion", header.unitConversion},
      {"deltaT", header.deltaT},
      {"name", Text(header.name)},
  };
}

Fields R2cFields(const EF_Module::R2CParam& header) {
  return {
      {"xCount", header.xCount},
      {"yCount", header.yCount},
      {"xDelta", header.xDelta},
      {"yDelta", header.yDelta},
      {"xOrigin", header.xOrigin},
      {"yOrigin", header.yOrigin},
      {"angle", header.angle},
      {"unitConversion", header.unitConversion},
      {"surveyDate", Text(header.surveyDate)},
      {"surveyTime", Text(header.surveyTime)},
      {"name", Text(header.name)},
      {"attributeUnits", Text(header.attributeUnits)},
  };
}

// The flags pass through Text like any other fixed text, so a blank flag is listed with an empty
// value and not dropped.
Fields EventFields(const EF_Module::EventParam& h) {
  return {
      {"intSoilMoisture", h.intSoilMoisture},
      {"rainConvFactor", h.rainConvFactor},
      {"eventPrecipScaleFactor", h.eventPrecipScaleFactor},
      {"precipScaleFactor", h.precipScaleFactor},
      {"eventSnowScaleFactor", h.eventSnowScaleFactor},
      {"eventTempScaleFactor", h.eventTempScaleFactor},
      {"snowScaleFactor", h.snowScaleFactor},
      {"hoursRainData", h.hoursRainData},
      {"hoursFlowData", h.hoursFlowData},
      {"tempScaleFactor", h.tempScaleFactor},
      {"disaggregate", h.disaggregate},
      {"year", h.year},
      {"month", h.month},
      {"day", h.day},
      {"hour", h.hour},
      {"deltaT_report", h.deltaT_report},
      {"noEventsToFollow", h.noEventsToFollow},
      {"spinupEvents", h.spinupEvents},
      {"snwflg", Text(h.snwflg)},
      {"sedflg", Text(h.sedflg)},
      {"vapflg", Text(h.vapflg)},
      {"smrflg", Text(h.smrflg)},
      {"resinflg", Text(h.resinflg)},
      {"tbcflg", Text(h.tbcflg)},
      {"resumflg", Text(h.resumflg)},
      {"contflg", Text(h.contflg)},
      {"routeflg", Text(h.routeflg)},
      {"crseflg", Text(h.crseflg)},
      {"ensimflg", Text(h.ensimflg)},
      {"kenueflg", Text(h.kenueflg)},
      {"picflg", Text(h.picflg)},
      {"wetflg", Text(h.wetflg)},
      {"modelflg", Text(h.modelflg)},
      {"shdflg", Text(h.shdflg)},
      {"trcflg", Text(h.trcflg)},
      {"hdrflg", Text(h.hdrflg)},
      {"frcflg", Text(h.frcflg)},
      {"initflg", Text(h.initflg)},
      {"grdflg", Text(h.grdflg)},
      {"ntrlflg", Text(h.ntrlflg)},
      {"nudgeflg", Text(h.nudgeflg)},
      {"resetflg", Text(h.resetflg)},
      {"divertflg", Text(h.divertflg)},
      {"pafflg", Text(h.pafflg)},
      {"fliflg", Text(h.fliflg)},
      {"lakeflg", Text(h.lakeflg)},
      {"iceflg", Text(h.iceflg)},
  };
}

// Each array is copied at its own length, with no padding to colCount, so the arrays may differ in
// length.
std::vector<ColumnArray> ColumnArrays(const EF_Module::TB0ColumnMetaData& columns) {
  return {
      {"colName", Texts(columns.colName)}, {"colUnits", Texts(columns.colUnits)},
      {"colType", Texts(columns.colType)}, {"colLocX", columns.colLocX},
      {"colLocY", columns.colLocY},        {"colLocX1", columns.colLocX1},
      {"colLocY1", columns.colLocY1},      {"elevation", columns.elevation},
  };
}

std::string FieldText(const FieldValue& value) {
  // get_if gives null unless that alternative is held, so exactly one of these branches applies,
  // or none for an empty value.
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<float>(&value)) {
    // Non-finite values are spelled out here so that a NaN reads "nan" whatever its sign bit.
    if (!std::isfinite(*real)) return std::isnan(*real) ? "nan" : (*real < 0 ? "-inf" : "inf");
    char buffer[32];
    // to_chars without a precision writes the fewest digits that read back to the same float: 0.1f
    // gives "0.1", not "0.100000001". A float in this form needs far fewer than 32 characters, so
    // the call cannot run out of room. It writes no terminating zero, hence the string is built up
    // to the returned end pointer.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *real).ptr);
  }
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  // Only the alternative without a value gets here.
  return std::string();
}

}  // namespace ensim_info
