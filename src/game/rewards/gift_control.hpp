// The timed gift box, on the root of each copy of the "giftbox" template (so the copy is
// "giftbox(Clone)", the name the Back key looks for).
//
// Life of one gift:
//  1. Appearing (select -1, click true): placed at random where it covers no board cell and no
//     control (around the canvas centre if it can, else anywhere on the canvas, else smaller;
//     with no such place at all, where it covers least), shakes for 1 s, then bounces without
//     end; it can be dragged (a drag blocks opening until it ends). Not tapped within 5 s of its
//     start, it destroys itself and changes nothing.
//  2. ClickGift draws one of three outcomes with equal chance and sets GameData.checkGift:
//     0 = gold at once (Select), 1 = gold after a rewarded video (Select when it pays out),
//     2 = the wheel panel; Spin asks for a video and the wheel then steps slot 0, 1, 2, 3, 0, ...
//     with a wait that grows at every step and stops on the slot reached once the wait passes
//     0.4 s; its take and triple buttons then show.
//  3. GetX3 asks for one more video; when it pays out the triple panel shows (X3panel).
//  4. Get (once), X3 (three times) or NoWait (decline) end the gift: gold is saved, the gift
//     timer restarts, the object is destroyed. Each ends the gift at most once.
// Back key: Select enters GiftGet (Back takes the reward), X3panel GiftGetx3 (Back triples it);
// a spinning wheel holds DoneCare (Back does nothing) and its stop enters GiftGet.
//
// Videos that pay nothing: every request passes a failure callback that makes its button work
// again: the triple and spin buttons re-arm, and a box whose video outcome found no video comes
// back as a fresh, untouched box (outcome not drawn, checkGift cleared, 5 s to tap it again).
// While a video is asked for and not yet answered, a "Loading..." label says so: for the video
// outcome the middle one with the overlay, which takes every touch (the box has gone and nothing
// of the gift is on screen); for the triple and the spin the one over the panel's buttons, with
// the panel still usable. The reward or the failure takes them away; a close alone does not, as the
// reward may still follow it.
//
// Every random draw and wait goes through the engine (engine().random(), game-time tweens), so
// a seed replays a gift exactly. The gift's sounds are the two AudioSources on its own root, in
// component order: 0 = reward, 1 = wheel tick; they obey the sound switch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace ck {

class AudioSource;

class GiftControl : public ComponentOf<GiftControl> {
public:
    // A button of the gift and the operation it runs.
    struct Control {
        ObjectId button;
        void (GiftControl::*operation)() = nullptr;
    };

    // Scene data (handles into the template; a copy relinks them to its own objects when it wakes).
    ObjectId giftBox;                       // the floating box the player taps (carries a GiftBoxTouch)
    ObjectId giftBoxtrans;                  // its holder: placed at random and dragged
    std::array<ObjectId, 3> panelSelect{};  // 0 gold at once, 1 gold after a video, 2 the wheel
    std::array<ObjectId, 2> textCoin{};     // amount labels of panels 0 and 1
    std::array<std::int32_t, 4> coinNumber{20, 40, 60, 100};  // the gold amounts; also wheel slot k
    ObjectId effectStar;
    ObjectId PanelX3, textX3;
    ObjectId btSpin, btLater;  // the wheel before spinning
    ObjectId btX, btX3;        // the wheel after spinning
    ObjectId arrow;
    std::array<ObjectId, 4> arrowPos{};
    std::array<ObjectId, 4> boxPanel2{};
    std::string BoxHalo = "gift_box_open";
    Vec2 boxHaloSize{96, 96};  // the halo picture's own size
    ObjectId loadingGift, loadingX3, overlay;
    std::vector<Control> controls;

    // Run-time state.
    std::int32_t coin = 0;
    std::int32_t select = -1;
    bool click = true;
    bool x3 = true;
    bool checkSpin = false;
    std::vector<ComponentRef<AudioSource>> audioReward;
    ObjectId textCoint, textCoint1;  // "CoinOutShop" and "CoinInShop" of the current scene, if any

    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kSpinEnd = 0.4f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool call(std::string_view method, std::string_view argument) override;

    // Controls.
    void ClickGift();
    void DragBox(Vec2 pointer);  // pointer: the dragging finger (or mouse) in design units
    void EndragBox();
    void Get();
    void X3();
    void GetX3();
    void Spin();
    void NoWait();
    void LOadingGift();
    void LoadingX3();
    void LoadingOFF();
    void Hide();
    void AudioClick();

    // Steps of the gift, public for the scene data and the automation console.
    void RandomBoxGift();
    void AnimatonBoxFirt(ObjectId t);
    void AimationGift(ObjectId t);
    void AnimatonBoxHalo(ObjectId t);
    void DesTroyGift();
    void Select();
    void X3panel();
    void SpinLogic();
    void SpinBox(std::int32_t i, float timeNext, float timeDelay, float timeEnd);
    // Rewarded-video answers.
    void CloseVideo();
    void CloseX3();
    void CloseSpin();
    void videoFailed();
    void x3VideoFailed();
    void spinVideoFailed();

private:
    void take(std::int32_t times);
    void endGift();
    void playSound(std::size_t index);
    [[nodiscard]] bool ended() const;

    bool spinning_ = false;  // the wheel turns; the Back key waits for it to stop
};

// The pointer side of the gift box: a tap opens it, a drag carries it. It reaches the
// GiftControl on its nearest ancestor when the event comes, so each copy's box acts on its copy.
class GiftBoxTouch : public ComponentOf<GiftBoxTouch>, public PointerHandler {
public:
    [[nodiscard]] bool handles(PointerEventType type) const override;
    void onPointerClick(const PointerData& data) override;
    void onBeginDrag(const PointerData& data) override;
    void onDrag(const PointerData& data) override;
    void onEndDrag(const PointerData& data) override;

private:
    [[nodiscard]] GiftControl* gift() const;
};

}  // namespace ck
