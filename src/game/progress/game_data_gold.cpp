// The saved-data service's gold operations: adding gold with the counting shop text, and the
// not-enough-gold notice.
#include <algorithm>
#include <cstdint>

#include "engine/runtime/engine.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/gold_counter.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr const char* kCoinInShop = "CoinInShop";
constexpr const char* kCoinOutShop = "CoinOutShop";
constexpr const char* kNoticeParent = "notgold";

}  // namespace

void GameData::AddGold(std::int32_t coin) {
    World& world = object().world();
    textCoinInShop = world.find(kCoinInShop);
    textCointOutShop = world.find(kCoinOutShop);
    myScore = get(gold);
    // Saturated: a huge reward must not wrap a fortune into a debt.
    const auto sum = std::clamp<std::int64_t>(std::int64_t{myScore} + coin, INT32_MIN, INT32_MAX);
    set(gold, static_cast<std::int32_t>(sum));
    if (textCoinInShop) countGold(*this, myScore, textCoinInShop, get(gold));
    if (textCointOutShop) scene::setNumber(*this, textCointOutShop, get(gold));
}

void GameData::NapGold() {
    World& world = object().world();
    const ObjectId parent = world.find(kNoticeParent);
    // A scene without the notice's place, or a run without its template, has nowhere to show it.
    if (!parent || world.get(textNotGold) == nullptr) return;
    world.instantiate(textNotGold, parent);
}

}  // namespace ck
