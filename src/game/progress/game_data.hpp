// The persistent saved-data service: the names of every saved key with their first-run
// defaults, and the run-time values that must outlive a scene change (the stage being played,
// the Back-key state, the gift timer, the board-piece templates, the shop's items).
//
// Exactly one lives for the whole run: the first copy to wake survives scene loads, any later
// copy destroys its own object in Awake and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/level/stage.hpp"
#include "game/progress/best_run.hpp"

namespace ck {

class PrefsStore;

class GameData : public ComponentOf<GameData> {
public:
    // Which panel the Back key closes; the values are stored as these numbers.
    enum class BackAndroid : std::int32_t {
        TitleShop = 0,
        TitleRate = 1,
        TitleGetx3 = 2,
        TitleGet = 3,
        StartGameSetting = 4,
        PlayGamePause = 5,
        PlayGameShop = 6,
        GiftGet = 7,
        GiftGetx3 = 8,
        Nothing = 9,
        TitleQuit = 10,
        DoneCare = 11,
        Help = 12,           // the controls help panel (game/help/help_panel.hpp)
        PlayGameSkill = 13,  // the bomb, teleport or hint confirmation panel of a stage
        WatchBest = 14,      // the stage grid's offer to watch a stage's best run
    };

    // One shop item: a purchase adds `number` to the saved count under `style` for `price` gold.
    struct Data {
        std::string style;
        std::int32_t price = 0;
        std::int32_t number = 0;
    };

    static inline GameData* Instance = nullptr;

    // Saved keys; per-stage keys append the 0-based stage index in decimal.
    std::string lockStage = "_lockStage";
    std::string starInStage = "_starInStage";
    std::string bestMoveInStage = "_bestMoveInStage";
    // The fewest pushes of a solved stage; never written until then, so it reads 0: no record yet.
    std::string bestPushInStage = "_bestPushInStage";
    // The player's best run as move letters, a text beside the integers (best_run.hpp).
    std::string bestRunInStage{kBestRunInStage};
    // The shipped stage set the per-stage records belong to (game/progress/level_set_migration.hpp).
    std::string levelSet = "_levelSet";
    std::string numberBoom = "_numberBoom";
    std::string numberTele = "_numberTele";
    std::string numberHint = "_numberHint";
    std::string sound = "sound1";
    std::string music = "music1";
    std::string gold = "_gold";
    std::string title = "title";
    std::string isRate = "israte";
    // Player helpers, on (1) unless turned off: walking and pushing by taps, the stuck-box mark.
    std::string tapWalk = "tapWalk1";
    std::string deadlockMark = "deadlockMark1";
    // On (1) unless turned off: after each push the game works out in the background whether the
    // stage can still be solved, and says so when it cannot.
    std::string deadlockCheck = "deadlockCheck1";
    // Ways to hold the phone, off (0, never written) unless chosen: the board's controls 1.4 times
    // as large, and the control cluster mirrored for the left hand.
    std::string largeControls = "largeControls";
    std::string leftHanded = "leftHanded";
    // Ways to see the game, off unless chosen: the board's high-contrast pictures, and calm
    // fades for pops, bounces, spins and shakes (on from the first run where the system asks for
    // less animation).
    std::string highContrast = "highContrast";
    std::string reducedMotion = "reducedMotion";

    // Run-time values, not saved.
    BackAndroid backAndroid = BackAndroid::Nothing;
    bool isBack = false;
    bool bg = true;
    std::optional<Stage> stageOpen;
    // The stage grid asked to watch the best run of the stage it opens.
    bool watchBestOnOpen = false;
    std::int32_t numberStage = 0;
    // How many stages this run plays: the shipped set, or a player's own pack, and the pack's name
    // for the stage grid's header (empty for the shipped set).
    std::int32_t stageCount = kStageCount;
    std::string stageSetName;
    // What the stage keys above start with while a player's pack plays; empty for the shipped set.
    std::string packKeyPrefix;
    // The stages are the player's own (--levels), so each is checked as it opens and one that can
    // never be finished is refused; the game's own stages are proven finishable when they are made.
    bool playerStages = false;
    double timeGift = 0;
    ObjectId character, box, wall, inviwall, point;  // piece templates
    std::array<ObjectId, 2> caro{};                  // floor-tile templates, even and odd cells
    std::vector<Data> listItem;
    ObjectId gift;       // gift box template
    ObjectId giftTrans;  // parent of the gift box in the current scene
    ObjectId giftClone;
    bool checkGift = false;
    std::int32_t checkRateQuit = 0;
    ObjectId textNotGold;  // template of the not-enough-gold notice
    std::int32_t myScore = 0;
    ObjectId textCoinInShop, textCointOutShop;

    void Awake() override;
    void Start() override;
    // Every frame, in this order: the gift timer (SetGift), the Back key (BtBack), the system's
    // wish for less motion (it may be learnt after the start), then the saved display switches put
    // into effect (applyDisplaySettings).
    void Update() override;
    void OnDestroy() override;
    // Runs before every other component of its frame, so saved values exist before any
    // scene controller reads them.
    [[nodiscard]] int executionOrder() const override { return -100; }

    // Writes the first-run defaults once. (The name drops a leading underscore: with the capital
    // after it, that spelling is reserved in C++; the saved marker keeps its own key.)
    void IsGameStartedForTheFirstTime();
    void SetFristStarStage();

    // Gold counter. AddGold adds coin (any sign) to the saved gold, counts the shop's gold text
    // "CoinInShop" up to it and sets the outside text "CoinOutShop" at once (either may be missing
    // from the scene). NapGold shows a copy of the textNotGold notice under the object "notgold";
    // without either, it does nothing.
    void AddGold(std::int32_t coin);
    void NapGold();

    // Back key, quit panel and gift timer.
    // BtBack: a Back key press (code 27) in this frame runs Back() unless one is still being
    // handled (isBack, the latch). SetBack runs Back() without the latch. Back runs the action of
    // the current backAndroid state; an action whose panel is gone (its controller no longer
    // lives) only sets Nothing and clears the latch, so the key never goes dead.
    void BtBack();
    void SetBack();
    void Back();
    // The quit request from the title overlay: the quit panel, or once per run for a player who
    // has not rated, the rate panel. Only with a live title scene controller.
    void ShowPanelQuit();
    void QuitGame();
    // More than kGiftPeriod seconds since timeGift and the title overlay not showing: a new period
    // starts, and a gift box is made under giftTrans unless a reward is pending (checkGift).
    void SetGift();
    void DestroyGiff();

    // Shorthands for the saved store.
    [[nodiscard]] std::int32_t get(const std::string& key) const;
    void set(const std::string& key, std::int32_t value);
    [[nodiscard]] static std::string stageKey(const std::string& prefix, std::int32_t stageIndex);

    static constexpr std::int32_t kStageCount = 1000;
    static constexpr const char* kFirstRunMarker = "FirstTime24";
    static constexpr double kGiftPeriod = 180;

private:
    [[nodiscard]] PrefsStore& store() const;
    void followSystemMotionWish();

    // The window of the pause panel whose pop-up will clear the latch; if that pop can no longer
    // finish (killed, or its scene gone), the next Back press clears the latch instead.
    ObjectId latchPop_;
};

}  // namespace ck
