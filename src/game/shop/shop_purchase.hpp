// What the shops of both scenes share: the purchase arithmetic, the wiring of the item rows to
// the saved item list, and the tab switch. The scene controllers (GameManager, PlayGame) add what
// differs: which texts they refresh and what a refused purchase shows.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/button.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

// Gold that one watched video of a gold pack pays, whichever pack it is.
inline constexpr std::int32_t kVideoGold = 70;

struct Purchase {
    bool done = false;
    std::int32_t goldBefore = 0;  // the saved gold read before the purchase
    std::int32_t goldAfter = 0;   // the saved gold now (unchanged when refused)
};

// One purchase: adds number items under the saved key style for price gold. Refused, with nothing
// saved, when the saved gold is less than price (equal gold suffices, so gold never goes below 0)
// or when the record is not a sale (negative price or quantity). Counts saturate instead of wrapping.
[[nodiscard]] Purchase buyShopItem(GameData& data, const std::string& style, std::int32_t number,
                                   std::int32_t price);

// The tab switch: gold = true shows the gold tab; the shown tab's button is not interactable.
void showShopTab(const Component& shop, ObjectId btItem, ObjectId btGold, ObjectId itemTab, ObjectId goldTab,
                 bool gold);

// For each item row i of itemTab (its children in order), makes child 2 of the row the buy control
// of GameData.listItem[i]: a press runs shop.BuyItem(style, number, price). So that a row always
// shows what it sells, the quantity goes into the row's child 1 ("x3") and the price into the
// buy control's "caption" child, where they carry a Text. Rows beyond the list are left unwired.
// Run once per scene start.
template <class Shop>
void wireBuyControls(Shop& shop, ObjectId itemTab) {
    const GameData* data = liveInstance(GameData::Instance);
    const Object* tab = scene::get(shop, itemTab);
    if (data == nullptr || tab == nullptr) return;
    const std::vector<ObjectId> rows = tab->children();
    for (std::size_t i = 0; i < rows.size() && i < data->listItem.size(); ++i) {
        const GameData::Data& item = data->listItem[i];
        const ObjectId controlId = scene::child(shop, rows[i], 2);
        Object* control = scene::get(shop, controlId);
        if (control == nullptr) continue;
        scene::setText(shop, scene::child(shop, rows[i], 1), "x" + std::to_string(item.number));
        scene::setNumber(shop, control->world().findChild(controlId, "caption"), item.price);
        Button* button = control->getComponent<Button>();
        if (button == nullptr) button = &control->addComponent<Button>();
        button->addListener([weak = ComponentRef<Shop>(&shop), item] {
            if (Shop* live = weak.get()) live->BuyItem(item.style, item.number, item.price);
        });
    }
}

}  // namespace ck
