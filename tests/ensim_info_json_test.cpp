// The JSON writer of ensim-info: strings escaped so that any bytes give valid JSON,
// numbers in their shortest exact form, and the layout of a document.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "json.h"

namespace ensim_info::json {
namespace {

// The tests prove validity with nlohmann-json's parser, which is strict by default.
nlohmann::json Parse(const std::string& text) {
  return nlohmann::json::parse(text);
}

std::string Quoted(std::string_view bytes) {
  std::string out;
  AppendString(out, bytes);
  return out;
}

// What a byte outside UTF-8 reads as: its Latin-1 character, in UTF-8.
std::string Latin1(unsigned char byte) {
  std::string out;
  out += static_cast<char>(0xC0 | (byte >> 6));
  out += static_cast<char>(0x80 | (byte & 0x3F));
  return out;
}

TEST(JsonString, EscapesWhatJsonRequiresAndPassesUtf8Through) {
  const struct {
    std::string bytes;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"daily_precip", R"("daily_precip")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(..\raing\x.tb0)", R"("..\\raing\\x.tb0")"},
      {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", R"("\u007f")"},
      {"/", R"("/")"},
      {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\""},
      {"\xe2\x80\xa8", "\"\xe2\x80\xa8\""},  // U+2028 is valid in a JSON string
      {"\xff\xfe", R"("\u00ff\u00fe")"},
      {"\xc3", R"("\u00c3")"},                                // a lead byte at the end
      {"\xc3(", R"("\u00c3(")"},                              // a lead byte without continuation
      {"\x80", R"("\u0080")"},                                // a stray continuation byte
      {"\xc0\xaf", R"("\u00c0\u00af")"},                      // an overlong "/"
      {"\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},            // an overlong "/" in three bytes
      {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},            // a surrogate
      {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},  // beyond U+10FFFF
      {"\xe2\x82", R"("\u00e2\u0082")"},                      // a sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.bytes), c.json) << c.json;
}

TEST(JsonString, AnyByteOrPairOfBytesGivesValidJson) {
  for (int first = 0; first < 256; ++first) {
    const std::string one(1, static_cast<char>(first));
    const nlohmann::json node = Parse(Quoted(one));
    EXPECT_EQ(node.get<std::string>(),
              first < 0x80 ? one : Latin1(static_cast<unsigned char>(first)))
        << first;
    for (int second = 0; second < 256; ++second) {
      const std::string two = one + static_cast<char>(second);
      EXPECT_NO_THROW(Parse(Quoted(two))) << first << " " << second;
    }
  }
}

TEST(JsonNumber, ShortestExactFormAndNullWhenNotFinite) {
  const struct {
    Json value;
    std::string json;
  } cases[] = {
      {Number(1.0f), "1"},
      {Number(-114.07f), "-114.07"},
      {Number(45.0167f), "45.0167"},
      {Number(-89.9f), "-89.9"},
      {Number(0.25f), "0.25"},
      {Number(3.4028235e38f), "3.4028235e+38"},
      {0.1, "0.1"},
      {1.0, "1"},
      {Number(std::numeric_limits<float>::quiet_NaN()), "null"},
      {Number(std::numeric_limits<float>::infinity()), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {365, "365"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {nullptr, "null"},
      {true, "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Write(c.value), c.json + "\n");
}

TEST(JsonWrite, FlatContainersOnOneLineOthersIndented) {
  Json file = Json::object();
  file["file"] = "a.tb0";
  file["coordSys"] = Json::object();
  file["coordSys"]["projection"] = "LATLONG";
  file["coordSys"]["zone"] = 0;
  file["colLocX"] = Json::array({Number(-75.6333f), Number(0.0f)});
  file["empty"] = Json::array();
  Json error = Json::object();
  error["line"] = nullptr;
  error["text"] = "x";
  file["errors"] = Json::array({error});
  const Json document = Json::array({file});
  EXPECT_EQ(Write(document),
            "[\n"
            "  {\n"
            "    \"file\": \"a.tb0\",\n"
            "    \"coordSys\": {\"projection\": \"LATLONG\", \"zone\": 0},\n"
            "    \"colLocX\": [-75.6333, 0],\n"
            "    \"empty\": [],\n"
            "    \"errors\": [\n"
            "      {\"line\": null, \"text\": \"x\"}\n"
            "    ]\n"
            "  }\n"
            "]\n");
  EXPECT_NO_THROW(Parse(Write(document)));
}

// The parser the tests use to prove validity must itself refuse what JSON forbids.
TEST(JsonParser, RefusesWhatJsonForbids) {
  for (const char* bad :
       {"", "[1,]", "{\"a\":1,}", "\"a\nb\"", "\"\\x\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\\ud800\"",
        "01", "1.", "[1] 2", "nul", "{'a': 1}", "[1 /* c */]"}) {
    EXPECT_THROW(Parse(bad), nlohmann::json::parse_error) << bad;
  }
  EXPECT_EQ(Parse(R"(["\ud83d\ude00", "\u00e9"])").at(0), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace ensim_info::json
