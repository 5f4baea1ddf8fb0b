/*
 * Checks how single SDL events become the engine's own pointer, key and wheel events, or nothing
 * at all. Positions go from window points or finger fractions through output pixels to design
 * units. The mapper keeps state between calls: it remembers which buttons and fingers are down, so
 * a release counts only after its press, and a finger keeps its id until it is lifted. The helpers
 * at the top build the raw SDL events, and pointer() unpacks the results.
 */
#include "engine/sdl/input_mapper.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ck {
namespace {

// The position is in window points, not pixels. Setting which to SDL_TOUCH_MOUSEID marks an event
// that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike the mouse, a finger reports its position as a fraction of the window, from 0 to 1. The
// touch id names the device, and SDL_MOUSE_TOUCHID there marks a touch made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.touchId = touch;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Both the exact and the whole-number amount are filled in, as SDL does. For -2.5 the cast cuts
// the whole number to -2, so a test can tell which of the two was used.
SDL_Event wheel(float y, int x, int yAt, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.mouseX = x;
    e.wheel.mouseY = yAt;
    e.wheel.direction = direction;
    return e;
}

// A 1600x900-pixel output shown in an 800x450-point window (HiDPI, factor 2): the canvas spans
// pixels x 546.875..1053.125 at 0.703125 pixels per design unit.
PointerSpace hiDpiLandscape() {
    return {Letterbox::fit(1600, 900), {2, 2}};
}

// Fails the test but still returns a default event when there is no pointer event, so the checks
// that follow never read an empty optional.
PointerEvent pointer(const std::optional<InputEvent>& event) {
    EXPECT_TRUE(event.has_value());
    EXPECT_TRUE(event && std::holds_alternative<PointerEvent>(*event));
    return event && std::holds_alternative<PointerEvent>(*event) ? std::get<PointerEvent>(*event)
                                                                 : PointerEvent{};
}

TEST(InputMapperTest, MouseIsPointerZeroInDesignUnits) {
    InputMapper mapper;
    const PointerSpace space = hiDpiLandscape();
    // Point (400, 225) is pixel (800, 450): the canvas centre.
    const PointerEvent down = pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 225), space));
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.pointerId, 0);
    // Pixel x 800 lies 253.125 pixels right of the canvas edge at 546.875, and divided by 0.703125
    // that is 360. Likewise 450 / 0.703125 is 640.
    EXPECT_NEAR(down.position.x, 360, 1e-3);
    EXPECT_NEAR(down.position.y, 640, 1e-3);

    // Point (273.4375, 0) would be the canvas's top-left corner; (300, 45) is 90 pixels down.
    const PointerEvent held = pointer(mapper.translate(mouseMotion(300, 45), space));
    EXPECT_EQ(held.phase, PointerPhase::Move);
    // Point 300 is pixel 600, which is 53.125 pixels into the canvas, or about 75.6 design units.
    // Vertically, 90 pixels come to 128 units.
    EXPECT_NEAR(held.position.x, (600 - 546.875) / 0.703125, 1e-2);
    EXPECT_NEAR(held.position.y, 90 / 0.703125, 1e-2);

    EXPECT_EQ(pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONUP, 300, 45), space)).phase,
              PointerPhase::Up);
    // Hovering still reports where the pointer is.
    EXPECT_EQ(pointer(mapper.translate(mouseMotion(310, 50), space)).phase, PointerPhase::Move);
}

TEST(InputMapperTest, MouseEventsThatAreNotAFingerAreDropped) {
    InputMapper mapper;
    const PointerSpace space = hiDpiLandscape();
    struct Case {
        const char* name;
        SDL_Event event;
    };
    // The rows share one mapper, and no row may count as a press. That is why the releases in the
    // table have nothing to end and must be dropped. Touch and mouse copies of each other are
    // dropped too, or one tap would arrive twice.
    const Case cases[] = {
        {"middle button", mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)},
        {"release of a press made outside the window", mouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
        {"right release of a press made outside the window",
         mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT)},
        {"press made up from a touch",
         mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"motion made up from a touch", mouseMotion(10, 10, SDL_TOUCH_MOUSEID)},
        {"touch made up from the mouse", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
        {"finger lifted that never went down here", finger(SDL_FINGERUP, 77, 0.5f, 0.5f)},
        {"sideways wheel", wheel(0, 10, 10)},
        {"unused key", keyEvent(SDL_KEYDOWN, SDLK_LALT)},
    };
    for (const Case& c : cases) EXPECT_FALSE(mapper.translate(c.event, space).has_value()) << c.name;
}

TEST(InputMapperTest, RightButtonPressesAsTheSecondaryPointerBesideTheLeft) {
    InputMapper mapper;
    // At 720 by 1280 with one pixel per point the scale is 1 and there are no bars, so window
    // points equal design units and 300 stays 300.
    const PointerSpace space{Letterbox::fit(720, 1280), {1, 1}};
    const PointerEvent left = pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), space));
    const PointerEvent right =
        pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 400, SDL_BUTTON_RIGHT), space));
    // Both buttons are down at once here, so they need different ids to be told apart.
    EXPECT_EQ(left.pointerId, 0);
    EXPECT_EQ(right.pointerId, kSecondaryPointer);
    EXPECT_EQ(right.phase, PointerPhase::Down);
    EXPECT_NEAR(right.position.x, 300, 1e-3);
    // Each button's release ends its own press.
    const PointerEvent rightUp =
        pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONUP, 300, 400, SDL_BUTTON_RIGHT), space));
    EXPECT_EQ(rightUp.pointerId, kSecondaryPointer);
    EXPECT_EQ(rightUp.phase, PointerPhase::Up);
    EXPECT_EQ(pointer(mapper.translate(mouseButton(SDL_MOUSEBUTTONUP, 100, 200), space)).pointerId, 0);
}

