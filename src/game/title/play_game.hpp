// The title scene controller: the title overlay, the grid of stage icons (1000, or a pack's own
// number) with their locks and stars, the bouncing newest stage, the title menus (settings, rate,
// quit) and the title shop. Panels use the pop-up layout described in game_manager.hpp.
//
// Icon states from the saved lockStage value L (a negative value counts as 0): stage j < L is
// completed (boxDone picture, its number, its star row with the saved stars, pressable); j == L
// is open (boxOpen, its number, pressable, bouncing); j > L is locked (the template's picture, not
// pressable, number and star row hidden). With L at the stage count or more every stage shows as
// completed and nothing bounces. The grid opens scrolled so the newest open stage (or the last
// one) is in the middle of the view where the grid allows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class PlayGame : public ComponentOf<PlayGame> {
public:
    static inline PlayGame* Instance = nullptr;

    ObjectId stageIcon;   // icon template; child 0 carries the Button, the box Image and StageSetup
    ObjectId stageTrans;  // the grid container of the icons
    std::string boxOpen = "stage_open";
    std::string boxDone = "stage_done";
    std::string starVang = "star_full";
    std::vector<ObjectId> listStageIcon;  // button object of stage j
    std::vector<std::string> listStar;    // saved star key of stage j
    ObjectId titleGame;
    ObjectId gridTitle;  // the stage grid's header: "Stages", or the name of the player's pack
    ObjectId PanelShop, panelSetting, panelRate, PanelQuit;
    ObjectId music, sound;
    std::array<std::string, 2> musicSprite{"icon_music_off", "icon_music"};
    std::array<std::string, 2> soundSprite{"icon_sound_off", "icon_sound"};
    ObjectId textCoinInShop, textCointOutShop;
    ObjectId PanelShopItem, PanelShopGold, btItem, btGold;
    std::int32_t myScore = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Stage select.
    void CreatStage();
    void ShowStar(std::int32_t j);
    void AimationBox(std::int32_t j);
    void SelectStage(std::int32_t k);
    void LoadScenes();
    void StartGame();
    void TitleOn();

    // Title menus.
    void PopUpPanel(ObjectId t);
    void ClosePopUP(ObjectId t);
    void SettingGame();
    void ClosePanelSetting();
    void BtMusic();
    void BtSound();
    void Rate();
    void Home();
    void QuitYes();
    void QuitNo();
    void AudioClick();

    // Title shop.
    void SetBtItemInShop();
    void ButonInShop(bool b);
    void InShop();
    void InShopItem();
    void OutShop();
    void BuyItem(const std::string& style, std::int32_t number, std::int32_t price);
    void SetBtGoldInShop(std::int32_t i);
    void AddGold();

    // The most icons the grid shows; a run with fewer stages (GameData::stageCount) shows fewer.
    static constexpr std::int32_t kStageIcons = 1000;

private:
    void scrollToStage(std::int32_t j);
    // The newest stage's hop waits while the title overlay covers the grid: unseen, it would still
    // make the window draw every frame.
    void holdHopUnderOverlay();
    // The switch pictures for the saved switches, shown as the sound service reads them (music on
    // unless 0, sound on only at 1), so an edited save cannot index past the two pictures.
    void showSwitches();
    // Folds the settings fold-out back if it is open, as the operations that open something else do.
    static void closeFoldOut();
};

}  // namespace ck
