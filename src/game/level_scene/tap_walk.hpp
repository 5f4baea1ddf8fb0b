// Tap-to-walk, push-to-target and swipes on the board.
//
// TapWalk (one per level scene) turns a tap on a free cell into the shortest walk there, and a tap
// on a box followed by a tap on a cell into the shortest push of that box there. It plays the path
// as ordinary steps: each one a press and release of a direction on the board controller, issued
// only once the previous step has ended, so every step runs the board's own rules, counts one move
// and records one undo entry. A new tap, a direction press or key, an undo, a reset or a skill
// stops the walk between two steps; a step the board refuses ends it. The pause panel only holds
// it: the walk goes on when play resumes.
//
// BoardTap is the pointer handler of the board: it sits on the touch surface under the board, where
// taps on any piece and drags from anywhere on the board's area arrive (a tile's skill Button lets
// them through while it is not selectable). While a skill is being aimed it takes nothing, and the
// pieces' Buttons get their taps exactly as without it. A drag past swipeDistance is one press of its
// direction; the press is held until the pointer is lifted, like holding the direction control.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/pointer_handler.hpp"
#include "game/level/pos_object.hpp"
#include "game/puzzle/tap_path.hpp"

namespace ck {

class GameControl;

class TapWalk : public ComponentOf<TapWalk> {
public:
    static inline TapWalk* Instance = nullptr;

    // How far a drag must go (design units) before it counts as a swipe.
    float swipeDistance = 36;
    // Shown on the chosen box until the tap that says where to push it.
    std::string selectionSprite = "cell_target";
    Vec2 selectionSize{80, 80};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the saved settings allow tap-to-walk (read when the scene starts).
    [[nodiscard]] bool tapWalkOn() const noexcept { return tapWalkOn_; }
    // Whether taps and swipes go to the board now: a board, and no skill being chosen.
    [[nodiscard]] bool takesPointer() const;

    // A tap at a design-unit world position, and the same for a board cell.
    void tapAt(Vec2 position);
    void tapCell(PosObject cell);
    // The pointer has moved `delta` from its press; the first time past swipeDistance it presses.
    void drag(Vec2 delta);
    // The pointer was lifted after a drag: the swipe's press is released.
    void endDrag();
    // Stops the walk between steps and forgets a chosen box.
    void interrupt();

    [[nodiscard]] bool walking() const noexcept { return next_ < plan_.size(); }
    [[nodiscard]] std::optional<std::size_t> chosenBox() const noexcept { return chosenBox_; }
    // The board cell under a design-unit world position, when the board has one there.
    [[nodiscard]] std::optional<PosObject> cellAt(Vec2 position) const;

private:
    [[nodiscard]] GameControl* control() const;
    void start(StepPath path);
    void choose(std::optional<std::size_t> box);
    static void press(GameControl& control, PosObject step);

    bool tapWalkOn_ = true;
    StepPath plan_;
    std::size_t next_ = 0;
    std::int32_t expectedMoves_ = 0;
    std::optional<std::size_t> chosenBox_;
    ObjectId selection_;
    bool swiped_ = false;
};

class BoardTap : public ComponentOf<BoardTap>, public PointerHandler {
public:
    [[nodiscard]] bool handles(PointerEventType type) const override;
    void onPointerClick(const PointerData& data) override;
    void onBeginDrag(const PointerData& data) override;
    void onDrag(const PointerData& data) override;
    void onEndDrag(const PointerData& data) override;
};

}  // namespace ck
