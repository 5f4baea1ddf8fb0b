/*
 * Turns clipboard text into a playable pack of one level, or into a refusal worded for the player.
 * The cheap checks on the raw text come first, then the parse, then a trial build of the first
 * level; only after all of these does prepareTextPack write anything to disk. Notes collected on
 * the way tell the player what was dropped or is still unknown.
 */
#include "game/level/pasted_level.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/utf8.hpp"
#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "game/level/xsb_reader.hpp"

namespace ck {

namespace {

constexpr const char* kRefused = "Nothing pasted: ";

bool isBinary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, and accented
        // text would count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

Error refused(const std::string& why) {
    return Error{kRefused + why};
}

}  // namespace

Result<PastedPack> preparePastedPack(std::string_view text, const std::filesystem::path& packsFolder) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return refused("the clipboard holds no text");
    if (text.size() > kMaxPastedBytes)
        return refused("the clipboard's text is too long for a level (" + std::to_string(text.size() >> 10) +
                       " KB, at most " + std::to_string(kMaxPastedBytes >> 10) + " KB)");
    if (isBinary(text)) return refused("the clipboard holds no text but binary data");
    auto levels = readXsb(text);
    if (!levels.ok() || levels.value().empty()) return refused("the clipboard's text holds no level");

    PastedPack pasted;
    std::vector<XsbLevel>& all = levels.value();
    if (all.size() > 1)
        pasted.notes.push_back("The text holds " + std::to_string(all.size()) + " levels: playing the first");
    // Comes after the note above, which needs the full count, and after the check for an empty
    // list, so the one level kept is a parsed one.
    all.resize(1);
    XsbLevel& level = all.front();
    // Asked here as well as by the pack, so that the player reads the reason alone, not the pack's
    // report of which file and level it was.
    MapData data{level.rows, level.solution};
    // buildStage lowercases the solution it is given; working on a copy leaves the level as it was
    // read.
    auto stage = buildStage(data);
    const Status playable = stage.ok() ? checkFinishable(stage.value()) : Status{Error{stage.error()}};
    if (!playable.ok()) return refused("the level cannot be played: " + playable.error());
    // Taken before the levels are moved into the pack. A solution that was present but unreadable
    // counts too, so that the note below can tell it from one that was missing.
    const bool cameWithSolution = !level.solution.empty() || !level.solutionProblem.empty();
    if (level.title.empty()) level.title = "Pasted level";
    std::string name = utf8OrLatin1(level.title);
    auto pack = prepareTextPack(text, std::move(all), std::move(name), packsFolder);
    if (!pack.ok()) return refused(pack.error());
    pasted.pack = std::move(pack).value();
    // A level that came without a solution can still be solved here, when an earlier run left one
    // in the same pack's folder.
    if (!pasted.pack.levels.front().solved)
        pasted.notes.push_back(cameWithSolution ? "Its solution could not be read: no solution is known yet"
                                                : "It came without a solution: no solution is known yet");
    return pasted;
}

}  // namespace ck
