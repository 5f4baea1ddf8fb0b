/*
 * Words the result of a solved stage as one line, joining the gain over the old best to the
 * distance from the move target.
 */
#include "game/level_scene/best_news.hpp"

namespace ck {

namespace {

std::string countOf(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// With oldBest 20, moves 18 and target 17 the line is "New best: 2 moves fewer than 20, 1 move
// over the target"; equalling the old best gives no line.
std::string bestNews(std::int32_t oldBest, std::int32_t moves, std::int64_t target) {
    if (oldBest > 0 && moves >= oldBest) return "";
    std::string line = oldBest > 0 ? "New best: " + countOf(oldBest - moves, "move", "moves") + " fewer than " +
                                         std::to_string(oldBest)
                                   : std::string("First solve");
    const std::int64_t over = moves - target;
    if (over > 0) {
        line += ", " + countOf(over, "move", "moves") + " over the target";
    } else if (over == 0) {
        line += ", right on the target";
    } else {
        line += ", " + countOf(-over, "move", "moves") + " under the target!";
    }
    return line;
}

}  // namespace ck
