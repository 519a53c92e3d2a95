// Fuzz target: the check of a body the archive sent as the daily CSV of a station and a
// year, and the request template. The input is checked as a body for Climate ID 6127211
// and 2016; a body that passes must end with a line end, and must fail once its last
// byte is cut off or once asked for another station or year. The input is also read as a
// request template: a good one is filled in, and the filled text holds no placeholder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "daily_csv_check.h"
#include "fuzz_support.h"
#include "request_template.h"

namespace {

using archive_request::DailyCsvFault;
using fuzz_support::Check;

void CheckBody(std::string_view body) {
  if (DailyCsvFault(body, "6127211", 2016)) return;
  Check(body.ends_with('\n'), "a body kept ends with a line end");
  const std::string_view cut = body.substr(0, body.find_last_not_of("\r\n") + 1);
  Check(DailyCsvFault(cut, "6127211", 2016).has_value(),
        "a body kept is refused once cut before its last line end");
  Check(DailyCsvFault(body, "6127212", 2016).has_value(), "a body is of one station");
  Check(DailyCsvFault(body, "6127211", 2017).has_value(), "a body is of one year");
}

void CheckTemplate(std::string_view text) {
  if (archive_request::TemplateError(text)) return;
  const archive_request::Request request{"6127211", 27211, 2016};
  Check(archive_request::FillTemplate(text, request).find('{') == std::string::npos,
        "a good template filled in holds no brace that opens a placeholder");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  CheckBody(text);
  CheckTemplate(text);
  return 0;
}
