/*
 * Builds the hint ladder's two buttons and note on the skill panel, and the banner that says a
 * stage can't be solved any more. Each feature gets its own object with a component, HintLadder or
 * SolvabilityWatch, whose handles are filled in here so that it can reach its widgets. Taps run
 * the other way: a button plays the click and then calls its component.
 */
#include "scenes/help_overlays.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/hint_ladder.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kBannerAt{360, 215};  // until the screen layout places it
// The ladder's buttons, side by side under the classic choice on the hint's tall panel body
// (see level_scene.cpp).
constexpr Vec2 kLadderButton{280, 72};

// The click sound first, as every button of the scene.
void click() {
    if (GameManager* m = liveInstance(GameManager::Instance)) m->AudioClick();
}

}  // namespace

// Returns the banner so that the caller can place it. The ladder's widgets go under skillBody, its
// push marks under centerMap and the banner under canvas.
ObjectId buildHelpOverlays(World& world, ObjectId canvas, ObjectId skillBody, ObjectId centerMap) {
    auto& ladder = world.at(world.create("HintLadder")).addComponent<HintLadder>();
    // The handlers outlive this call, so they hold a ComponentRef and check it at each tap rather
    // than keep the raw pointer.
    const ComponentRef<HintLadder> ladderRef(&ladder);
    ladder.buttonNext = ui::captionButton(world, skillBody, "btHintNext", "", {{-150, 60}, kLadderButton},
                                          false, [ladderRef] {
                                              click();
                                              if (HintLadder* l = ladderRef.get()) l->ShowNextPush();
                                          });
    ladder.buttonHere =
        ui::captionButton(world, skillBody, "btHintHere", "", {{150, 60}, kLadderButton}, false, [ladderRef] {
            click();
            if (HintLadder* l = ladderRef.get()) l->SolveFromHere();
        });
    // The buttons start with empty captions; these handles let the ladder write them later. The
    // lookup needs the buttons built first and relies on the child name "caption".
    ladder.textNext = world.findChild(ladder.buttonNext, "caption");
    ladder.textHere = world.findChild(ladder.buttonHere, "caption");
    ladder.textNote =
        ui::label(world, skillBody, "textHintNote", "", {{0, 140}, {580, 60}}, 22, ui::kTextGold);
    ladder.pushMarks = world.create("nextPush", centerMap);

    auto& watch = world.at(world.create("SolvabilityWatch")).addComponent<SolvabilityWatch>();
    const ComponentRef<SolvabilityWatch> watchRef(&watch);
    watch.banner = ui::image(world, canvas, "bannerUnsolvable", "bar_pill", {kBannerAt, {660, 84}});
    ui::label(world, watch.banner, "textUnsolvable", "This can't be solved any more", {{-95, 0}, {420, 50}},
              28, ui::kTextLight, TextAlign::Left);
    watch.rewindButton =
        ui::captionButton(world, watch.banner, "btRewind", "Rewind", {{220, 0}, {180, 64}}, true, [watchRef] {
            click();
            SolvabilityWatch* w = watchRef.get();
            // Checked before the panel is touched, so a tap without a live watch closes nothing.
            if (w == nullptr) return;
            // Offered on the hint's panel too: the panel gives way to the rewind.
            if (GameControl* control = liveInstance(GameControl::Instance);
                control != nullptr && control->choosingSkill())
                control->ButtonNoSKill();
            w->Rewind();
        });
    // Hidden from the start, so a fresh stage doesn't open with the warning showing.
    world.at(watch.banner).setActive(false);
    return watch.banner;
}

}  // namespace ck::scenes
