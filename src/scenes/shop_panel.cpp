// The shop panel of both scenes: one layout, wired to the level or the title scene controller.
//
// PanelShop (pop-up layout) holds the gold text CoinInShop, the tab buttons btItem and btGold,
// the item tab PanelShopItem whose rows sell wall bombs, teleports and hints (row i: icon, the
// quantity, the buy control btBuy<i> with the price, the item's name; quantity and price are
// written from the saved item list when the scene wires its rows), the gold tab PanelShopGold
// with the video gold packs btGoldPack<i>, and the close button btCloseShop.
#include <array>
#include <functional>
#include <string>

#include "engine/core/component_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/title/play_game.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kWindow{600, 800};
constexpr float kRowWidth = 540;
constexpr float kRowHeight = 118;
constexpr std::array<float, 3> kRowY{-72, 62, 196};
constexpr int kGoldPacks = 3;
constexpr int kGoldPerVideo = 70;  // what every pack pays; the controllers hold the same amount

struct ItemRow {
    const char* icon;
    const char* name;
};
// In the order of the saved item list: row i sells entry i.
constexpr std::array<ItemRow, 3> kItemRows{{
    {"icon_bomb", "Wall bomb"},
    {"icon_teleport", "Teleport"},
    {"icon_hint", "Hint"},
}};

// The click sound first, then the action, on a controller that is still there.
template <class Shop>
std::function<void()> wired(Shop& shop, std::function<void(Shop&)> action) {
    return [ref = ComponentRef<Shop>(&shop), action = std::move(action)] {
        if (Shop* live = ref.get()) {
            live->AudioClick();
            action(*live);
        }
    };
}

void outline(World& world, ObjectId label) {
    world.at(label).getComponent<Text>()->outlineColor = ui::kTextDark;
}

ObjectId row(World& world, ObjectId tab, const std::string& name, float y) {
    return ui::image(world, tab, name, "bar_pill", {{0, y}, {kRowWidth, kRowHeight}});
}

template <class Shop>
void buildItemTab(World& world, ObjectId content, Shop& shop) {
    shop.PanelShopItem = world.create("PanelShopItem", content);
    world.at(shop.PanelShopItem).transform.localPosition = {0, 40, 0};
    for (std::size_t i = 0; i < kItemRows.size(); ++i) {
        const std::string index = std::to_string(i);
        const ObjectId r = row(world, shop.PanelShopItem, "rowItem" + index, kRowY[i]);
        // Children 0, 1, 2 are what the wiring expects: picture, quantity, buy control.
        const ObjectId icon = ui::image(world, r, "iconItem" + index, "btn_round", {{-205, 0}, {96, 96}});
        ui::image(world, icon, "icon", kItemRows[i].icon, {{0, -2}, {58, 58}});
        outline(world,
                ui::label(world, r, "textItemCount" + index, "", {{-80, 18}, {120, 44}}, 34, ui::kTextLight));
        const ObjectId buy = ui::captionButton(world, r, "btBuy" + index, "", {{170, 0}, {180, 78}}, true);
        ui::image(world, buy, "coin", "coin", {{-58, -3}, {34, 34}});
        ui::label(world, r, "textItemName" + index, kItemRows[i].name, {{-80, -22}, {150, 34}}, 26,
                  ui::kTextGold);
    }
}

template <class Shop>
void buildGoldTab(World& world, ObjectId content, Shop& shop) {
    shop.PanelShopGold = world.create("PanelShopGold", content);
    world.at(shop.PanelShopGold).transform.localPosition = {0, 40, 0};
    for (int i = 0; i < kGoldPacks; ++i) {
        const std::string index = std::to_string(i);
        const ObjectId r =
            row(world, shop.PanelShopGold, "rowGold" + index, kRowY[static_cast<std::size_t>(i)]);
        ui::image(world, r, "coin", "coin", {{-205, 0}, {72, 72}});
        outline(world, ui::label(world, r, "textGoldPack" + index, "+" + std::to_string(kGoldPerVideo),
                                 {{-80, 0}, {140, 50}}, 40, ui::kTextGold));
        const ObjectId watch =
            ui::captionButton(world, r, "btGoldPack" + index, "Watch", {{170, 0}, {180, 78}}, false,
                              wired<Shop>(shop, [i](Shop& s) { s.SetBtGoldInShop(i); }));
        world.at(world.findChild(watch, "caption")).transform.localPosition.x += 20;
        ui::image(world, watch, "video", "icon_video", {{-60, -4}, {36, 36}});
    }
}

template <class Shop>
void buildShopPanel(World& world, ObjectId canvas, Shop& shop, std::function<void(Shop&)> close) {
    const ui::Panel panel = ui::panel(world, canvas, "PanelShop", "Shop", {{0, 0}, kWindow});
    shop.PanelShop = panel.root;
    const ObjectId c = panel.content;

    const ObjectId pill = ui::image(world, c, "shopGoldPill", "bar_pill", {{0, -218}, {220, 64}});
    ui::image(world, pill, "coin", "coin", {{-80, 0}, {46, 46}});
    shop.textCoinInShop = ui::label(world, pill, "CoinInShop", "0", {{18, -2}, {140, 44}}, 34, ui::kTextGold);
    outline(world, shop.textCoinInShop);

    shop.btItem = ui::captionButton(world, c, "btItem", "Items", {{-135, -138}, {250, 80}}, true,
                                    wired<Shop>(shop, [](Shop& s) { s.ButonInShop(false); }));
    shop.btGold = ui::captionButton(world, c, "btGold", "Gold", {{135, -138}, {250, 80}}, true,
                                    wired<Shop>(shop, [](Shop& s) { s.ButonInShop(true); }));
    buildItemTab(world, c, shop);
    buildGoldTab(world, c, shop);
    // The item tab shows until the scene picks its tab, so its button starts pressed in.
    world.at(shop.PanelShopGold).setActive(false);
    world.at(shop.btItem).template getComponent<Button>()->setInteractable(false);

    ui::iconButton(world, c, "btCloseShop", "icon_close", {{248, -345}, {78, 78}},
                   wired<Shop>(shop, std::move(close)));
}

}  // namespace

void buildLevelShop(World& world, ObjectId canvas, GameManager& manager) {
    buildShopPanel<GameManager>(world, canvas, manager, [](GameManager& m) { m.OutShop(); });
}

void buildTitleShop(World& world, ObjectId canvas, PlayGame& title) {
    buildShopPanel<PlayGame>(world, canvas, title, [](PlayGame& t) { t.OutShop(); });
}

}  // namespace ck::scenes