TEST(InputMapperTest, FingersGetTheLowestFreePointerIdFromOne) {
    InputMapper mapper;
    const PointerSpace space{Letterbox::fit(720, 1280), {1, 1}};
    // SDL's finger ids can be any number, so 501 and 502 become 1 and 2; 0 belongs to the mouse.
    // The fractions scale with the output: 0.25 of 720 is 180 and 0.5 of 1280 is 640.
    const PointerEvent a = pointer(mapper.translate(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f), space));
    const PointerEvent b = pointer(mapper.translate(finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f), space));
    EXPECT_EQ(a.pointerId, 1);
    EXPECT_EQ(b.pointerId, 2);
    EXPECT_NEAR(a.position.x, 180, 1e-3);
    EXPECT_NEAR(a.position.y, 640, 1e-3);

    // The second finger keeps id 2 while it moves, and 0.25 of 1280 puts it at 320.
    const PointerEvent moved = pointer(mapper.translate(finger(SDL_FINGERMOTION, 502, 0.5f, 0.25f), space));
    EXPECT_EQ(moved.phase, PointerPhase::Move);
    EXPECT_EQ(moved.pointerId, 2);
    EXPECT_NEAR(moved.position.y, 320, 1e-3);

    EXPECT_EQ(pointer(mapper.translate(finger(SDL_FINGERUP, 501, 0.25f, 0.5f), space)).pointerId, 1);
    // Id 1 is free again; id 2 is still held.
    EXPECT_EQ(pointer(mapper.translate(finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f), space)).pointerId, 1);
    // Finger 502 can still be lifted, so giving id 1 to a new finger has not disturbed the one
    // that was held.
    EXPECT_EQ(pointer(mapper.translate(finger(SDL_FINGERUP, 502, 0.5f, 0.5f), space)).phase,
              PointerPhase::Up);
}

TEST(InputMapperTest, KeysCarryTheirRepeatFlag) {
    InputMapper mapper;
    const PointerSpace space{};
    // As with pointer(), a wrong or missing event fails the test and yields a default, so get is
    // never called on the wrong alternative.
    const auto key = [&](const SDL_Event& e) {
        const std::optional<InputEvent> event = mapper.translate(e, space);
        EXPECT_TRUE(event && std::holds_alternative<KeyEvent>(*event));
        return event && std::holds_alternative<KeyEvent>(*event) ? std::get<KeyEvent>(*event) : KeyEvent{};
    };
    const KeyEvent press = key(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    EXPECT_EQ(press.code, key::kBack);
    EXPECT_TRUE(press.down);
    EXPECT_FALSE(press.repeat);
    EXPECT_TRUE(key(keyEvent(SDL_KEYDOWN, SDLK_AC_BACK, 1)).repeat);
    EXPECT_FALSE(key(keyEvent(SDL_KEYUP, SDLK_AC_BACK)).down);
}

TEST(InputMapperTest, WheelScrollsTowardTheTopWhenTurnedAwayFromTheUser) {
    InputMapper mapper;
    const PointerSpace space = hiDpiLandscape();
    struct Case {
        float y;
        Uint32 direction;
        float delta;
    };
    // A flipped direction means SDL reports the amount with its sign reversed, so 1 has to come
    // out as -1. The -2.5 shows that fractions of a notch survive.
    for (const Case c : {Case{1, SDL_MOUSEWHEEL_NORMAL, 1}, Case{-2.5f, SDL_MOUSEWHEEL_NORMAL, -2.5f},
                         Case{1, SDL_MOUSEWHEEL_FLIPPED, -1}}) {
        const std::optional<InputEvent> event = mapper.translate(wheel(c.y, 400, 225, c.direction), space);
        ASSERT_TRUE(event && std::holds_alternative<WheelEvent>(*event));
        const WheelEvent& w = std::get<WheelEvent>(*event);
        // An exact comparison works because 1 and 2.5 have exact float values and changing the
        // sign loses nothing.
        EXPECT_EQ(w.delta, c.delta);
        EXPECT_NEAR(w.position.x, 360, 1e-3);
        EXPECT_NEAR(w.position.y, 640, 1e-3);
    }
}

TEST(InputMapperTest, ResetForgetsHeldPointers) {
    InputMapper mapper;
    const PointerSpace space{Letterbox::fit(720, 1280), {1, 1}};
    (void)mapper.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), space);
    (void)mapper.translate(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), space);
    // After the reset both releases lack a remembered press, so they are dropped just like those
    // of presses made elsewhere.
    mapper.reset();
    EXPECT_FALSE(mapper.translate(mouseButton(SDL_MOUSEBUTTONUP, 10, 10), space).has_value());
    EXPECT_FALSE(mapper.translate(finger(SDL_FINGERUP, 9, 0.5f, 0.5f), space).has_value());
}

}  // namespace
}  // namespace ck
