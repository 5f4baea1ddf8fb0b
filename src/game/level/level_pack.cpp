#include "game/level/level_pack.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.hpp"
#include "engine/core/utf8.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck {

namespace {

// Pack files beyond this size are refused: no hand-made pack comes near it.
constexpr std::uintmax_t kMaxPackFileBytes = 16u << 20;

bool isXsbFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::error_code ec;
    return ext == ".xsb" && std::filesystem::is_regular_file(path, ec);
}

std::vector<std::filesystem::path> packFiles(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            if (isXsbFile(entry.path())) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    } else if (isXsbFile(path)) {
        files.push_back(path);
    }
    return files;
}

// Folds text into a running FNV-1a hash.
std::uint64_t fold(std::uint64_t hash, std::string_view text) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// The folders of the kKeptPacks most recently played other packs stay (a player switching
// between packs keeps their worked-out solutions); older ones, such as an edited pack's old
// levels, go.
void removeOldPacks(const std::filesystem::path& packsFolder, const std::filesystem::path& current) {
    struct Played {
        std::filesystem::file_time_type when;
        std::filesystem::path folder;
    };
    std::vector<Played> others;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(packsFolder, ec)) {
        if (entry.path() == current) continue;
        std::error_code timeError;
        others.push_back({std::filesystem::last_write_time(entry.path(), timeError), entry.path()});
    }
    if (others.size() <= kKeptPacks) return;
    std::sort(others.begin(), others.end(), [](const Played& a, const Played& b) { return a.when > b.when; });
    for (std::size_t i = kKeptPacks; i < others.size(); ++i) std::filesystem::remove_all(others[i].folder, ec);
}

}  // namespace

bool isXsbPack(const std::filesystem::path& path) {
    return !packFiles(path).empty();
}

