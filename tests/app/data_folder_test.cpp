/*
 * Tests where progress is kept and what happens when there is no place for it. dataFolder tries an
 * explicit override, then XDG_DATA_HOME, then HOME, and returns nothing when none is usable;
 * openProgress given nothing must still hand out a store, one that does not persist, with a notice
 * for the player.
 */
#include "app/data_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/scoped_env.hpp"
#include "engine/prefs/prefs_store.hpp"

namespace ck {
namespace {

struct FolderCase {
    const char* name;
    std::optional<std::string> override;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::optional<std::filesystem::path> expected;
};

class DataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, FollowsTheOverrideThenXdgThenHome) {
    const FolderCase& c = GetParam();
    // Both variables are set or cleared for each case, so the environment of whoever runs the
    // tests cannot decide the result.
    const test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(dataFolder(c.override), c.expected);
}

// An override is used exactly as given, while /xdg gains the game's own subfolder and becomes
// /xdg/cratekeeper. A relative XDG path falls through to HOME, and an empty HOME counts as unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderTest,
    testing::Values(
        FolderCase{"OverrideWins", "/games/ck", "/xdg", "/home/p", "/games/ck"},
        FolderCase{"Xdg", std::nullopt, "/xdg", "/home/p", "/xdg/cratekeeper"},
        FolderCase{"RelativeXdgIsIgnored", std::nullopt, "xdg", "/home/p", "/home/p/.local/share/cratekeeper"},
        FolderCase{"Home", std::nullopt, nullptr, "/home/p", "/home/p/.local/share/cratekeeper"},
        FolderCase{"EmptyHomeIsNoHome", std::nullopt, nullptr, "", std::nullopt},
        // Saving into whatever folder the game was started from would scatter progress around.
        FolderCase{"NothingSet", std::nullopt, nullptr, nullptr, std::nullopt},
        FolderCase{"OverrideWithoutHome", "/games/ck", nullptr, nullptr, "/games/ck"}),
    [](const testing::TestParamInfo<FolderCase>& param) { return param.param.name; });

TEST(OpenProgressTest, NoFolderPlaysOnWithoutSavingAndSaysWhy) {
    const OpenedProgress opened = openProgress(std::nullopt);
    ASSERT_NE(opened.store, nullptr);
    EXPECT_NE(opened.notice.find("will not be saved"), std::string::npos) << opened.notice;
    EXPECT_NE(opened.notice.find("--data-dir"), std::string::npos) << opened.notice;
    EXPECT_FALSE(opened.store->persistent());
}

}  // namespace
}  // namespace ck
