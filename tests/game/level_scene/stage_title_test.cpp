/*
 * Checks that a stage's title is read from its level file's text, and that anything else yields an
 * empty title.
 */
#include "game/level_scene/stage_title.hpp"

#include <gtest/gtest.h>

namespace ck {
namespace {

TEST(StageTitleTest, TitleOfALevelFile) {
    struct Case {
        const char* text;
        const char* title;
    };
    // A missing title, a number, cut-off JSON, an array and empty text all give "".
    const Case cases[] = {
        {R"({"map": ["#@#"], "solution": "", "title": "Round the bend"})", "Round the bend"},
        {R"({"map": ["#@#"], "solution": ""})", ""},
        {R"({"map": ["#@#"], "title": 7})", ""},
        {R"({"map": ["#@#"], "title": "cut short)", ""},
        {"[1, 2]", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StageTitle::titleOf(c.text), c.title) << c.text;
}

}  // namespace
}  // namespace ck
