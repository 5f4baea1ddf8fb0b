// A level pasted as text in the common box-pushing notation, made into a pack of one level in the
// same way as a player's pack file (prepareTextPack), so it plays through the same loader, rules
// and background hints.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "game/level/level_pack.hpp"

namespace ck {

// Far beyond any level a person copies (a 100 x 100 board with a long solution is well under it),
// and small enough that a clipboard holding a whole file costs nothing.
inline constexpr std::size_t kMaxPastedBytes = 256u << 10;

struct PastedPack {
    LevelPack pack;
    std::vector<std::string> notes;  // for the player: several levels in the text, no known solution
};

// Refuses, with a message for the player and without touching packsFolder, text that is empty, longer
// than kMaxPastedBytes, binary (a NUL or another control character than tab, CR and LF), holds no board,
// or whose first board cannot be played (no keeper, no box, more goals than boxes, too big). Of several
// boards only the first is taken, and a note says so.
[[nodiscard]] Result<PastedPack> preparePastedPack(std::string_view text, const std::filesystem::path& packsFolder);

}  // namespace ck
