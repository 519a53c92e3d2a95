// Fuzz target: the split of comma-separated lines into raw fields and their values. The
// whole input is split as one line, and so is each of its lines; the raw fields must be
// consecutive pieces of the line that give it back when joined with commas, and every
// field's value is taken. The input is also written as one quoted field, which must split
// into one field whose value is the input again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "csv_fields.h"
#include "fuzz_support.h"

namespace {

using fuzz_support::Check;

void CheckLine(std::string_view line, std::vector<std::string_view>& fields) {
  const std::size_t count = csv::SplitRawFields(line, fields);
  Check(count == fields.size() && count >= 1, "a line has as many fields as counted, one at least");
  const char* next = line.data();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    Check(field.data() == next, "the raw fields are consecutive pieces of the line");
    next += field.size();
    if (i + 1 < fields.size()) {
      Check(next < line.data() + line.size() && *next == ',', "a comma separates two fields");
      ++next;
    }
    if (field.empty() || field.front() != '"') {
      Check(field.find(',') == std::string_view::npos, "an unquoted field holds no comma");
    }
    const std::string value = csv::FieldValue(field);
    Check(value.size() <= field.size(), "a value is never longer than its raw field");
    if (field.empty() || field.front() != '"') Check(value == field, "an unquoted value is raw");
  }
  Check(next == line.data() + line.size(), "the raw fields cover the whole line");
  for (std::size_t i = 0; i <= fields.size(); ++i) {
    const std::string_view rest = csv::FieldsFrom(line, i);
    Check(i < fields.size() ? rest.data() == fields[i].data() &&
                                  rest.size() == static_cast<std::size_t>(
                                                     line.data() + line.size() - fields[i].data())
                            : rest.empty(),
          "the fields from one on start where the split finds that field");
  }
}

// `value` as one quoted field: in quotes, each quote doubled.
std::string Quoted(std::string_view value) {
  std::string field = "\"";
  for (char c : value) {
    field += c;
    if (c == '"') field += '"';
  }
  return field + '"';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz_support::AsText(data, size);
  std::vector<std::string_view> fields;
  CheckLine(text, fields);
  fuzz_support::ForEachLine(text, [&fields](std::string_view line) {
    CheckLine(line, fields);
    return true;
  });

  const std::string quoted = Quoted(text);
  Check(csv::SplitRawFields(quoted, fields) == 1, "a quoted field is one field");
  Check(csv::FieldValue(fields[0]) == text, "a quoted field gives its value back");
  return 0;
}
