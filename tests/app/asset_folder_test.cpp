#include "app/asset_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scoped_env.hpp"
#include "engine/prefs/prefs_test_support.hpp"

namespace ck {
namespace {

namespace fs = std::filesystem;

// A folder with what the game reads first from its assets.
void makeAssets(const fs::path& folder) {
    fs::create_directories(folder / "mapdata");
    test::writeBytes(folder / "mapdata/mapdata1", "{}");
    test::writeBytes(folder / "settings.json", "{}");
}

struct BrokenCase {
    const char* name;
    std::function<void(const fs::path&)> spoil;  // turns a good assets folder into a bad one
    const char* reason;
    bool needsPermissions = false;
};

class AssetFolderBrokenTest : public testing::TestWithParam<BrokenCase> {};

// The player sees which folder was looked at and why it was not taken, and the first good
// folder after a bad one is still found.
TEST_P(AssetFolderBrokenTest, IsSkippedWithItsReasonNamed) {
    test::TempDir dir;
    const fs::path bad = dir / "bad";
    makeAssets(bad);
    GetParam().spoil(bad);
    std::optional<Result<fs::path>> alone;
    {
        std::optional<test::ActAsUnprivileged> guard;
        if (GetParam().needsPermissions) {
            guard.emplace(dir.path());
            if (!guard->permissionsApply()) GTEST_SKIP() << "permissions cannot be made to apply here";
        }
        alone.emplace(findAssets({bad}));
    }
    ASSERT_FALSE(alone->ok());
    EXPECT_NE(alone->error().find(bad.string() + ": " + GetParam().reason), std::string::npos) << alone->error();

    makeAssets(dir / "good");
    if (GetParam().needsPermissions) return;  // root reads the bad folder again outside the guard
    const auto found = findAssets({bad, dir / "good"});
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(found.value(), dir / "good");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetFolderBrokenTest,
    testing::Values(
        BrokenCase{"Missing", [](const fs::path& f) { fs::remove_all(f); }, "no such folder"},
        BrokenCase{"NoLevels", [](const fs::path& f) { fs::remove_all(f / "mapdata"); }, "no mapdata folder"},
        BrokenCase{"LevelsAreAFile",
                   [](const fs::path& f) {
                       fs::remove_all(f / "mapdata");
                       test::writeBytes(f / "mapdata", "");
                   },
                   "no mapdata folder"},
        BrokenCase{"NoSettings", [](const fs::path& f) { fs::remove(f / "settings.json"); },
                   "no readable settings.json"},
        BrokenCase{"LevelsUnreadable",
                   [](const fs::path& f) { fs::permissions(f / "mapdata", fs::perms::none); },
                   "its mapdata folder cannot be read", true},
        BrokenCase{"SettingsUnreadable",
                   [](const fs::path& f) { fs::permissions(f / "settings.json", fs::perms::none); },
                   "no readable settings.json", true}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST(AssetFolderTest, ErrorNamesEveryFolderSearchedInOrder) {
    test::TempDir dir;
    const auto result = findAssets({dir / "first", dir / "second"});
    ASSERT_FALSE(result.ok());
    const auto first = result.error().find((dir / "first").string());
    const auto second = result.error().find((dir / "second").string());
    ASSERT_NE(first, std::string::npos) << result.error();
    ASSERT_NE(second, std::string::npos) << result.error();
    EXPECT_LT(first, second);
    EXPECT_NE(result.error().find("CK_ASSET_DIR"), std::string::npos) << result.error();
}

// A wrong override must fail loudly rather than fall back to assets the tester did not mean.
TEST(AssetFolderTest, OverrideIsTheOnlyPlaceSearched) {
    const test::ScopedEnv env("CK_ASSET_DIR", "/nowhere/assets");
    EXPECT_EQ(assetSearchPath(), std::vector<fs::path>{"/nowhere/assets"});
}

// This test program runs from the build tree, as the game does during development: the source
// tree's assets come before anything installed on the machine.
TEST(AssetFolderTest, BuildTreeUsesTheSourceAssetsBeforeInstalledOnes) {
    const test::ScopedEnv env("CK_ASSET_DIR", nullptr);
    const auto searched = assetSearchPath();
    ASSERT_GE(searched.size(), 3U);
    EXPECT_EQ(searched.front(), fs::path(CK_SOURCE_DIR) / "assets");
    EXPECT_EQ(assetFolder(), fs::path(CK_SOURCE_DIR) / "assets");
}

}  // namespace
}  // namespace ck
