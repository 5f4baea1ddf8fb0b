// The shop panel in the shape both scene controllers expect, for their shop tests: the pop-up
// layout (root, window, content), the item tab with three rows (picture, quantity, buy control
// with its "caption"), the gold tab, the tab buttons and the shop's gold text. The controller
// is present but not started, so only the shop's own operations run.
#pragma once

#include <array>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/economy_fixture.hpp"

namespace ck::test {

template <class Shop>
class ShopRun {
public:
    explicit ShopRun(Backend backend = Backend::Java) : run(backend) {
        World& w = run.world();
        shop = &w.at(run.object("controller")).template addComponent<Shop>();
        shop->enabled = false;
        shop->PanelShop = run.object("PanelShop");
        const ObjectId window = run.object("window", shop->PanelShop);
        w.at(window).transform.localScale = {1, 0, 1};
        const ObjectId content = run.object("content", window);
        w.at(content).setActive(false);
        w.at(shop->PanelShop).setActive(false);
        shop->textCoinInShop = label("CoinInShop", content);
        shop->btItem = pressable("btItem", content);
        shop->btGold = pressable("btGold", content);
        shop->PanelShopItem = run.object("PanelShopItem", content);
        for (std::size_t i = 0; i < buy.size(); ++i) {
            const ObjectId row = run.object("row" + std::to_string(i), shop->PanelShopItem);
            run.object("icon", row);
            count[i] = label("count", row);
            buy[i] = pressable("btBuy" + std::to_string(i), row);
            label("caption", buy[i]);
        }
        shop->PanelShopGold = run.object("PanelShopGold", content);
        w.at(shop->PanelShopGold).setActive(false);
        run.frame();
    }

    ObjectId label(const std::string& name, ObjectId parent) {
        const ObjectId id = run.object(name, parent);
        run.world().at(id).addComponent<Text>();
        return id;
    }
    ObjectId pressable(const std::string& name, ObjectId parent) {
        const ObjectId id = run.object(name, parent);
        run.world().at(id).size = {100, 60};
        run.world().at(id).addComponent<Image>();
        run.world().at(id).addComponent<Button>();
        return id;
    }

    [[nodiscard]] std::string textOf(ObjectId id) { return run.world().at(id).getComponent<Text>()->text; }
    [[nodiscard]] bool shown(ObjectId id) { return run.world().at(id).activeInHierarchy(); }
    [[nodiscard]] bool pressableNow(ObjectId id) {
        return run.world().at(id).getComponent<Button>()->interactable();
    }
    [[nodiscard]] bool goldTabShown() { return run.world().at(shop->PanelShopGold).activeSelf(); }
    [[nodiscard]] bool itemTabShown() { return run.world().at(shop->PanelShopItem).activeSelf(); }
    // The tab state is consistent: exactly one tab shows and its button is the pressed-in one.
    void expectTab(bool gold) {
        EXPECT_EQ(goldTabShown(), gold);
        EXPECT_EQ(itemTabShown(), !gold);
        EXPECT_EQ(pressableNow(shop->btGold), !gold);
        EXPECT_EQ(pressableNow(shop->btItem), gold);
    }
    void press(ObjectId control) { run.world().at(control).getComponent<Button>()->click(); }
    void setGold(std::int32_t gold) { run.data().set(run.data().gold, gold); }
    [[nodiscard]] std::int32_t saved(const std::string& key) { return run.data().get(key); }

    EconomyRun run;
    Shop* shop = nullptr;
    std::array<ObjectId, 3> buy{};
    std::array<ObjectId, 3> count{};
};

}  // namespace ck::test
