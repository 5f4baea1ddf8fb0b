// The title scene's shop: skill items for gold, gold for rewarded videos.
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/effect_setting.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/gold_counter.hpp"
#include "game/rewards/rewarded_video.hpp"
#include "game/rewards/saved_gold.hpp"
#include "game/scene_access.hpp"
#include "game/shop/shop_purchase.hpp"
#include "game/title/play_game.hpp"

namespace ck {

namespace {

GameData* gameData() {
    return liveInstance(GameData::Instance);
}

}  // namespace

void PlayGame::SetBtItemInShop() {
    wireBuyControls(*this, PanelShopItem);
}

void PlayGame::ButonInShop(bool b) {
    showShopTab(*this, btItem, btGold, PanelShopItem, PanelShopGold, b);
}

void PlayGame::InShop() {
    GameData* data = gameData();
    if (data == nullptr) return;
    data->backAndroid = GameData::BackAndroid::TitleShop;
    // Refreshed on every opening, since the saved gold may have changed since the label was last
    // written.
    scene::setNumber(*this, textCoinInShop, data->get(data->gold));
    if (EffectSetting* settings = liveInstance(EffectSetting::Instance);
        settings != nullptr && settings->isOn) {
        settings->EffectOff();
        settings->isOn = false;
    }
    PopUpPanel(PanelShop);
}

void PlayGame::InShopItem() {
    InShop();
    ButonInShop(false);
}

void PlayGame::OutShop() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::Nothing;
    // Leaves the shop on the tab chosen by true, so a later plain InShop, which picks no tab
    // itself, does not reopen on the one InShopItem selected.
    ButonInShop(true);
    ClosePopUP(PanelShop);
}

void PlayGame::BuyItem(const std::string& style, std::int32_t number, std::int32_t price) {
    GameData* data = gameData();
    if (data == nullptr) return;
    const Purchase purchase = buyShopItem(*data, style, number, price);
    // A refused purchase goes to NapGold and leaves myScore and both gold labels as they were.
    if (!purchase.done) {
        data->NapGold();
        return;
    }
    // With goldBefore 500 and goldAfter 300, countGold receives 500 through myScore and 300 as its
    // target for the label inside the shop, while the label outside is set to 300 directly.
    myScore = purchase.goldBefore;
    countGold(*this, myScore, textCoinInShop, purchase.goldAfter);
    scene::setNumber(*this, textCointOutShop, purchase.goldAfter);
}

void PlayGame::SetBtGoldInShop(std::int32_t i) {
    // Every pack pays the same; the index only tells the packs apart in the scene data.
    (void)i;
    // No gold is added here; AddGold is handed over as the reward step and does the saving.
    requestRewardedVideo(*this, &PlayGame::AddGold);
}

void PlayGame::AddGold() {
    GameData* data = gameData();
    if (data == nullptr) return;
    // Read before addSavedGold changes the saved value; read afterwards, both ends of the count
    // would be equal.
    myScore = data->get(data->gold);
    const std::int32_t gold = addSavedGold(*data, kVideoGold);
    countGold(*this, myScore, textCoinInShop, gold);
    scene::setNumber(*this, textCointOutShop, gold);
}

}  // namespace ck
