/*
 * Feeds readMapData good and broken JSON texts from two tables. An accepted text must give back
 * its rows and solution as written, and a refused one must give an error that holds the expected
 * words. Each table row runs as a test of its own, named after its name field.
 */
#include "game/level/map_data.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace ck {
namespace {

struct ReadCase {
    const char* name;
    const char* json;
    std::vector<std::string> rows;  // expected map when the read succeeds
    const char* solution;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class MapDataRead : public testing::TestWithParam<ReadCase> {};

// The letters keep their case here, as "uDl" shows; it is buildStage that lowers them later.
TEST_P(MapDataRead, KeepsGridAndSolution) {
    const ReadCase& c = GetParam();
    const auto data = readMapData(c.json);
    ASSERT_TRUE(data.ok()) << data.error();
    // The map is optional, so this must hold before it is dereferenced. An empty array still
    // counts as a map: it has a value with no rows.
    ASSERT_TRUE(data.value().map.has_value());
    EXPECT_EQ(*data.value().map, c.rows);
    EXPECT_EQ(data.value().solution, c.solution);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapDataRead,
    testing::Values(
        ReadCase{"Plain", R"({"map": ["###", "#@#"], "solution": "uDl"})", {"###", "#@#"}, "uDl"},
        ReadCase{"OtherMembersIgnored", R"({"name": 3, "map": ["#@#"], "extra": [1, {}]})", {"#@#"}, ""},
        ReadCase{"MissingSolutionReadsEmpty", R"({"map": []})", {}, ""},
        ReadCase{"NullSolutionReadsEmpty", R"({"map": ["#@#"], "solution": null})", {"#@#"}, ""},
        ReadCase{"SurroundingWhitespace", " \n\t{\"map\":[\" # \"],\"solution\":\"\"}\n ", {" # "}, ""}),
    [](const testing::TestParamInfo<ReadCase>& p) { return p.param.name; });

struct BrokenCase {
    const char* name;
    // Owned as a std::string because DeepNesting builds its text at run time; a pointer into that
    // temporary would dangle.
    std::string json;
    const char* messagePart;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class MapDataBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(MapDataBroken, FailsWithAClearMessage) {
    const BrokenCase& c = GetParam();
    const auto data = readMapData(c.json);
    ASSERT_FALSE(data.ok());
    EXPECT_NE(data.error().find(c.messagePart), std::string::npos) << data.error();
}

// Row numbers in the messages count from 0, so the bad second entry is "row 1". DeepNesting is
// well-formed JSON, 100,000 arrays inside one another, so it is refused for its shape and not its
// syntax; a reader that recursed once per array could run out of stack on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapDataBroken,
    testing::Values(BrokenCase{"Empty", "", "not valid JSON"},
                    BrokenCase{"NotJson", "map: ###", "not valid JSON"},
                    BrokenCase{"Truncated", R"({"map": ["###", "#@)", "not valid JSON"},
                    BrokenCase{"TrailingGarbage", R"({"map": []} x)", "not valid JSON"},
                    BrokenCase{"InvalidUtf8", "{\"map\": [\"#\xff#\"]}", "not valid JSON"},
                    BrokenCase{"NotAnObject", R"([["###"]])", "not a JSON object"},
                    BrokenCase{"MapMissing", R"({"solution": "u"})", "no \"map\""},
                    BrokenCase{"MapNull", R"({"map": null})", "no \"map\""},
                    BrokenCase{"MapOfNumbers", R"({"map": [1, 2]})", "row 0 is not a string"},
                    BrokenCase{"MapWithOneBadRow", R"({"map": ["#@#", ["#"]]})", "row 1 is not a string"},
                    BrokenCase{"MapAString", R"({"map": "#@#"})", "not an array of strings"},
                    BrokenCase{"SolutionNotString", R"({"map": ["#@#"], "solution": 12})",
                               "\"solution\" is not a string"},
                    BrokenCase{"DeepNesting", std::string(100000, '[') + std::string(100000, ']'),
                               "not a JSON object"}),
    [](const testing::TestParamInfo<BrokenCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck
