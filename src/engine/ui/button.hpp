// A pressable control: fires its listeners when clicked (released over itself after a press,
// with no drag in between; see pointer_handler.hpp).
//
// Wakes its object's Image up as a raycast target, so a button is hit wherever its rectangle is.
// While a pointer that pressed it is held over it, the object is scaled by pressedScale and the
// Image tinted by pressedTint; a non-interactable button ignores every pointer event and its
// Image is tinted by disabledTint; it still keeps those events from its ancestors unless
// blocksWhenDisabled is cleared. Tints multiply the Image's own colour, which stays the
// reference: colour written into the Image by others (a fade, the game) is kept and tinted the
// next time the look changes. Likewise the pressed scale is undone only if nobody else has
// changed the scale meanwhile (a bounce tween on the same object wins).
//
// A button may have a secondary action too (long-press listeners): a press held longPressSeconds
// over it, or a click of the right mouse button (kSecondaryPointer), runs those instead of the
// click, and the release of that press clicks nothing. Without long-press listeners a long press
// is a plain click and the right button clicks as the left one does.
//
// Listeners run in the order they were added. Added during a click, a listener first runs on
// the next click; removed during a click before its turn, it does not run. Instantiate copies
// the listeners (the same callables).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace ck {

class Image;

using ListenerId = std::uint32_t;  // 0 = none

class Button final : public ComponentOf<Button>, public PointerHandler {
public:
    float pressedScale = 0.94f;
    Color pressedTint{220, 220, 220, 255};
    Color disabledTint{150, 150, 150, 255};
    // Whether a non-interactable button still takes the pointer events aimed at it. Cleared, its
    // presses and taps go on to its ancestors as if it were not there (a board tile that is a
    // button only while a skill chooses a target).
    bool blocksWhenDisabled = true;
    float longPressSeconds = 0.5f;

    void Awake() override;

    [[nodiscard]] bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool interactable);

    ListenerId addListener(std::function<void()> listener);
    bool removeListener(ListenerId id);  // false when no such listener
    void removeAllListeners();
    [[nodiscard]] std::size_t listenerCount() const noexcept { return listeners_.size(); }

    // Runs the listeners as a click would; does nothing while not interactable.
    void click();

    ListenerId addLongPressListener(std::function<void()> listener);
    [[nodiscard]] bool hasLongPress() const noexcept { return !longPressListeners_.empty(); }
    // Runs the long-press listeners; does nothing while not interactable.
    void longPress();

    [[nodiscard]] bool isPressed() const noexcept { return !state_.heldOver.empty(); }
    // How much larger than the drawn rectangle the hit area is: while the press shrinks the
    // button, the raycast keeps its full size, so a finger near the edge does not slide off the
    // shrunk button, let it grow back under itself and press it again, over and over.
    [[nodiscard]] float hitAreaScale() const;

    [[nodiscard]] bool handles(PointerEventType type) const override;
    void onPointerDown(const PointerData& data) override;
    void onPointerUp(const PointerData& data) override;
    void onPointerEnter(const PointerData& data) override;
    void onPointerExit(const PointerData& data) override;
    void onPointerClick(const PointerData& data) override;

private:
    enum class Look : std::uint8_t { Normal, Pressed, Disabled };
    struct Listener {
        ListenerId id = 0;
        std::shared_ptr<const std::function<void()>> call;
    };
    struct State {
        std::vector<int> held;      // pointers that pressed this button and are still down
        std::vector<int> heldOver;  // of those, the ones over it now
        Look look = Look::Normal;
        bool tintApplied = false;
        Color baseColor;   // the Image's colour without our tint
        Color shownColor;  // what we last wrote into the Image
        Vec3 baseScale;    // the scale before the press shrank it
        Vec3 shownScale;   // the shrunk scale we wrote
    };

    [[nodiscard]] Image* image() const;
    void refreshLook();
    // From a press on: times it, and runs the long press once it has been held long enough.
    void timeLongPress(int pointerId);
    static void run(const std::vector<Listener>& listeners);
    void applyTint(Look look);
    void setPressedScale(bool pressed);

    std::vector<Listener> listeners_;
    std::vector<Listener> longPressListeners_;
    ListenerId nextListener_ = 1;
    std::uint32_t pressCount_ = 0;  // the long press being timed belongs to the newest press only
    bool pressWasLong_ = false;  // the press under way has run the long press: its release clicks nothing
    bool interactable_ = true;
    State state_;
};

}  // namespace ck
