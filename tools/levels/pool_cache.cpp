#include "levels/pool_cache.hpp"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "levels/generator.hpp"
#include "levels/level_writer.hpp"
#include "levels/stage_plan.hpp"

namespace ck::levels {

namespace {

// Every setting of a part that changes the candidates it draws; the pool factor only says how many are
// wanted, and a pool drawn with another is still the same candidates in the same order.
std::string settingsOf(const Segment& s) {
    std::ostringstream out;
    out << s.share << ' ' << static_cast<int>(s.idea) << ' ' << s.minBoxes << '-' << s.maxBoxes << " t";
    for (const RoomTemplate t : s.templates) out << static_cast<int>(t) << ',';
    const RoomShape& r = s.room;
    out << " r" << r.minWidth << ',' << r.maxWidth << ',' << r.minHeight << ',' << r.maxHeight << ','
        << r.minFloor << ',' << r.maxFloor << ',' << r.maxOpenBlocks;
    const PullPlan& p = s.pulls;
    out << " p" << p.breadthFirstStates << ',' << p.walks << ',' << p.walkLength << ','
        << p.stepBackWhenStuck;
    out << ' ' << s.minMoves << ' ' << s.maxBoxesOnGoals << ' ' << s.clusteredGoalsPercent << ' ' << s.compact
        << s.straightLineAllowed << ' ' << s.maxStates;
    return out.str();
}

}  // namespace

std::string poolKey(std::uint64_t seed, std::uint64_t maxStates, std::size_t onlyPart,
                    const std::vector<std::size_t>& stageCounts, std::size_t part) {
    // The parts before count too: a candidate that repeats one of their layouts is left out of this pool.
    std::ostringstream key;
    key << "v" << kGeneratorVersion << " seed " << seed << " cap " << maxStates << " only " << onlyPart;
    const std::vector<Segment>& plan = stagePlan();
    for (std::size_t s = 0; s <= part && s < plan.size(); ++s)
        key << " | " << (s < stageCounts.size() ? stageCounts[s] : 0) << ' ' << settingsOf(plan[s]);
    return key.str();
}

std::filesystem::path poolFile(const std::filesystem::path& folder, std::size_t part) {
    return folder / ("part" + std::to_string(part + 1) + ".pool");
}

// One candidate: its figures on a line, then its template, its row count, each row behind a '|' (rows
// may begin or end with spaces), and its solution. The key, wall patterns and straight-line mark are
// worked out again from the rows and the solution.
Status writePool(const std::filesystem::path& file, const std::string& key, const DrawnPool& drawn) {
    std::ostringstream out;
    out << "key " << key << "\nbatches " << drawn.batches << "\ndrops";
    for (const std::size_t d : drawn.drops) out << ' ' << d;
    out << "\ncandidates " << drawn.pool.size() << '\n';
    for (const Candidate& c : drawn.pool) {
        const GeneratedStage& s = c.stage;
        std::array<char, 64> difficulty{};
        std::snprintf(difficulty.data(), difficulty.size(), "%a", s.difficulty);  // exact, unlike decimal
        out << c.index << ' ' << s.boxes << ' ' << s.moves << ' ' << s.pushes << ' ' << s.searchEffort << ' '
            << difficulty.data() << '\n'
            << s.roomTemplate << '\n'
            << s.rows.size() << '\n';
        for (const std::string& row : s.rows) out << '|' << row << '\n';
        out << s.solution << '\n';
    }
    return writeTextFile(file, out.str());
}

std::optional<DrawnPool> readPool(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line != "key " + key) return std::nullopt;
    DrawnPool drawn;
    std::string word;
    std::size_t count = 0;
    if (!(in >> word >> drawn.batches) || word != "batches" || !std::getline(in, line)) return std::nullopt;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream drops(line);
    if (!(drops >> word) || word != "drops") return std::nullopt;
    for (std::size_t d = 0; drops >> d;) drawn.drops.push_back(d);
    if (!(in >> word >> count) || word != "candidates") return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        Candidate c;
        GeneratedStage& s = c.stage;
        std::string difficulty;
        std::size_t rows = 0;
        if (!(in >> c.index >> s.boxes >> s.moves >> s.pushes >> s.searchEffort >> difficulty))
            return std::nullopt;
        char* end = nullptr;
        s.difficulty = std::strtod(difficulty.c_str(), &end);
        if (end == difficulty.c_str() || *end != '\0') return std::nullopt;
        if (!std::getline(in, line) || !std::getline(in, s.roomTemplate) || !(in >> rows) ||
            !std::getline(in, line))
            return std::nullopt;
        for (std::size_t r = 0; r < rows; ++r) {
            if (!std::getline(in, line) || line.empty() || line[0] != '|') return std::nullopt;
            s.rows.push_back(line.substr(1));
        }
        if (!std::getline(in, s.solution) || s.rows.empty()) return std::nullopt;
        markCandidate(c);
        drawn.pool.push_back(std::move(c));
    }
    return drawn;
}

}  // namespace ck::levels
