/*
 * Checks how the text_format library turns numbers and text into fixed-width or free-format output
 * and reads them back from tokens, lines and streams. Tables of literal cases pin the edges:
 * overflow, rounding, null values, broken UTF-8, lines that are too long. Sweeps over many
 * generated values compare the number routines with std::from_chars, std::to_chars or
 * std::to_string, or compare the float and double calls with one another. Parsing tests load the
 * output with a marker value first, which shows that a refused token leaves it untouched. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "text_format/fixed_field.h"
#include "text_format/fixed_text.h"
#include "text_format/free_format_line.h"
#include "text_format/free_format_reader.h"
#include "text_format/letter_case.h"
#include "text_format/numbers.h"
#include "text_format/text_lines.h"
#include "text_format/utf8.h"

namespace text_format {
namespace {

TEST(FixedText, PadsCutsAndComparesWithoutTrailingBlanks) {
  FixedText<10> units = "mm";
  EXPECT_EQ(units.view(), "mm        ");
  EXPECT_EQ(units.trimmed(), "mm");
  // Blanks at the end do not count in a comparison, but the leading blank in the next check does.
  EXPECT_TRUE(units == "mm   ");
  EXPECT_FALSE(units == " mm");

  FixedText<5> cut = "Precipitation";
  EXPECT_EQ(cut.view(), "Preci");

  FixedText<4> empty;
  EXPECT_EQ(empty.view(), "    ");
  EXPECT_EQ(empty.trimmed(), "");
  EXPECT_TRUE(empty == "");
}

TEST(ParseInteger, AcceptsOnlyWholeSignedNumbers) {
  // An empty optional marks a token that must be refused. 2147483648 is one past INT32_MAX, while
  // -2147483648 still fits; a point, an exponent, a trailing letter or a leading blank refuses the
  // whole token rather than ending the number early.
  const struct {
    const char* token;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"17", 17},
      {"+3", 3},
      {"-40", -40},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"99999999999999999999", {}},
      {"", {}},
      {"-", {}},
      {"24.0", {}},
      {"1e3", {}},
      {"17T", {}},
      {" 5", {}},
      {"a", {}},
      {"0x1F", {}},
  };
  for (const auto& c : cases) {
    // No token here reads as -7, so finding it afterwards proves that a refused token did not
    // write to the output.
    std::int32_t value = -7;
    EXPECT_EQ(ParseInteger(c.token, value), c.expected.has_value()) << c.token;
    EXPECT_EQ(value, c.expected.value_or(-7)) << c.token;
  }
}

TEST(ParseReal, AcceptsListDirectedFormsStraightToSinglePrecision) {
  // A D exponent means the same as E: "1.0D-2" is 0.01. The last token lies just above 1 + 2^-24,
  // halfway between two floats. A double would drop the excess and land on the halfway point,
  // which then rounds to even, 1.0; one direct rounding gives the float above 1.
  const struct {
    const char* token;
    float expected;
  } good[] = {
      {"2", 2.0f},
      {"2.", 2.0f},
      {".5", 0.5f},
      {"-1.5e3", -1500.0f},
      {"+43.67", 43.67f},
      {"1.0D-2", 0.01f},
      {"1.0d2", 100.0f},
      {"-79.40", -79.40f},
      {"0.0", 0.0f},
      {"1E+2", 100.0f},
      {"1e-50", 0.0f},
      // Rounded once from the decimal text: through double it would round twice.
      {"1.00000005960464477539062500000001", 1.00000011920928955078125f},
  };
  for (const auto& c : good) {
    float value = -1.0f;
    EXPECT_TRUE(ParseReal(c.token, value)) << c.token;
    // Exact equality is meant: a result one float away from the nearest would be an error, so no
    // tolerance is given.
    EXPECT_EQ(value, c.expected) << c.token;
  }
  // Too large and too small are treated differently: 1e50 and -1e39 exceed the largest float,
  // about 3.4e38, and are refused, while 1e-50 above is accepted as zero.
  const char* bad[] = {"",      ".",   "-",   "e5",   "1e",    "1e+",   "1.5.2",
                       "0x1p3", "inf", "nan", "1e50", "-1e39", "12a",   "a",
                       "1,5",   " 1",  "1 ",  "+-1",  "M",     "1.5e3x"};
  for (const char* token : bad) {
    float value = -1.0f;
    EXPECT_FALSE(ParseReal(token, value)) << token;
    EXPECT_EQ(value, -1.0f) << token;
  }
}

TEST(ParseReal, ShortDecimalsReadAsTheGeneralConversionReadsThem) {
  // Decimals of up to seven digits, the climate files' own, with every placing of the point,
  // signs, leading zeros and a point at either end; the reference is from_chars itself.
  std::vector<std::string> tokens = {"0",        "-0",        "+0",      "-0.0",   "0.",
                                     ".0",       "-.5",       "+.25",    "007.50", "9999999",
                                     "-9999999", "0.0000001", "1234567."};
  // The starting numbers run 0, 7, 28, 91 and so on, and the inner loop moves on from them in
  // steps of 4999, which spreads the samples over all lengths up to seven digits.
  for (std::uint32_t digits = 0; digits < 10000000; digits = digits * 3 + 7) {
    for (int n = 0; n < 2000; ++n) {
      const std::string whole = std::to_string(digits + static_cast<std::uint32_t>(n) * 4999u);
      // The numbers grow with n, so once one has eight digits the rest of this run would be too
      // long as well.
      if (whole.size() > 7) break;
      // Both ends are included: 123 gives ".123", "1.23", "12.3" and "123.".
      for (std::size_t point = 0; point <= whole.size(); ++point) {
        const std::string text = whole.substr(0, point) + "." + whole.substr(point);
        tokens.push_back(text);
        tokens.push_back("-" + text);
      }
      tokens.push_back(whole);
    }
  }
  for (const std::string& token : tokens) {
    // std::from_chars accepts a minus sign but no plus sign, so the plus is taken off for the
    // reference while ParseReal gets the token whole.
    const std::string_view plain = token.front() == '+' ? std::string_view(token).substr(1) : token;
    float expected = 0.0f;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    // Makes sure the reference itself used the whole token; otherwise the two would be compared on
    // different texts.
    ASSERT_EQ(result.ptr, plain.data() + plain.size()) << token;
    float value = 1.0f;
    ASSERT_TRUE(ParseReal(token, value)) << token;
    // Compared as bits because -0.0f == 0.0f is true, and a lost sign on "-0" or "-0.0" would go
    // unseen.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(expected)) << token;
  }
}

// Inputs found by fuzzing: a number too small even for double precision is still a
// number too small for single precision, and reads as zero with its sign.
TEST(ParseReal, ReadsEveryTinyMagnitudeAsZero) {
  const struct {
    const char* token;
    bool negative;
  } tiny[] = {
      {"1e-46", false},           {"1e-400", false},          {"-1e-400", true},
      {"1e-22214748", false},     {"0.000001D-99999", false}, {"+.5e-99999999999999999999", false},
      {"-0000.00001e-330", true},
  };
  for (const auto& c : tiny) {
    float value = -1.0f;
    EXPECT_TRUE(ParseReal(c.token, value)) << c.token;
    EXPECT_EQ(value, 0.0f) << c.token;
    // The sign needs its own check, since the comparison with 0.0f above holds for negative zero
    // too.
    EXPECT_EQ(std::signbit(value), c.negative) << c.token;
  }
  // Some exponents here do not fit in 64 bits, so they must not wrap round into a small number.
  // The last token has no exponent; its digits alone pass the largest float.
  const char* huge[] = {"1e400", "-1e400", "0.001e99999999999999999999",
                        "123456789e+80000000000000000000",
                        "10000000000000000000000000000000000000000"};
  for (const char* token : huge) {
    float value = -1.0f;
    EXPECT_FALSE(ParseReal(token, value)) << token;
    EXPECT_EQ(value, -1.0f) << token;
  }
}

TEST(AppendNatural, WritesShortestForm) {
  // A whole number gets ".0" so that it still reads as a real, but 1e+10 stays as it is because
  // the exponent already shows that.
  const struct {
    float value;
    const char* expected;
  } cases[] = {{1.5f, "1.5"},     {-89.9f, "-89.9"},         {2.0f, "2.0"},   {0.0f, "0.0"},
               {-99.8f, "-99.8"}, {0.9999957f, "0.9999957"}, {1e10f, "1e+10"}};
  for (const auto& c : cases) {
    std::string out;
    AppendNatural(out, c.value);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(AppendNatural, AgreesWithTheShortestRoundTripForm) {
  // Walk bit patterns across the float range, decimal values and their neighbours included.
  std::vector<float> values = {0.01f,   0.1f,  0.05f,       99999.99f, 1e5f,       0.00999f,
                               4096.0f, 0.25f, 1.0f / 3.0f, -5.3f,     16777216.0f};
  // These bits run from 2^-9, about 0.00195, to just below 2^17 = 131072, so the sweep crosses
  // 0.01 and 1e5, around which the list above also has values.
  for (std::uint32_t bits = 0x3b000000u; bits < 0x48000000u; bits += 0x00001234u) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(-v);
  }
  for (int tenths = -20000; tenths <= 20000; tenths += 7) {
    const float v = static_cast<float>(tenths) / 10.0f;
    values.push_back(v);
    // The floats right beside a value with one decimal usually need many more digits, so a
    // shortcut for short decimals must not take them for the value itself.
    values.push_back(std::nextafter(v, 1e9f));
    values.push_back(std::nextafter(v, -1e9f));
  }
  for (float v : values) {
    std::array<char, 48> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    std::string expected(buffer.data(), result.ptr);
    // std::to_chars writes 2.0f as "2"; the point is added to match AppendNatural, except where a
    // point or an exponent is already there.
    if (expected.find_first_of(".e") == std::string::npos) expected += ".0";
    std::string out;
    AppendNatural(out, v);
    ASSERT_EQ(out, expected) << v;
  }
}

TEST(AppendFixed, RightAlignsRoundsAndOverflowsToAsterisks) {
  // With no decimals the point stays, as in "245.". A value that rounds to zero keeps its sign:
  // -0.001 gives -0.00. 9999999.99 fills ten places exactly, while 10000000.00 would need eleven
  // and becomes ten asterisks, as do infinity and NaN in their own width.
  const struct {
    double value;
    int width;
    int decimals;
    const char* expected;
  } cases[] = {
      {1.0, 16, 7, "       1.0000000"},
      {245.0, 10, 0, "      245."},
      {-89.9f, 10, 4, "  -89.9000"},
      {0.0, 10, 4, "    0.0000"},
      {-99.0, 10, 2, "    -99.00"},
      {-9999.9f, 10, 2, "  -9999.90"},
      {0.125, 10, 2, "      0.12"},  // an exact tie goes to even
      {0.375, 10, 2, "      0.38"},
      {0.9999957f, 10, 2, "      1.00"},
      {-0.001, 10, 2, "     -0.00"},
      {9999999.99, 10, 2, "9999999.99"},
      {-999999.99, 10, 2, "-999999.99"},
      {10000000.0, 10, 2, "**********"},
      {-1000000.0, 10, 2, "**********"},
      {43.67f, 15, 3, "         43.670"},
      {std::numeric_limits<double>::infinity(), 5, 1, "*****"},
      {std::numeric_limits<double>::quiet_NaN(), 5, 1, "*****"},
      {1e300, 10, 2, "**********"},
  };
  for (const auto& c : cases) {
    // The leading bar shows that the field is added after what the string already holds and does
    // not replace it.
    std::string out = "|";
    AppendFixed(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, std::string("|") + c.expected) << c.value;
  }
}

TEST(AppendFixed, SinglePrecisionPathAgreesWithGeneralConversion) {
  // Walk bit patterns across the whole float range, ties and near-ties included.
  const float specials[] = {0.125f,   -0.125f,  0.375f,     2.5f,       -2.5f,
                            0.005f,   -0.0f,    1e-9f,      9999999.5f, 99999999.0f,
                            1e8f,     -1e8f,    0.0049999f, 999.994f,   999.996f,
                            -99.994f, -99.996f, 9.9999f,    -0.9999f};
  std::vector<float> values(std::begin(specials), std::end(specials));
  // From 2^-31 to just below 2^27, so the values go from ones that round to zero at seven decimals
  // to ones with nine digits before the point.
  for (std::uint32_t bits = 0x30000000u; bits < 0x4d000000u; bits += 0x00012345u) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(-v);
  }
  // Narrow fields too, where the value only just fits or overflows to asterisks.
  for (float v : values) {
    for (int width : {3, 8, 10, 15}) {
      for (int decimals : {0, 2, 3, 4, 7}) {
        std::string fast, general;
        AppendFixed(fast, v, width, decimals);
        // Widening a float to double is exact, so both calls print the same number and any
        // difference in the text is an error in one of them.
        AppendFixed(general, static_cast<double>(v), width, decimals);
        ASSERT_EQ(fast, general) << v << " in " << width << " with " << decimals << " decimals";
      }
    }
  }
}

TEST(AppendInteger, RightAlignsOrOverflows) {
  std::string out;
  AppendInteger(out, 2013, 5);
  AppendInteger(out, 57, 3);
  AppendInteger(out, -100, 3);
  AppendInteger(out, 12345, 4);
  // The seven asterisks are two fields: three for -100, whose sign counts as a place, and four for
  // 12345. Fields are joined with nothing between them, so a number that fills its width touches
  // its neighbour.
  EXPECT_EQ(out, " 2013 57*******");
}

TEST(AppendInteger, AgreesWithTheDecimalTextPadded) {
  // Every number of digits and sign at the edges of its fields, the extremes included.
  std::vector<std::int64_t> values = {0, std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min()};
  // Stopping at a tenth of the maximum keeps both 10 * power - 1 and the next step of the loop
  // within 64 bits; signed overflow would be undefined.
  for (std::int64_t power = 1; power <= std::numeric_limits<std::int64_t>::max() / 10;
       power *= 10) {
    for (std::int64_t v : {power - 1, power, power + 1, 10 * power - 1}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  for (std::int64_t v : values) {
    const std::string text = std::to_string(v);
    // The longest text is that of the minimum, 19 digits and a sign, so 22 leaves room for padding
    // even there. At width 0 nothing is written, not even an asterisk.
    for (int width = 0; width <= 22; ++width) {
      const auto w = static_cast<std::size_t>(width);
      const std::string expected =
          text.size() > w ? std::string(w, '*') : std::string(w - text.size(), ' ') + text;
      std::string out;
      AppendInteger(out, v, width);
      ASSERT_EQ(out, expected) << v << " in " << width;
    }
  }
}

TEST(AppendText, PadsOrCuts) {
  std::string out;
  AppendText(out, "ab", 4);
  // Text too long for its field loses its end, unlike numbers, which turn into asterisks.
  AppendText(out, "abcdef", 3);
  EXPECT_EQ(out, "ab  abc");
}

TEST(LetterCase, OnlyTheAsciiCapitalsHaveSmallLetters) {
  // '@' and '[' are the neighbours of 'A' and 'Z', and '`' comes right before 'a', so a range that
  // is off by one shows up here. The byte C9 is a capital in Latin-1 but must stay unchanged.
  const struct {
    char c, lower;
  } cases[] = {{'A', 'a'}, {'M', 'm'}, {'Z', 'z'}, {'a', 'a'},       {'z', 'z'},
               {'@', '@'}, {'[', '['}, {'`', '`'}, {'\xC9', '\xC9'}, {'\0', '\0'}};
  for (const auto& c : cases) {
    EXPECT_EQ(AsciiLower(c.c), c.lower) << c.c;
    EXPECT_EQ(IsAsciiUpper(c.c), c.c != c.lower) << c.c;
  }
  int changed = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (AsciiLower(c) != c) ++changed;
  }
  // Over all 256 byte values exactly the 26 capitals may change, which also covers bytes that the
  // table leaves out.
  EXPECT_EQ(changed, 26);
}

TEST(FreeFormatLine, JoinsItemsWithBlanks) {
  FreeFormatLine line;
  line << "station" << 4 << "data_flag" << true << 366 << -89.9f << false;
  // One blank goes before each item, the first included, and blanks inside a text are kept. That
  // is why the line further down has two blanks after "unit" and after "10", and three before
  // "x.tb0".
  EXPECT_EQ(line.str(), " station 4 data_flag T 366 -89.9 F");
  EXPECT_EQ(FreeFormatLine().str(), "");
  FreeFormatLine spaced;
  spaced << "Closed unit " << 10 << " Filename=  "
         << "x.tb0";
  EXPECT_EQ(spaced.str(), " Closed unit  10  Filename=   x.tb0");
}

// Renders what a reader finds in `text` as a compact trace: values in brackets, null
// values as "~", the end of the read as "/" or "$".
std::string Trace(std::string_view text) {
  FreeFormatReader reader(text);
  std::string trace;
  // The limit keeps a reader that fails to reach an end from hanging the test; such a trace comes
  // back without "/" or "$" and so matches no case.
  for (int i = 0; i < 12; ++i) {
    switch (reader.Next()) {
      case FreeFormatReader::Item::kValue:
        trace.append("[").append(reader.value()).append("]");
        break;
      case FreeFormatReader::Item::kNull:
        trace += "~";
        break;
      case FreeFormatReader::Item::kSlash:
        return trace + "/";
      case FreeFormatReader::Item::kEnd:
        return trace + "$";
    }
  }
  return trace;
}

TEST(FreeFormatReader, SplitsValuesByListDirectedRules) {
  // Blanks around a comma belong to it, so "1, ,3" has one null value. A comma at the end adds
  // none, hence "1," gives one value but "1,," a null after it. A slash ends the read whatever
  // follows, a doubled quote inside quotes stands for one, and an unclosed quote yields no value.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"1 2  3", "[1][2][3]$"},
      {" 1, 2 ,3 ", "[1][2][3]$"},
      {"1,,3", "[1]~[3]$"},
      {"1, ,3", "[1]~[3]$"},
      {",1", "~[1]$"},
      {"1,", "[1]$"},
      {"1,,", "[1]~$"},
      {"", "$"},
      {"   ", "$"},
      {"1/2", "[1]/"},
      {"1 / 2", "[1]/"},
      {"1,/", "[1]/"},
      {"a b,c", "[a][b][c]$"},
      {"'a b',c", "[a b][c]$"},
      {"\"x,y\" z", "[x,y][z]$"},
      {"'it''s'", "[it's]$"},
      {"'open", "$"},
      {"1\t2", "[1][2]$"},
      {" 2013-01-01 , 2013 , a, -2.0 ", "[2013-01-01][2013][a][-2.0]$"},
  };
  for (const auto& c : cases) EXPECT_EQ(Trace(c.text), c.expected) << c.text;
}

TEST(FreeFormatReader, TypedReadsReportEachOutcome) {
  using Status = FreeFormatReader::Status;
  // The reads below take the items in turn, and a bad one is used up as well: after "x" fails as a
  // real, the next read meets the null between the two commas.
  FreeFormatReader reader("5, x ,, 2.5, '7', 1/");
  std::int32_t i = -1;
  float f = -1.0f;
  std::string_view text;
  EXPECT_EQ(reader.ReadInteger(i), Status::kStored);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(reader.ReadReal(f), Status::kBad);
  EXPECT_EQ(f, -1.0f);
  // A null value is no error: it reports kUnchanged, and the variable keeps what it had.
  EXPECT_EQ(reader.ReadReal(f), Status::kUnchanged);
  EXPECT_EQ(reader.ReadInteger(i), Status::kBad);  // 2.5 is no integer
  EXPECT_EQ(reader.ReadReal(f), Status::kBad);     // quoted values are texts
  EXPECT_EQ(reader.ReadText(text), Status::kStored);
  EXPECT_EQ(text, "1");
  EXPECT_EQ(reader.ReadReal(f), Status::kSlash);
  // The slash is not used up; further reads of any type keep reporting it.
  EXPECT_EQ(reader.ReadText(text), Status::kSlash);

  FreeFormatReader empty("");
  EXPECT_EQ(empty.ReadInteger(i), Status::kEnd);
}

TEST(FreeFormatReader, ContinuesOverFurtherLines) {
  std::vector<std::string> lines = {"", "   ", "3 4", "5 6"};
  std::size_t next = 0;
  // The reader calls this when its text runs out, and false means there is no more. The empty and
  // the blank line give no values, so it must ask again until "3 4" arrives.
  FreeFormatReader reader("1 2", [&](std::string& line) {
    if (next == lines.size()) return false;
    line = lines[next++];
    return true;
  });
  std::int32_t values[6] = {};
  for (std::int32_t& v : values)
    ASSERT_EQ(reader.ReadInteger(v), FreeFormatReader::Status::kStored);
  EXPECT_EQ(values[0] + values[5], 7);
  EXPECT_EQ(values[3], 4);
  std::int32_t more = 0;
  EXPECT_EQ(reader.ReadInteger(more), FreeFormatReader::Status::kEnd);
}

TEST(Utf8, SequenceLengthsCutsAndExcerpts) {
  // Length 0 means that no valid character starts the text. The refused ones are a lone
  // continuation byte, an overlong form, a surrogate, a code point above U+10FFFF, a character cut
  // short and a byte that UTF-8 does not use.
  const struct {
    std::string_view text;
    std::size_t length;
  } sequences[] = {
      {"a", 1},    {"\xC3\xA9", 2}, {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98\x80", 4}, {"", 0},
      {"\x80", 0}, {"\xC0\xAF", 0}, {"\xED\xA0\x80", 0}, {"\xF4\x90\x80\x80", 0}, {"\xE2\x82", 0},
      {"\xFF", 0},
  };
  for (const auto& c : sequences) EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << c.text;
  EXPECT_TRUE(IsUtf8("caf\xC3\xA9"));
  EXPECT_FALSE(IsUtf8("caf\xE9"));

  // "aé€" is a (1), é (2), € (3): a cut inside a character leaves it out.
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC";
  // The index is the number of bytes allowed. With 2 the cut would split the two-byte character,
  // so 1 is left; 4 and 5 fall inside the three-byte one and go back to 3; 7 is more than the text
  // has and gives all 6.
  const std::size_t cuts[] = {0, 1, 1, 3, 3, 3, 6, 6};
  for (std::size_t most = 0; most < std::size(cuts); ++most) {
    EXPECT_EQ(Utf8CutLength(text, most), cuts[most]) << most;
  }
  EXPECT_EQ(Utf8CutLength("ab\x80\x80\x80\x80", 4), 4u);  // not UTF-8: cut as it comes

  EXPECT_EQ(Excerpt("short"), "short");
  EXPECT_EQ(Excerpt(std::string(200, 'x')), std::string(200, 'x'));
  EXPECT_EQ(Excerpt(std::string(201, 'x')), std::string(200, 'x') + "...");
  // The text has 201 bytes and the limit of 200 falls inside the last character, so both of its
  // bytes go and 199 remain. The dots come on top of the limit.
  EXPECT_EQ(Excerpt(std::string(199, 'x') + "\xC3\xA9", 200), std::string(199, 'x') + "...");
}

TEST(TextLines, LinesWithoutLineEndsOrByteOrderMark) {
  const struct {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n\r\nc", {"a", "b", "", "c"}},
      {"\xEF\xBB\xBF"
       "a\nb",
       {"a", "b"}},
      {"a\rb\n", {"a\rb"}},  // a carriage return alone ends no line
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    TextLines text(c.text);
    for (std::string_view line; text.NextLine(line);) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
    // After the last line the count stays at the number of lines read; the failed call does not
    // raise it.
    EXPECT_EQ(text.line_number(), static_cast<int>(c.lines.size()));

    std::istringstream stream{std::string(c.text)};
    std::vector<std::string> read;
    for (std::string line; ReadLine(stream, line);) read.push_back(line);
    if (!c.text.starts_with(kByteOrderMark)) {
      EXPECT_EQ(read, c.lines) << c.text;
    }
  }
}

TEST(TextLines, BoundedReadsStopAtTheFirstLineTooLong) {
  // Lines of at most 4 characters; a piece of the text longer than the first 256
  // characters that a read takes at once too.
  const std::string long_line = std::string(299, 'x') + "\r\n";
  // The limit leaves out the line end: long_line has 301 bytes but passes at 299 and fails at 298.
  // A carriage return at the very end of the text is dropped too, so the final "abcd\r" still fits
  // in 4.
  const struct {
    std::string text;
    std::size_t limit;
    std::vector<std::string> lines;  // read before the first line too long
    int too_long;                    // its number, 0 for none
  } cases[] = {
      {"", 4, {}, 0},
      {"abcd\nab\r\n\nabcd\r\nabcd\r", 4, {"abcd", "ab", "", "abcd", "abcd"}, 0},
      {"abcd\nabcde\nab\n", 4, {"abcd"}, 2},
      {"abcd\r\r\n", 4, {}, 1},  // only the CR before the line feed is not counted
      {"abcdef", 4, {}, 1},
      {std::string(10'000, '\0'), 4, {}, 1},
      {long_line + long_line, 299, {long_line.substr(0, 299), long_line.substr(0, 299)}, 0},
      {"a\n" + long_line, 298, {"a"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    std::istringstream stream(c.text);
    std::vector<std::string> read;
    std::string line;
    LineRead result = LineRead::kLine;
    while ((result = ReadBoundedLine(stream, line, c.limit)) == LineRead::kLine) {
      read.push_back(line);
    }
    EXPECT_EQ(read, c.lines);
    EXPECT_EQ(result, c.too_long != 0 ? LineRead::kTooLong : LineRead::kEnd);
    if (result == LineRead::kTooLong) {
      // One character past the limit is kept and no more, so the 10,000 zero bytes leave 5 in the
      // string.
      EXPECT_EQ(line.size(), c.limit + 1);
    }

    // The same text checked as it comes in, in pieces of any size.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, c.text.size() + 1}) {
      LineLengthCheck check(c.limit);
      bool within = true;
      for (std::size_t at = 0; within && at < c.text.size(); at += piece) {
        within = check.Take(std::string_view(c.text).substr(at, piece));
      }
      // Finish is called only if no piece was refused, so after a refusal the line number read
      // below is still that of the line too long.
      within = within && check.Finish();
      EXPECT_EQ(within, c.too_long == 0) << piece;
      if (!within) {
        EXPECT_EQ(check.line_number(), c.too_long) << piece;
      }
    }
  }
}

}  // namespace
}  // namespace text_format