Status writePackLevel(const std::filesystem::path& file, const PackLevel& level, const std::string& solution,
                      bool shortest) {
    nlohmann::json record{{"map", level.rows}, {"solution", solution}, {"title", level.title}};
    if (!shortest) record["shortest"] = false;
    // preparePack hands over UTF-8; bytes that are not (a caller's own title) must not throw here.
    return writeFileAtomically(file, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

namespace {

// The solution an earlier run kept in the level's file, when the file still holds the same grid.
PackSolution keptSolution(const std::filesystem::path& file, const std::vector<std::string>& rows) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    auto record = readMapData(text.str());
    if (!record.ok() || record.value().map != rows) return {};
    // The mark of a solution that may not be the shortest is the pack's own, beside the level record.
    const auto root = nlohmann::json::parse(text.str(), nullptr, false);
    const auto mark = root.find("shortest");
    return {record.value().solution, mark == root.end() || !mark->is_boolean() || mark->get<bool>()};
}


// A pack being put together from the levels of one or more texts.
struct PackDraft {
    LevelPack pack;
    std::vector<std::string> solutions;
    // The key space follows the levels themselves: the same pack keeps its progress wherever its
    // files are moved, and an edited pack starts afresh.
    std::uint64_t hash = 1469598103934665603ULL;
    std::size_t leftOut = 0;
};

void addLevels(PackDraft& draft, std::vector<XsbLevel>& levels, const std::string& source,
               std::vector<std::string>* skipped) {
    const std::string fallbackTitle = std::filesystem::path(source).filename().string();
    for (XsbLevel& level : levels) {
        MapData data{level.rows, level.solution};
        auto stage = buildStage(data);
        // Old packs are often Latin-1, and so are their file names; the screen wants UTF-8.
        const std::string name = utf8OrLatin1(level.title.empty() ? fallbackTitle : level.title);
        const Status playable = stage.ok() ? checkFinishable(stage.value()) : Status{Error{stage.error()}};
        if (!playable.ok()) {
            if (skipped) skipped->push_back(std::string(source) + " (" + name + "): " + playable.error());
            continue;
        }
        // The level plays without it; the hints work one out as for a level that came without.
        if (!level.solutionProblem.empty() && skipped)
            skipped->push_back(std::string(source) + " (" + name + "), its solution only: " + level.solutionProblem);
        if (draft.pack.levels.size() == kMaxPackLevels) {
            ++draft.leftOut;
            continue;
        }
        draft.pack.levels.push_back({name, source, std::move(level.rows), !level.solution.empty()});
        draft.solutions.push_back(std::move(level.solution));
    }
}

Result<LevelPack> writePack(PackDraft draft, const std::string& origin, const std::filesystem::path& packsFolder,
                            std::vector<std::string>* skipped) {
    LevelPack& pack = draft.pack;
    if (pack.levels.empty()) return Error{"no playable level in " + origin};
    if (draft.leftOut > 0 && skipped)
        skipped->push_back(std::to_string(draft.leftOut) + " levels past the first " +
                           std::to_string(kMaxPackLevels) + " are left out");
    std::ostringstream prefix;
    prefix << "pack" << std::hex << draft.hash;
    pack.keyPrefix = prefix.str();

    // One folder per pack, named like its keys: solutions worked out by an earlier run of the same
    // pack are still there.
    pack.folder = packsFolder / pack.keyPrefix;
    removeOldPacks(packsFolder, pack.folder);
    std::error_code ec;
    std::filesystem::create_directories(pack.folder, ec);
    // The folder's time says when its pack was last played, for removeOldPacks.
    std::filesystem::last_write_time(pack.folder, std::filesystem::file_time_type::clock::now(), ec);
    if (ec) return Error{"cannot write the pack's levels to " + pack.folder.string() + ": " + ec.message()};
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        PackLevel& level = pack.levels[i];
        std::string& solution = draft.solutions[i];
        const auto target = pack.folder / ("mapdata" + std::to_string(i + 1));
        bool shortest = true;
        if (!level.solved) {
            PackSolution kept = keptSolution(target, level.rows);
            solution = std::move(kept.moves);
            shortest = kept.shortest;
            level.solved = !solution.empty();
        }
        if (Status written = writePackLevel(target, level, solution, shortest); !written.ok())
            return Error{written.error()};
    }
    return std::move(pack);
}

}  // namespace

Result<LevelPack> preparePack(const std::filesystem::path& path, const std::filesystem::path& packsFolder,
                              std::vector<std::string>* skipped) {
    const std::vector<std::filesystem::path> files = packFiles(path);
    if (files.empty()) return Error{"no .xsb level file at " + path.string()};

    PackDraft draft;
    std::error_code ec;
    for (const std::filesystem::path& file : files) {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size > kMaxPackFileBytes) {
            if (skipped) skipped->push_back(file.string() + ": unreadable or too large");
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        draft.hash = fold(fold(draft.hash, text.str()), "\n");
        auto levels = readXsb(text.str());
        if (!levels.ok()) {
            if (skipped) skipped->push_back(file.string() + ": " + levels.error());
            continue;
        }
        addLevels(draft, levels.value(), file.string(), skipped);
    }
    // "levels/" names its folder too; a file is named without its .xsb.
    const std::filesystem::path named = path.lexically_normal();
    draft.pack.name = (named.has_filename() ? named : named.parent_path()).filename().string();
    if (isXsbFile(path)) draft.pack.name = path.stem().string();
    draft.pack.name = utf8OrLatin1(draft.pack.name);
    return writePack(std::move(draft), path.string(), packsFolder, skipped);
}

Result<LevelPack> prepareTextPack(std::string_view text, std::vector<XsbLevel> levels, std::string name,
                                  const std::filesystem::path& packsFolder, std::vector<std::string>* skipped) {
    PackDraft draft;
    draft.hash = fold(fold(draft.hash, text), "\n");
    draft.pack.name = std::move(name);
    const std::string source = draft.pack.name;
    addLevels(draft, levels, source, skipped);
    return writePack(std::move(draft), source, packsFolder, skipped);
}

}  // namespace ck
