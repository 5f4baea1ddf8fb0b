// The level scene's shop: skill items for gold, gold for rewarded videos.
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"
#include "game/progress/gold_counter.hpp"
#include "game/rewards/rewarded_video.hpp"
#include "game/rewards/saved_gold.hpp"
#include "game/scene_access.hpp"
#include "game/shop/shop_purchase.hpp"

namespace ck {

namespace {

// Can return null, so the shop methods below check the result before they use it.
GameData* gameData() {
    return liveInstance(GameData::Instance);
}

}  // namespace

void GameManager::SetBtItemInShop() {
    wireBuyControls(*this, PanelShopItem);
}

// Opening and closing the shop pass false here; a purchase that did not go through passes true.
void GameManager::ButonInShop(bool b) {
    showShopTab(*this, btItem, btGold, PanelShopItem, PanelShopGold, b);
}

void GameManager::ShowShop() {
    if (AndroidAgent* agent = liveInstance(AndroidAgent::instance)) agent->showInterstitial();
    ShowShopAds();
    ButonInShop(false);
}

// Without game data the shop stays closed. PopUpPanel only grows the window to full height, so the
// pop shows only if ClosePopUP has flattened it before, as Start and OutShop do.
void GameManager::ShowShopAds() {
    GameData* data = gameData();
    if (data == nullptr) return;
    data->backAndroid = GameData::BackAndroid::PlayGameShop;
    scene::setNumber(*this, textCoinInShop, data->get(data->gold));
    PopUpPanel(PanelShop);
}

void GameManager::OutShop() {
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::Nothing;
    ClosePopUP(PanelShop);
    ButonInShop(false);
}

void GameManager::BuyItem(const std::string& style, std::int32_t number, std::int32_t price) {
    GameData* data = gameData();
    if (data == nullptr) return;
    const Purchase purchase = buyShopItem(*data, style, number, price);
    // A refused purchase leaves myScore and the labels as they were and only switches the tab.
    if (!purchase.done) {
        ButonInShop(true);
        return;
    }
    myScore = purchase.goldBefore;
    // All three counts are rewritten whatever the style, so no style has to be matched to its
    // label.
    scene::setNumber(*this, numberTele, data->get(data->numberTele));
    scene::setNumber(*this, numberBoom, data->get(data->numberBoom));
    scene::setNumber(*this, numberHint, data->get(data->numberHint));
    countGold(*this, myScore, textCoinInShop, purchase.goldAfter);
}

void GameManager::SetBtGoldInShop(std::int32_t i) {
    // Every pack pays the same; the index only tells the packs apart in the scene data.
    (void)i;
    requestRewardedVideo(*this, &GameManager::AddGold);
}

void GameManager::AddGold() {
    GameData* data = gameData();
    if (data == nullptr) return;
    // Read before addSavedGold changes the balance: read afterwards, the count would start at the
    // total it should end on.
    myScore = data->get(data->gold);
    const std::int32_t gold = addSavedGold(*data, kVideoGold);
    countGold(*this, myScore, textCoinInShop, gold);
}

}  // namespace ck
