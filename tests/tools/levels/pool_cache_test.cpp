/*
 * Checks that drawn pools survive being stored on disk and are reused only when they fit the
 * request. The first tests write a hand-made pool with writePool and read it back whole, under
 * wrong keys and from damaged copies. The others check which inputs change poolKey, and that
 * generateStages gives the same stages from the cache as from a fresh draw. Each test that touches
 * the disk works in its own emptied folder.
 */
#include "levels/pool_cache.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/generator.hpp"
#include "levels/layout.hpp"
#include "levels/wall_patterns.hpp"

namespace ck::levels {
namespace {

// Folders are emptied before use because nothing removes them afterwards. A pool left by an
// earlier run would otherwise be found by the generate test, whose first run must draw everything
// itself.
std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ck_pool_cache_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The candidates' key, patterns and straightLine are not set here. The round trip test expects
// readPool to deliver them anyway, matching what the rows and solution give.
DrawnPool samplePool() {
    DrawnPool drawn;
    drawn.batches = 3;
    drawn.drops = {0, 4, 1, 9};
    Candidate a;
    a.index = 17;
    a.stage.rows = {"  #####", "###   #", "#.$@  #", "#######"};  // leading spaces matter
    a.stage.solution = "lL";
    a.stage.boxes = 1;
    a.stage.moves = 2;
    a.stage.pushes = 1;
    // Too large for 32 bits, so a narrower type anywhere on the way to disk and back would show.
    a.stage.searchEffort = 123456789012ULL;
    a.stage.difficulty = 0.1 + 0.2;  // no short decimal spells it exactly
    a.stage.roomTemplate = "goal room";
    // The copy keeps the box, move and push counts, the search effort and the template of the
    // first candidate; only the fields set below differ.
    Candidate b = a;
    b.index = 40;
    b.stage.rows = {"#####", "#@$.#", "#####"};
    b.stage.solution = "R";
    // Fixed-point text with a few decimals would turn this into zero.
    b.stage.difficulty = 1e-300;
    drawn.pool = {a, b};
    return drawn;
}

TEST(PoolCache, ReadsBackWhatItWroteUnderTheSameKey) {
    const std::filesystem::path file = freshFolder("round") / "part1.pool";
    const DrawnPool drawn = samplePool();
    ASSERT_TRUE(writePool(file, "key one", drawn).ok());
    const auto read = readPool(file, "key one");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->batches, drawn.batches);
    EXPECT_EQ(read->drops, drawn.drops);
    ASSERT_EQ(read->pool.size(), drawn.pool.size());
    for (std::size_t i = 0; i < drawn.pool.size(); ++i) {
        const Candidate& want = drawn.pool[i];
        const Candidate& got = read->pool[i];
        EXPECT_EQ(got.index, want.index);
        EXPECT_EQ(got.stage.rows, want.stage.rows);
        EXPECT_EQ(got.stage.solution, want.stage.solution);
        EXPECT_EQ(got.stage.boxes, want.stage.boxes);
        EXPECT_EQ(got.stage.moves, want.stage.moves);
        EXPECT_EQ(got.stage.pushes, want.stage.pushes);
        EXPECT_EQ(got.stage.searchEffort, want.stage.searchEffort);
        EXPECT_EQ(got.stage.difficulty, want.stage.difficulty);  // exactly: the order depends on it
        EXPECT_EQ(got.stage.roomTemplate, want.stage.roomTemplate);
        // The next three values are compared with fresh calculations, not with the sample, which
        // never filled them in.
        EXPECT_EQ(got.key, canonicalKey(want.stage.rows));
        EXPECT_EQ(got.patterns, wallPatterns(want.stage.rows));
        EXPECT_EQ(got.straightLine, isStraightLine(want.stage.solution));
    }
}

TEST(PoolCache, RefusesAnotherKeyAMissingFileAndADamagedOne) {
    const std::filesystem::path folder = freshFolder("refuse");
    const std::filesystem::path file = folder / "part1.pool";
    ASSERT_TRUE(writePool(file, "key one", samplePool()).ok());
    std::ifstream in(file);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    struct Case {
        const char* name;
        std::string text;
    };
    // The edits rely on the written format: the file must contain the template name, a hexadecimal
    // 0x and a | before each row. If the format changes, replace throws because find returns npos,
    // while the substr case would keep the whole text and read back as a good pool. Update these
    // search strings together with writePool.
    const std::vector<Case> damaged{
        {"cut inside the last candidate", text.substr(0, text.size() - 4)},
        {"cut after the figures of the first", text.substr(0, text.find("goal room"))},
        {"a difficulty that is no number", std::string(text).replace(text.find("0x"), 2, "zz")},
        {"a row without its mark", std::string(text).replace(text.find("|  ###"), 1, " ")},
    };
    for (const Case& c : damaged) {
        const std::filesystem::path broken = folder / "broken.pool";
        // Every case overwrites the same file, and the temporary stream closes at the end of the
        // statement, so readPool sees the complete damaged text.
        std::ofstream(broken) << c.text;
        EXPECT_FALSE(readPool(broken, "key one").has_value()) << c.name;
    }
    EXPECT_FALSE(readPool(file, "key two").has_value());
    // This key is the stored one without its last letter, so a comparison by prefix would wrongly
    // accept it.
    EXPECT_FALSE(readPool(file, "key on").has_value());
    EXPECT_FALSE(readPool(folder / "none.pool", "key one").has_value());
}

TEST(PoolCache, KeyChangesWithEverythingAPoolDependsOn) {
    const std::vector<std::size_t> counts{10, 15, 15};
    const std::string key = poolKey(4, 1'000'000, 0, counts, 1);
    // Equal inputs must give an equal key, or a stored pool would never be found again.
    EXPECT_EQ(key, poolKey(4, 1'000'000, 0, counts, 1));
    EXPECT_NE(key, poolKey(5, 1'000'000, 0, counts, 1));
    EXPECT_NE(key, poolKey(4, 2'000'000, 0, counts, 1));
    EXPECT_NE(key, poolKey(4, 1'000'000, 2, counts, 1));
    EXPECT_NE(key, poolKey(4, 1'000'000, 0, {11, 15, 15}, 1));  // an earlier part's count
    EXPECT_NE(key, poolKey(4, 1'000'000, 0, counts, 0));
    // The last argument is an index into the counts: with 1, the counts 10 and 15 shape the key,
    // while the third may change from 15 to 99 without effect.
    EXPECT_EQ(key, poolKey(4, 1'000'000, 0, {10, 15, 99}, 1));  // a later part's does not count
}

TEST(PoolCache, AGenerateRunFromTheCacheGivesTheSameStages) {
    const std::filesystem::path folder = freshFolder("generate");
    GenerateOptions options;
    options.count = 3;
    options.seed = 21;
    options.threads = 2;
    options.maxStates = 200'000;
    options.poolCache = folder;
    std::vector<std::string> lines;
    options.progress = [&](const std::string& line) { lines.push_back(line); };
    const auto drawn = generateStages(options);
    ASSERT_TRUE(drawn.ok()) << drawn.error();
    // The lambda looks at lines when it is called, so after each clear it counts only the messages
    // of the latest run.
    const auto fromCache = [&] {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("from the pool cache") != std::string::npos;
        });
    };
    // The folder starts empty, so the first run cannot report a hit; it has to leave the pools
    // there for the second.
    EXPECT_EQ(fromCache(), 0);
    lines.clear();
    const auto again = generateStages(options);
    ASSERT_TRUE(again.ok()) << again.error();
    // At least one pool must come from disk; the comparison below then shows that reading it did
    // not alter the result.
    EXPECT_GT(fromCache(), 0);
    ASSERT_EQ(again.value().size(), drawn.value().size());
    for (std::size_t i = 0; i < drawn.value().size(); ++i) {
        EXPECT_EQ(again.value()[i].rows, drawn.value()[i].rows) << "stage " << i + 1;
        EXPECT_EQ(again.value()[i].solution, drawn.value()[i].solution) << "stage " << i + 1;
    }
    // Another seed finds no pool of its own there.
    lines.clear();
    // The pools of seed 21 are still in the folder, so a hit here would mean that the seed is
    // missing from the key.
    options.seed = 22;
    ASSERT_TRUE(generateStages(options).ok());
    EXPECT_EQ(fromCache(), 0);
}

}  // namespace
}  // namespace ck::levels
