/*
 * Checks how a CSV line is cut into raw fields, how a raw field becomes its value and where the
 * text from a given field on begins. The raw fields are views into the line, so the line has to
 * outlive them, while the values are strings of their own. The later tests hold the views and the
 * field positions to the same quoting rules as the first table.
 */
#include "csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace csv {
namespace {

// `raw` keeps the quotes and `values` drops them, turning a doubled quote into one. A quote opens
// a quoted part only as the first character of a field, so a blank before it lets the comma in `
// "a,b"` split.
struct Case {
  std::string line;
  std::vector<std::string_view> raw;
  std::vector<std::string> values;
};

TEST(CsvFields, SplitsLinesIntoRawFieldsAndValues) {
  const Case cases[] = {
      {"", {""}, {""}},
      {"a", {"a"}, {"a"}},
      {",", {"", ""}, {"", ""}},
      {"a,b,", {"a", "b", ""}, {"a", "b", ""}},
      {R"("a","b")", {R"("a")", R"("b")"}, {"a", "b"}},
      {R"("HALIFAX, N.S.",x)", {R"("HALIFAX, N.S.")", "x"}, {"HALIFAX, N.S.", "x"}},
      {R"("INT'L A",1)", {R"("INT'L A")", "1"}, {"INT'L A", "1"}},
      {R"("say ""hi"", then","")", {R"("say ""hi"", then")", R"("")"}, {R"(say "hi", then)", ""}},
      {R"("""",x)", {R"("""")", "x"}, {R"(")", "x"}},
      {" a , b ", {" a ", " b "}, {" a ", " b "}},
      {R"(a"b,c)", {R"(a"b)", "c"}, {R"(a"b)", "c"}},
      {R"( "a,b")", {R"( "a)", R"(b")"}, {R"( "a)", R"(b")"}},
      {R"("a"x,y)", {R"("a"x)", "y"}, {"ax", "y"}},
      {R"("a"x"y,z)", {R"("a"x"y)", "z"}, {R"(ax"y)", "z"}},
      {R"(x,"open, never closed)", {"x", R"("open, never closed)"}, {"x", "open, never closed"}},
      {R"(x,"ends in ""quote"")", {"x", R"("ends in ""quote"")"}, {"x", R"(ends in "quote")"}},
      {"\"", {"\""}, {""}},
      {"a,b\r", {"a", "b\r"}, {"a", "b\r"}},
  };
  // Reused for all rows, so SplitRawFields has to replace the old content rather than add to it.
  std::vector<std::string_view> fields;
  for (const Case& c : cases) {
    SCOPED_TRACE("line: " + c.line);
    EXPECT_EQ(SplitRawFields(c.line, fields), c.raw.size());
    EXPECT_EQ(fields, c.raw);
    std::vector<std::string> values;
    for (std::string_view field : fields) values.push_back(FieldValue(field));
    EXPECT_EQ(values, c.values);
  }
}

TEST(CsvFields, RawFieldsArePiecesOfTheLine) {
  const std::string line = R"("A, B",,"C ""D""",E)";
  std::vector<std::string_view> fields;
  SplitRawFields(line, fields);
  std::string joined;
  for (std::string_view field : fields) {
    EXPECT_GE(field.data(), line.data());
    EXPECT_LE(field.data() + field.size(), line.data() + line.size());
    // Puts back the comma that the split dropped, except before the field that starts the line.
    // This needs empty fields to point into the line as well.
    if (field.data() != line.data()) joined += ',';
    joined += field;
  }
  EXPECT_EQ(joined, line);
}

TEST(CsvFields, FieldsFromStartWhereTheSplitFindsTheField) {
  const std::string line = R"("-63.51","44.88","HALIFAX, INT'L A","8202251","2016-01-01",2016)";
  EXPECT_EQ(FieldsFrom(line, 0), line);
  // Fields count from 0 and the comma inside the quoted station name does not separate, so the
  // date is field 4.
  EXPECT_EQ(FieldsFrom(line, 4), R"("2016-01-01",2016)");
  EXPECT_EQ(FieldsFrom(line, 5), "2016");
  // An index past the last field gives the same empty text as an empty last field, so the result
  // does not tell the two apart.
  EXPECT_EQ(FieldsFrom(line, 6), "");
  EXPECT_EQ(FieldsFrom("a,b,", 2), "");
  EXPECT_EQ(FieldsFrom("a,b,", 3), "");
}

}  // namespace
}  // namespace csv
