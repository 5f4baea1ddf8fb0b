/*
 * Replays a solution letter by letter from the keeper's cell, collecting the cells walked until an
 * upper-case letter marks the push.
 */
#include "game/help/next_push.hpp"

#include <cctype>

namespace ck {

namespace {

std::optional<PosObject> stepOf(char letter) {
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'u':
            // Y grows downwards, so up is -1.
            return PosObject{0, -1};
        case 'd':
            return PosObject{0, 1};
        case 'l':
            return PosObject{-1, 0};
        case 'r':
            return PosObject{1, 0};
        default:
            return std::nullopt;
    }
}

}  // namespace

// With the keeper at (2,3) and "rRu", path is (3,3), box is (4,3) and to is (5,3); the last letter
// is never read.
std::optional<NextPush> nextPushOf(PosObject keeper, std::string_view solution) {
    NextPush push;
    for (const char letter : solution) {
        const std::optional<PosObject> step = stepOf(letter);
        if (!step) return std::nullopt;
        const PosObject ahead(keeper.posX + step->posX, keeper.posY + step->posY);
        if (std::isupper(static_cast<unsigned char>(letter))) {
            push.box = ahead;
            push.to = PosObject(ahead.posX + step->posX, ahead.posY + step->posY);
            return push;
        }
        push.path.push_back(ahead);
        keeper = ahead;
    }
    return std::nullopt;
}

}  // namespace ck
