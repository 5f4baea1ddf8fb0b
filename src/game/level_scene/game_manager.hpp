// The level scene controller: builds the board from the open stage and fills the top bar, and
// runs everything around the puzzle: the end-of-stage sequence, the pause panel, the next stage,
// replay and exit, the music and sound switches, and the level shop.
//
// Pop-up panel layout used by every panel: a root object (which may carry a Button), its child 0
// the window that pops open by scaling its Y from 0 to 1, and the window's child 0 the content,
// shown once the window is fully open. A closed panel has its root hidden, its window at scale
// (1, 0, 1) and its content hidden.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"
#include "game/level/pos_object.hpp"

namespace ck {

class GameData;
class GameSetup;

class GameManager : public ComponentOf<GameManager> {
public:
    // Tag for the end-of-stage overload of PopUpPanel.
    struct EndPanel {
        ObjectId panel;
    };

    static inline GameManager* Instance = nullptr;

    // Board containers under the board root, and the pieces made per kind, in creation order.
    ObjectId characterT, boxT, wallT, PointT, caroT;
    std::vector<ObjectId> character, box, wall, point, inviWall, caro, caro0;
    // Top bar.
    ObjectId stage, target, moves;
    ObjectId pushes;  // the push count, under the moves
    ObjectId numberBoom, numberTele, numberHint;
    std::array<ObjectId, 3> star{};
    // End panel.
    ObjectId panelEndGame;
    ObjectId textStage, textMove, textBestMove;
    ObjectId textPush, textBestPush;  // the end panel's pushes and fewest pushes
    ObjectId textBestNews;            // after a new best: by how much, and how far from the target
    ObjectId watchBest;               // btWatchBest, pressable while the stage has a run to watch
    std::array<ObjectId, 3> starEndGame{};
    // Hint steps, (column step, row step) per solution letter.
    std::vector<std::array<std::int32_t, 2>> listHint;
    float scale = 1.0f;
    std::string boxInPoint = "box_on_goal";
    std::string boxOutPoint = "box";
    // Skill confirmation panel.
    ObjectId panelYesNo, imagePanelSkill, buttonYes, buttonNo, skillImage, xTele, xTeleTrans;
    // Pause panel and its switches.
    ObjectId panelPause;
    ObjectId music, sound;
    std::array<std::string, 2> musicSprite{"icon_music_off", "icon_music"};
    std::array<std::string, 2> soundSprite{"icon_sound_off", "icon_sound"};
    // Shop.
    ObjectId PanelShop, PanelShopItem, PanelShopGold, btItem, btGold, textCoinInShop;
    std::int32_t myScore = 0;
    // Shown instead of a board when the stage cannot be loaded.
    ObjectId panelLoadError, textLoadError;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Scene build.
    void Stagedddd();
    // Puts piece g[i] on cell p[i] (local position and cell) for every i both lists have.
    void ResetPositionInStage(const std::vector<ComponentRef<GameSetup>>& g,
                              const std::vector<PosObject>& p);
    void ResetPositionInStage(GameSetup& g, PosObject p);

    // Level flow and panels.
    void PopUpPanel(ObjectId t);
    void PopUpPanelV2(ObjectId t);
    void ClosePopUP(ObjectId t);
    void PopUpPanel(EndPanel g);
    void EndgameAds(ObjectId g);
    void PauseGame();
    void PauseGameAds();
    void Countinue();
    void RestartGame();
    void NextGame();
    void NextGamee();
    void ExitGame();
    void ExitGamee();
    void BtMusic();
    void BtSound();
    void AudioClick();

    // Shop.
    void SetBtItemInShop();
    void ButonInShop(bool b);
    void ShowShop();
    void ShowShopAds();
    void OutShop();
    void BuyItem(const std::string& style, std::int32_t number, std::int32_t price);
    void SetBtGoldInShop(std::int32_t i);
    void AddGold();

private:
    // Level flow: bumped when a restart abandons the end-of-stage sequence, so a wait or pop of
    // that sequence still under way finds another value and does nothing.
    std::uint32_t endSequence_ = 0;
    [[nodiscard]] bool hasNextStage() const;
    // The stage number and the item counts of the top bar and the skill buttons; shown over a
    // stage that could not be loaded too.
    void showStageAndItems(const GameData& data);
};

}  // namespace ck
