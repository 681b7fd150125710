// The JSON value: which texts parse to what, which do not and why, accessors
// that give the default on the wrong type, member order, and nesting bounds.
#include "engine/Json.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace wh {
namespace {

Json Object_Of(std::initializer_list<Json::Member> members) { return Json(Json::Object(members)); }
Json Array_Of(std::initializer_list<Json> items) { return Json(Json::Array(items)); }

struct Valid_Case {
  const char* Text;
  Json Expected;
};

class Json_Valid : public ::testing::TestWithParam<Valid_Case> {};

// Parses, compares, dumps, parses the dump and compares again. The second round catches a dump
// that loses the type: 2.0 written as 2 would come back as an integer, which is not equal to the
// float.
TEST_P(Json_Valid, ParsesToTheExpectedValueAndSurvivesADump) {
  Result<Json> parsed = Json::Parse(GetParam().Text);
  ASSERT_TRUE(parsed) << parsed.Error();
  EXPECT_EQ(*parsed, GetParam().Expected) << "got " << parsed->Dump();
  Result<Json> again = Json::Parse(parsed->Dump());
  ASSERT_TRUE(again) << parsed->Dump();
  EXPECT_EQ(*again, *parsed);
}

// The two ends of the integer range, both of which must parse exactly. One more than Int_Max is in
// the table too and becomes a float.
const std::int64_t Int_Max = std::numeric_limits<std::int64_t>::max();
const std::int64_t Int_Min = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Texts, Json_Valid,
    ::testing::Values(
        Valid_Case{"null", Json()}, Valid_Case{"true", Json(true)}, Valid_Case{"false", Json(false)},
        Valid_Case{"0", Json(0)}, Valid_Case{"-17", Json(-17)},
        Valid_Case{"9223372036854775807", Json(Int_Max)},
        Valid_Case{"-9223372036854775808", Json(Int_Min)},
        // Past the integer range a number is kept as a float, never wrapped.
        Valid_Case{"9223372036854775808", Json(9223372036854775808.0)},
        Valid_Case{"123456789012345678901234567890", Json(1.2345678901234568e29)},
        Valid_Case{"1.5", Json(1.5)}, Valid_Case{"2.0", Json(2.0)}, Valid_Case{"1e3", Json(1000.0)},
        Valid_Case{"-2.5E-3", Json(-0.0025)}, Valid_Case{"1e-400", Json(0.0)},
        Valid_Case{"\"\"", Json("")}, Valid_Case{"\"Кот\"", Json("Кот")},
        Valid_Case{"\"a\\u0000b\"", Json(std::string("a\0b", 3))},
        Valid_Case{"\"\\ud83d\\ude00 \\\"q\\\" \\\\\"", Json("\xF0\x9F\x98\x80 \"q\" \\")},
        Valid_Case{"[]", Json::Make_Array()}, Valid_Case{"{}", Json::Make_Object()},
        Valid_Case{"[1,\"a\",null,[true]]", Array_Of({1, "a", nullptr, Array_Of({true})})},
        Valid_Case{" \n\t{ \"z\" : 1 , \"a\" : [ ] }\r\n", Object_Of({{"z", 1}, {"a", Json::Make_Array()}})},
        Valid_Case{"[\"[[[[[[[[[[\", \"{{{{\"]", Array_Of({"[[[[[[[[[[", "{{{{"})}));

// Text is a std::string, not a const char*, so that a row can contain a zero byte. Name becomes
// part of the gtest name, so it must be unique and hold only letters, digits and underscores.
struct Invalid_Case {
  const char* Name;
  std::string Text;
};

class Json_Invalid : public ::testing::TestWithParam<Invalid_Case> {};

TEST_P(Json_Invalid, FailsWithAReason) {
  Result<Json> parsed = Json::Parse(GetParam().Text);
  EXPECT_FALSE(parsed);
  EXPECT_FALSE(parsed.Error().empty());
}

