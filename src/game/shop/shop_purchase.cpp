/*
 * Applies one purchase to the saved data and switches a shop between its two tabs, keeping no
 * state of its own.
 */
#include "game/shop/shop_purchase.hpp"

#include <algorithm>
#include <limits>

namespace ck {

Purchase buyShopItem(GameData& data, const std::string& style, std::int32_t number, std::int32_t price) {
    Purchase purchase;
    purchase.goldBefore = data.get(data.gold);
    purchase.goldAfter = purchase.goldBefore;
    // Checked before the first write; goldAfter already equals goldBefore, so a refusal returns a
    // complete result.
    if (price < 0 || number < 0 || purchase.goldBefore < price) return purchase;
    // Added in 64 bits so the sum cannot wrap before the cap: 2147483647 owned plus 3 stays
    // 2147483647.
    const std::int64_t owned = std::int64_t{data.get(style)} + number;
    data.set(style, static_cast<std::int32_t>(
                        std::min<std::int64_t>(owned, std::numeric_limits<std::int32_t>::max())));
    purchase.goldAfter = purchase.goldBefore - price;
    data.set(data.gold, purchase.goldAfter);
    purchase.done = true;
    return purchase;
}

void showShopTab(const Component& shop, ObjectId btItem, ObjectId btGold, ObjectId itemTab, ObjectId goldTab,
                 bool gold) {
    scene::setInteractable(shop, btGold, !gold);
    scene::setInteractable(shop, btItem, gold);
    scene::setActive(shop, goldTab, gold);
    scene::setActive(shop, itemTab, !gold);
}

}  // namespace ck
