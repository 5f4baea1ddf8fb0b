// Every shipped stage's reference solution is what the hint plays and what sets three stars, so each one is
// replayed here through the board rules: accepted step by step, ending the stage exactly at its last step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/level_path.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {
namespace {

// The path comes from the build's source directory, so the tests do not depend on the working
// directory.
const std::filesystem::path kAssets = std::filesystem::path(CK_SOURCE_DIR) / "assets";

// Counts upward from index 0 and stops at the first missing file, so with mapdata1, mapdata2 and
// mapdata4 it returns 2.
std::size_t shippedStageCount() {
    std::size_t count = 0;
    while (std::filesystem::exists(kAssets / levelResourceName(static_cast<std::int32_t>(count)))) ++count;
    return count;
}

TEST(ShippedLevels, EveryFileFromOneOnwardIsThereWithoutGaps) {
    const std::size_t count = shippedStageCount();
    ASSERT_GT(count, 0u) << "no stage under " << kAssets / "mapdata";
    std::size_t files = 0;
    // Counts by name prefix whatever the number, so the same three files give 3 here against a
    // count of 2, and the gap shows.
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "mapdata")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("mapdata", 0) == 0) ++files;
    }
    EXPECT_EQ(files, count) << "a numbered stage file stands after a gap";
}

TEST(ShippedLevels, EverySolutionSolvesItsStageInExactlyTheTargetMoves) {
    const std::size_t count = shippedStageCount();
    for (std::size_t i = 0; i < count; ++i) {
        const auto path = kAssets / levelResourceName(static_cast<std::int32_t>(i));
        // A failed ASSERT ends the whole loop, and this trace tells which stage file it stopped
        // at.
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto data = readMapData(text.str());
        ASSERT_TRUE(data.ok()) << data.error();
        const auto stage = buildStage(data.value());
        ASSERT_TRUE(stage.ok()) << stage.error();
        const Stage& s = stage.value();
        ASSERT_GT(s.maxTarget, 0);
        // maxTarget counts each character but posHint holds only the steps, so a solution like
        // "7ul" would give 3 against 2.
        ASSERT_EQ(s.posHint.size(), static_cast<std::size_t>(s.maxTarget))
            << "every letter of the solution is a move";

        // The replay moves the boxes in cells itself, so the last check sees them where the final
        // step left them.
        BoardCells cells = cellsOf(s);
        const ReplayResult replay = replaySteps(cells, s.posHint);
        EXPECT_FALSE(replay.refused) << "step " << replay.accepted + 1 << " is refused";
        // solvedAt counts from 0: a solution of 8 moves must finish at 7, and an earlier value
        // would mean surplus moves.
        EXPECT_EQ(replay.solvedAt, static_cast<std::int64_t>(s.maxTarget) - 1);
        EXPECT_TRUE(allGoalsCovered(cells.point, cells.box));
    }
}

}  // namespace
}  // namespace ck