// The last three rows guard the length: a parser that stopped at the first zero byte would accept
// "1" and "[1]" and never see the rest. Among the others are forms that looser parsers let
// through, such as comments, single quotes, a leading plus, NaN and a trailing comma.
INSTANTIATE_TEST_SUITE_P(
    Texts, Json_Invalid,
    ::testing::Values(Invalid_Case{"empty", ""}, Invalid_Case{"blank", " \n "},
                      Invalid_Case{"open_object", "{"}, Invalid_Case{"trailing_comma", "[1,]"},
                      Invalid_Case{"missing_value", "{\"a\":}"}, Invalid_Case{"missing_colon", "{\"a\" 1}"},
                      Invalid_Case{"bare_key", "{a:1}"}, Invalid_Case{"single_quotes", "'a'"},
                      Invalid_Case{"short_literal", "nul"}, Invalid_Case{"leading_zero", "01"},
                      Invalid_Case{"bare_point", "1."}, Invalid_Case{"leading_point", ".5"},
                      Invalid_Case{"plus", "+1"}, Invalid_Case{"nan", "NaN"},
                      Invalid_Case{"infinity", "Infinity"}, Invalid_Case{"overflow", "1e400"},
                      Invalid_Case{"negative_overflow", "-1e400"},
                      Invalid_Case{"unterminated", "\"abc"}, Invalid_Case{"bad_escape", "\"\\x\""},
                      Invalid_Case{"lone_surrogate", "\"\\ud83d\""},
                      Invalid_Case{"control_char", "\"tab\there\""},
                      Invalid_Case{"bad_utf8", "\"\xff\xfe\""}, Invalid_Case{"two_values", "[1] [2]"},
                      Invalid_Case{"comment", "// note\n1"}, Invalid_Case{"nul_byte", std::string("1\0", 2)},
                      Invalid_Case{"nul_then_text", std::string("[1]\0[2", 6)},
                      Invalid_Case{"nul_in_string", std::string("\"a\0\"", 4)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Json, AReasonSaysWhereAndWhatWasExpectedAndQuotesLittle) {
  // Each text goes with the fragments that its error must contain; every fragment is checked, and
  // the rest of the wording is left free.
  struct Case {
    std::string Text;
    std::vector<std::string> Said;
  };
  // Columns count from 1 and point at where reading stopped: {"Audio": is nine characters long, so
  // the missing value is reported at column 10. In the last row the opening quote and a million
  // letters make the 1000001 bytes that the message gives in place of the text.
  const Case cases[] = {
      {"", {"line 1, column 1", "unexpected end of input", "expected '[', '{', or a literal"}},
      {"{\"Audio\":", {"column 10", "expected '[', '{', or a literal"}},
      {"[1,2", {"expected ']'", "(while reading array)"}},
      {"{\"a\" 1}", {"expected ':'"}},
      {"tru", {"invalid literal", "expected a JSON value"}},
      {"{\"a\":1}x", {"expected end of input"}},
      {"\"" + std::string(1000000, 'a'), {"missing closing quote", "... (1000001 bytes)"}},
  };
  for (const Case& c : cases) {
    Result<Json> parsed = Json::Parse(c.Text);
    EXPECT_FALSE(parsed);
    const std::string& error = parsed.Error();
    for (const std::string& said : c.Said) EXPECT_NE(error.find(said), std::string::npos) << said << " in: " << error;
    // The parsing library's own exception name must not leak into the reason.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    // However long the input, the message stays short enough for a log line; the million-letter
    // string is the row that tests this.
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
  }
}

TEST(Json, NestingIsBoundedAndFailsCleanly) {
  // Builds depth opening brackets followed by as many closing ones, so nested(2) is "[[]]", which
  // is also exactly how such a value dumps.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Result<Json> deepest = Json::Parse(nested(Json::Max_Depth));
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->Dump(), nested(Json::Max_Depth));

  // One level past the limit must fail, and so must a depth that could exhaust the stack of a
  // parser that recursed without a bound. Both give the same reason.
  for (int depth : {Json::Max_Depth + 1, 100000}) {
    Result<Json> parsed = Json::Parse(nested(depth));
    EXPECT_FALSE(parsed) << depth;
    const std::string& error = parsed.Error();
    EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;
  }
  // This text is already invalid at its second brace, where a key should stand, so the test asks
  // only for some reason and not for the one about depth.
  Result<Json> parsed = Json::Parse(std::string(1000000, '{'));
  EXPECT_FALSE(parsed);
  EXPECT_FALSE(parsed.Error().empty());
}

TEST(Json, AccessorsOnTheWrongTypeGiveTheDefault) {
  const Json number(5);
  const Json text("5");
  const Json real(1.5);
  const Json flag(true);
  const Json list = Array_Of({1, 2});
  const Json record = Object_Of({{"a", 1}});

  // Nothing is converted between types: the text "5" is not read as a number, and true is not read
  // as 1. The one exception is an integer asked for as a float, because that widening is allowed
  // while the other direction would cut digits.
  EXPECT_EQ(text.As_Int(7), 7);
  EXPECT_EQ(real.As_Int(7), 7);  // a float is not cut to an integer
  EXPECT_EQ(flag.As_Int(7), 7);
  EXPECT_EQ(number.As_Float(), 5.0);  // an integer reads as a float
  EXPECT_EQ(text.As_Float(2.5), 2.5);
  EXPECT_EQ(number.As_String("d"), "d");
  EXPECT_EQ(number.As_Bool(true), true);
  EXPECT_EQ(Json().As_Bool(false), false);
  EXPECT_EQ(list.Get("a"), nullptr);
  EXPECT_EQ(record.At(0), nullptr);
  EXPECT_EQ(record.Get("missing"), nullptr);
  // The list has two items, so 2 is the first index past the end; it gives a null pointer, as a
  // missing key does.
  EXPECT_EQ(list.At(2), nullptr);
  EXPECT_EQ(number.Size(), 0u);
  EXPECT_TRUE(record.Items().empty());
  EXPECT_TRUE(list.Members().empty());
  EXPECT_EQ(record.Get("a")->As_Int(), 1);
  EXPECT_EQ(list.At(1)->As_Int(), 2);
  // Equality includes the number's type, which is why the parsing table can tell 2 from 2.0.
  EXPECT_NE(Json(1), Json(1.0));
}

TEST(Json, ChangingTheWrongTypeIsRefusedWithALogLine) {
  Json number(5);
  Log_Capture log;
  // Each refused change returns false, leaves the value as it was and logs one line, hence the
  // count of two. Remove comes after the count, so only its result is checked.
  EXPECT_FALSE(number.Set("a", 1));
  EXPECT_FALSE(number.Push(1));
  EXPECT_EQ(number, Json(5));
  EXPECT_EQ(log.Count("json: cannot"), 2u);
  EXPECT_FALSE(number.Remove("a"));
}

TEST(Json, MembersKeepTheirOrder) {
  Result<Json> parsed = Json::Parse("{\"z\":1,\"a\":2,\"m\":3}");
  ASSERT_TRUE(parsed);
  std::string order;
  // Neither alphabetical nor reversed, so "zam" can only come from the order in the text.
  for (const auto& [key, value] : parsed->Members()) order += key;
  EXPECT_EQ(order, "zam");

  parsed->Set("a", "two");  // replaced in place
  parsed->Set("b", 4);      // appended
  EXPECT_TRUE(parsed->Remove("z"));
  EXPECT_EQ(parsed->Dump(), "{\"a\":\"two\",\"m\":3,\"b\":4}");
}

// A key given twice keeps its first place and its last value, in small and
// large objects alike (large ones are checked with a hash).
TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndLastValue) {
  EXPECT_EQ(Json::Parse("{\"a\":1,\"b\":2,\"a\":3}")->Dump(), "{\"a\":3,\"b\":2}");
  std::string text = "{";
  for (int i = 0; i < 300; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Two keys are repeated after 300 different ones: the text has 302 members and 300 remain. The
  // key number equals the position, so k7 must still be at index 7, now with the later value.
  text += "\"k7\":\"again\",\"k299\":[1]}";
  Result<Json> parsed = Json::Parse(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->Members().size(), 300u);
  EXPECT_EQ(parsed->Members()[7].first, "k7");
  EXPECT_EQ(parsed->Members()[7].second.As_String(), "again");
  EXPECT_EQ(parsed->Members()[299].second.Dump(), "[1]");
}

TEST(Json, BuiltValuesDumpCompactly) {
  // A default Json is null; the first Set turns it into an object and the first Push turns it into
  // an array, so no type has to be chosen beforehand.
  Json save;
  save.Set("name", "Tom");
  save.Set("level", 3);
  save.Set("speed", 2.5f);
  // Dumped as 1.0 rather than 1, so that it reads back as a float.
  save.Set("ratio", 1.0);
  Json skins;
  skins.Push(1);
  skins.Push(Json());
  save.Set("skins", skins);
  save.Set("vip", false);
  // JSON has no way to write NaN, so it is dumped as null.
  save.Set("nan", std::nan(""));
  EXPECT_EQ(save.Dump(),
            "{\"name\":\"Tom\",\"level\":3,\"speed\":2.5,\"ratio\":1.0,\"skins\":[1,null],"
            "\"vip\":false,\"nan\":null}");
  // The largest unsigned value does not fit the signed range, so it is held as a float instead of
  // wrapping to -1.
  EXPECT_EQ(Json(std::uint64_t{18446744073709551615u}).Get_Type(), Json::Type::Float);
}

TEST(Json, DumpReplacesBytesThatAreNotUtf8) {
  const std::string dumped = Json("ok \xff\xfe end").Dump();
  // Each of the two bad bytes becomes its own replacement character, EF BF BD, so the dump is
  // valid UTF-8 and can be parsed again, though the original bytes are lost.
  EXPECT_EQ(dumped, "\"ok \xEF\xBF\xBD\xEF\xBF\xBD end\"");
  EXPECT_TRUE(Json::Parse(dumped));
  EXPECT_EQ(Json(std::string("a\0b", 3)).Dump(), "\"a\\u0000b\"");
}

}  // namespace
}  // namespace wh
