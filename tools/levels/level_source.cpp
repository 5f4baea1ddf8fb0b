/*
 * Turns a file into level entries: the text is read whole, its first non-blank character picks the
 * parser, and each level is then built into a stage. Problems with the file or its notation fail
 * the whole call, while a level that parses but cannot be built becomes an entry with an error, so
 * its neighbours remain usable.
 */
#include "levels/level_source.hpp"

#include <fstream>
#include <sstream>

#include "game/level/map_data.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck::levels {

namespace {

// Larger files are no level anyone wrote by hand; refusing them keeps a stray path from eating memory.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

LevelEntry entryOf(std::string name, MapData data) {
    LevelEntry entry;
    entry.name = std::move(name);
    // Copied before the build, so the entry has its solution even when no stage comes out.
    entry.solution = data.solution;
    auto stage = buildStage(data);
    if (stage) {
        entry.stage = std::move(stage).value();
    } else {
        entry.error = stage.error();
    }
    return entry;
}

}  // namespace

Result<std::string> readTextFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Error{path.string() + ": is a folder, not a file"};
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before the size, because on failure file_size returns the largest possible value,
    // which would be reported as a file too large.
    if (ec) return Error{path.string() + ": cannot be read (" + ec.message() + ")"};
    if (size > kMaxFileBytes) return Error{path.string() + ": is too large for a level file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{path.string() + ": cannot be opened"};
    std::ostringstream text;
    text << in.rdbuf();
    // Tests `in` and not `text`: copying an empty file sets the fail bit on `text`, yet an empty
    // string is the right result.
    if (in.bad()) return Error{path.string() + ": read error"};
    return text.str();
}

Result<std::vector<LevelEntry>> readLevelEntries(const std::filesystem::path& path) {
    auto text = readTextFile(path);
    if (!text) return Error{text.error()};
    const std::string& content = text.value();
    const std::string fileName = path.filename().string();

    // A blank file has no first character and goes on to the box-pushing reader.
    const auto first = content.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && content[first] == '{') {
        auto data = readMapData(content);
        if (!data) return Error{fileName + ": " + data.error()};
        return std::vector<LevelEntry>{entryOf(fileName, std::move(data).value())};
    }

    auto levels = readXsb(content);
    if (!levels) return Error{fileName + ": " + levels.error()};
    std::vector<LevelEntry> entries;
    const bool many = levels.value().size() > 1;
    for (std::size_t i = 0; i < levels.value().size(); ++i) {
        XsbLevel& level = levels.value()[i];
        // The game plays such a level without its solution; a tool asked to check the file says so.
        if (!level.solutionProblem.empty()) return Error{fileName + ": " + level.solutionProblem};
        // The second level of a file with several might be named: pack.xsb #2 "Corner".
        std::string name = fileName;
        if (many) name += " #" + std::to_string(i + 1);
        if (!level.title.empty()) name += " \"" + level.title + "\"";
        entries.push_back(
            entryOf(std::move(name), MapData{std::move(level.rows), std::move(level.solution)}));
    }
    return entries;
}

}  // namespace ck::levels
