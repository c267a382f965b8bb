/*
 * Feeds sim::compare_json pairs of JSON texts, the one got first and the one wanted second, and
 * checks the path and the two texts it reports for the first difference. The tests share one line
 * of state: two compare it with altered or shortened copies, the third with malformed text. Each
 * works through a table of cases and prints the wanted text with a failure, so that the row can be
 * told. A result carries either an error or, when both texts could be read, an optional
 * difference.
 */
#include "platform/sim/json_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The left side of nearly every comparison here. It holds nested objects, a list of objects, a
// list of strings, a null and a boolean, so that a row can differ at each kind of place.
const std::string got =
    R"({"time":25,"running":true,"exit_code":null,"jatekos":{"xhely":320,"yhely":240},)"
    R"("timers":{"1":25,"5":500},"questions":["Biztosan ki akarsz lepni?"],)"
    R"("aknak":[{"xh":100,"yh":100},{"xh":40,"yh":200}]})";

// Changes the first occurrence only, in a copy, so `got` itself stays whole. `from` has to occur
// in the text: otherwise find gives npos and replace throws std::out_of_range.
std::string with(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(JsonCompare, NamesTheFirstDifferenceAsAPath) {
    struct Case {
        std::string want;
        // An empty path stands for the whole value, as in the "[1]" row, where an object meets a
        // list and both texts are reported entire.
        std::string path, got, wanted;
    };
    const std::vector<Case> cases = {
        {with(got, "\"xhely\":320", "\"xhely\":321"), "jatekos.xhely", "320", "321"},
        {with(got, "\"xh\":40", "\"xh\":41"), "aknak[1].xh", "40", "41"},
        {with(got, "\"time\":25", "\"time\":2"), "time", "25", "2"},  // not a prefix match
        {with(got, "null", "0"), "exit_code", "null", "0"},
        {with(got, "lepni?", "lepni!"), "questions[0]", R"("Biztosan ki akarsz lepni?")",
         R"("Biztosan ki akarsz lepni!")"},
        // Keys that differ make the whole object differ; so does a length.
        {with(got, R"("5":500)", R"("4":500)"), "timers", R"({"1":25,"5":500})",
         R"({"1":25,"4":500})"},
        {with(got, R"(,{"xh":40,"yh":200}])", "]"), "aknak",
         R"([{"xh":100,"yh":100},{"xh":40,"yh":200}])", R"([{"xh":100,"yh":100}])"},
        // Of the line's own keys, the one missing is named.
        {with(got, R"("running":true,)", ""), "running", "true", "nothing"},
        {with(got, R"(]})", R"(],"extra":1})"), "extra", "nothing", "1"},
        {"[1]", "", got, "[1]"},
    };
    for (const Case& c : cases) {
        const sim::JsonComparison result = sim::compare_json(got, c.want);
        EXPECT_EQ(result.error, "") << c.want;
        // An ASSERT, since the lines after it dereference the optional; the error is checked
        // first, so that an unreadable text shows its reason.
        ASSERT_TRUE(result.difference) << c.want;
        EXPECT_EQ(result.difference->path, c.path) << c.want;
        EXPECT_EQ(result.difference->got, c.got) << c.want;
        EXPECT_EQ(result.difference->want, c.wanted) << c.want;
    }
    EXPECT_FALSE(sim::compare_json(got, got).difference);
}

// An expect written by an older release holds fewer of the line's keys, at
// any depth: those it holds are compared, and nothing else; a list still
// has to have as many elements.
TEST(JsonCompare, ComparesOnlyTheWantedKeysAtEveryDepthWhenAsked) {
    struct Case {
        std::string want;
        std::string path;  // empty: no difference
        // Left empty, these two are not compared: the row then checks the path alone.
        std::string got = "", wanted = "";
    };
    const std::vector<Case> cases = {
        {R"({"time":25})", ""},
        {R"({"aknak":[{"xh":100,"yh":100},{"xh":40,"yh":200}],"time":25})", ""},
        {R"({})", ""},
        {R"({"jatekos":{"xhely":320},"timers":{"5":500}})", ""},
        {R"({"aknak":[{"yh":100},{}]})", ""},
        {R"({"time":26})", "time", "25", "26"},
        {R"({"jatekos":{"yhely":240,"xhely":321}})", "jatekos.xhely", "320", "321"},
        {R"({"aknak":[{"yh":100},{"xh":41}]})", "aknak[1].xh", "40", "41"},
        {R"({"aknak":[{"xh":100,"yh":100}]})", "aknak",
         R"([{"xh":100,"yh":100},{"xh":40,"yh":200}])", R"([{"xh":100,"yh":100}])"},
        {R"({"aknak":[{"xh":100},{"xh":40},{}]})", "aknak"},  // longer, though its first agree
        {R"({"timers":{"1":25,"4":500}})", "timers.4", "nothing", "500"},
        {R"({"aknak":[{"zh":1},{}]})", "aknak[0].zh", "nothing", "1"},
        {R"({"jatekos":[320]})", "jatekos", R"({"xhely":320,"yhely":240})", "[320]"},
        {R"({"questions":["Biztosan ki akarsz lepni!"]})", "questions[0]"},
        {R"({"time":25,"lives":3})", "lives", "nothing", "3"},
    };
    for (const Case& c : cases) {
        // With Keys::wanted a key missing from the wanted text is no difference, so {} agrees with
        // the whole line, yet a wanted key the line lacks is still one: "timers.4" gives "nothing"
        // against "500".
        const sim::JsonComparison result = sim::compare_json(got, c.want, sim::Keys::wanted);
        EXPECT_EQ(result.error, "") << c.want;
        EXPECT_EQ(result.difference ? result.difference->path : "", c.path) << c.want;
        // The EXPECT above does not stop the test, so the optional may still be empty here.
        if (result.difference && !c.got.empty()) {
            EXPECT_EQ(result.difference->got, c.got) << c.want;
            EXPECT_EQ(result.difference->want, c.wanted) << c.want;
        }
    }
}

TEST(JsonCompare, RejectsWhatIsNotSuchJson) {
    // Positions count from 1, and a text that breaks off is faulted one past its end: {"a":1 has
    // six characters, so the missing brace is reported at character 7.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"a":1} )", "character 8: a blank, and the state line has none"},
        {R"({"a":1}x)", "character 8: more after the end of the value"},
        {R"({"a":1)", "character 7: ',' or '}' expected"},
        {R"({"a")", "character 5: ':' expected"},
        {R"({a:1})", "character 2: a string expected"},
        {R"(["a)", "character 4: the string does not end"},
        {R"(["\q"])", "character 4: an unknown escape"},
        {R"(["\u12"])", R"(character 7: four hexadecimal digits expected after \u)"},
        {R"([1.])", "character 4: digits expected after '.'"},
        {"[tru]", "character 2: not a JSON value"},
        {"", "character 1: not a JSON value"},
        {std::string(100, '[') + std::string(100, ']'), "character 66: nested too deeply"},
    };
    for (const auto& [want, error] : cases) {
        const sim::JsonComparison result = sim::compare_json(got, want);
        EXPECT_EQ(result.error, error) << want;
        // Text that cannot be read must not pass for a difference as well.
        EXPECT_FALSE(result.difference) << want;
    }
    // Escapes and numbers of every form are read.
    EXPECT_EQ(sim::compare_json(R"(["\"\\\/\b\u00e9",-1.5e+3])", R"(["\"\\\/\b\u00e9",-1.5e+3])")
                  .difference,
              std::nullopt);
    // Numbers are compared as they are written: -1.5e+3 and -1.5E3 have the same value and still
    // differ.
    EXPECT_EQ(sim::compare_json(R"([-1.5e+3])", R"([-1.5E3])").difference->path, "[0]");
}

}  // namespace
