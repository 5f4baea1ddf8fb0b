#include "game/help/solvable_history.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// A history in letters: w walk, p push, t teleport, b bomb.
std::vector<UndoStyle> historyOf(const std::string& letters) {
    std::vector<UndoStyle> styles;
    for (const char c : letters) {
        switch (c) {
            case 'w':
                styles.push_back(UndoStyle::Normal);
                break;
            case 'p':
                styles.push_back(UndoStyle::WithBoxOutPoint);
                break;
            case 't':
                styles.push_back(UndoStyle::Teleport);
                break;
            default:
                styles.push_back(UndoStyle::DestroyWall);
                break;
        }
    }
    return styles;
}

struct Record {
    std::size_t depth;
    Verdict verdict;
};

struct RewindCase {
    const char* name;
    std::string history;
    std::vector<Record> records;
    Verdict current;
    std::size_t rewind;
};

const RewindCase kRewind[] = {
    // The walks after the last solvable position stay; the push that lost it and all after go.
    {"WalksAfterTheSolvablePushStay",
     "pwwpww",
     {{1, Verdict::Solvable}, {4, Verdict::Unsolvable}},
     Verdict::Unsolvable,
     3},
    {"FromTheStart", "wwpw", {{0, Verdict::Solvable}, {3, Verdict::Unsolvable}}, Verdict::Unsolvable, 2},
    // A position the search gave up on is not known solvable: the rewind goes past it.
    {"PastAnUnknownPosition",
     "pwpwp",
     {{1, Verdict::Solvable}, {3, Verdict::Unknown}, {5, Verdict::Unsolvable}},
     Verdict::Unsolvable,
     3},
    // A later solvable position proves every earlier one.
    {"SolvableSpreadsBack",
     "pwpp",
     {{3, Verdict::Solvable}, {4, Verdict::Unsolvable}},
     Verdict::Unsolvable,
     1},
    {"SkillsCountAsChanges",
     "ptwb",
     {{1, Verdict::Solvable}, {4, Verdict::Unsolvable}},
     Verdict::Unsolvable,
     3},
    {"NothingSolvableKnown", "pwp", {{3, Verdict::Unsolvable}}, Verdict::Unsolvable, 0},
    {"SolvableNow", "pw", {{1, Verdict::Solvable}}, Verdict::Solvable, 0},
    {"UnknownNow", "pp", {{0, Verdict::Solvable}, {2, Verdict::Unknown}}, Verdict::Unknown, 0},
    // A walk is no anchor: a verdict said about it is not taken.
    {"VerdictOnAWalkIgnored", "pw", {{2, Verdict::Unsolvable}}, Verdict::Unchecked, 0},
};

class RewindTest : public testing::TestWithParam<RewindCase> {};

TEST_P(RewindTest, TakesBackTheStepsSinceTheLastSolvablePosition) {
    const RewindCase& c = GetParam();
    SolvableHistory history;
    history.follow(historyOf(c.history));
    for (const Record& r : c.records) history.record(r.depth, r.verdict);
    EXPECT_EQ(history.current(), c.current);
    EXPECT_EQ(history.rewindSteps(), c.rewind);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewindTest, testing::ValuesIn(kRewind),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SolvableHistoryTest, WalksShareTheVerdictOfThePushBeforeThem) {
    SolvableHistory history;
    history.follow(historyOf("p"));
    history.record(1, Verdict::Unsolvable);
    history.follow(historyOf("pww"));
    EXPECT_EQ(history.anchor(), 1u);
    EXPECT_EQ(history.current(), Verdict::Unsolvable);
}

TEST(SolvableHistoryTest, UndoForgetsTheVerdictsOfTheStepsTakenBack) {
    SolvableHistory history;
    history.follow(historyOf("pp"));
    history.record(1, Verdict::Solvable);
    history.record(2, Verdict::Unsolvable);
    history.follow(historyOf("p"));  // the second push undone
    EXPECT_EQ(history.current(), Verdict::Solvable) << "the verdict of the step kept stays";
    history.follow(historyOf("pp"));  // another second push: a new position
    EXPECT_EQ(history.current(), Verdict::Unchecked);
    history.follow(historyOf("pb"));
    EXPECT_EQ(history.current(), Verdict::Unchecked);
}

TEST(SolvableHistoryTest, LooksBackOverUncheckedPositionsToTheLatestSolvableOne) {
    SolvableHistory history;
    history.follow(historyOf("pwpwpp"));
    EXPECT_EQ(history.nextToLookBack(), std::nullopt) << "nothing to look for while the position is unknown";
    history.record(6, Verdict::Unsolvable);
    EXPECT_EQ(history.nextToLookBack(), std::optional<std::size_t>(5));
    history.record(5, Verdict::Unknown);  // a search that gave up is not asked again
    EXPECT_EQ(history.nextToLookBack(), std::optional<std::size_t>(3));
    history.record(3, Verdict::Solvable);
    EXPECT_EQ(history.nextToLookBack(), std::nullopt);
    EXPECT_EQ(history.rewindSteps(), 2u);
}

TEST(SolvableHistoryTest, ClearForgetsTheStart) {
    SolvableHistory history;
    history.record(0, Verdict::Unsolvable);
    history.clear();
    EXPECT_EQ(history.current(), Verdict::Unchecked);
}

}  // namespace
}  // namespace ck
