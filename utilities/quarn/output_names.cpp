/*
 * Puts a year's three output names together from fixed parts around the year text; the numeric
 * form only formats the year and passes it on to the text form.
 */
#include "output_names.h"

#include "text_format/fixed_field.h"

namespace quarn {

YearOutputNames OutputNames(std::int32_t year) {
  std::string year_text;
  text_format::AppendInteger(year_text, year, 4);
  return OutputNames(std::string_view(year_text));
}

YearOutputNames OutputNames(std::string_view year_text) {
  const std::string year(year_text);
  return {"../" + year + "0101_rag.tb0",
          std::string(kTemperatureFolder) + year + std::string(kTemperatureEnding),
          year + "_met_stations.xyz"};
}

}  // namespace quarn
