/*
 * Runs buyShopItem through a table of gold, owned count, quantity and price. Each case checks the
 * returned Purchase against the saved values, so the report and the store cannot drift apart, and
 * a refused sale must leave both gold and count as they were.
 */
#include "game/shop/shop_purchase.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "game/rewards/economy_fixture.hpp"

namespace ck {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ShopPurchaseTest, APurchaseNeedsTheWholePriceAndNeverLeavesGoldBelowZero) {
    struct Case {
        const char* name;
        std::int32_t gold;
        std::int32_t owned;
        std::int32_t number;
        std::int32_t price;
        bool done;
        std::int32_t goldAfter;
        std::int32_t ownedAfter;
    };
    // In the last row kMax - 1 + 3 would overflow, so the count stops at kMax while the full price
    // is still taken: 1000 - 100 = 900.
    const Case cases[] = {
        {"enough", 250, 3, 3, 100, true, 150, 6},
        {"exactly enough", 100, 0, 5, 100, true, 0, 5},
        {"one short", 99, 1, 3, 100, false, 99, 1},
        {"nothing owned", 0, 2, 1, 1, false, 0, 2},
        {"free item", 0, 2, 1, 0, true, 0, 3},
        {"gold below zero in an edited save", -20, 1, 1, 10, false, -20, 1},
        {"negative price is no sale", 10, 1, 1, -50, false, 10, 1},
        {"negative quantity is no sale", 500, 4, -3, 100, false, 500, 4},
        {"count saturates", 1000, kMax - 1, 3, 100, true, 900, kMax},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, so no gold or items carry over; the untouched count of 3
        // below is its starting value.
        test::EconomyRun run;
        GameData& data = run.data();
        data.set(data.gold, c.gold);
        data.set(data.numberTele, c.owned);
        const Purchase p = buyShopItem(data, data.numberTele, c.number, c.price);
        EXPECT_EQ(p.done, c.done) << c.name;
        EXPECT_EQ(p.goldBefore, c.gold) << c.name;
        EXPECT_EQ(p.goldAfter, c.goldAfter) << c.name;
        EXPECT_EQ(data.get(data.gold), c.goldAfter) << c.name;
        EXPECT_EQ(data.get(data.numberTele), c.ownedAfter) << c.name;
        EXPECT_EQ(data.get(data.numberBoom), 3) << c.name << ": other items untouched";
    }
}

}  // namespace
}  // namespace ck
