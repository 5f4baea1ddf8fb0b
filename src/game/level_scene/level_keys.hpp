// Keyboard play in the level scene: each key does what a finger on its on-screen control would,
// and only while that control could be touched, so an open panel or the hint overlay stops the
// keys exactly as it stops touches.
//
// Holding keys: arrows and WASD hold a direction control, Z and Backspace the undo control. The
// release of a held key ends the hold (CheckEnter); if another held key is still down, its
// control is pressed again, as a finger sliding onto it would. R replays the stage from its start.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/input_event.hpp"

namespace ck {

class LevelKeys : public ComponentOf<LevelKeys> {
public:
    enum class Action : std::uint8_t { Up, Down, Left, Right, Undo, Replay };
    static constexpr std::size_t kActionCount = 6;

    struct Binding {
        int key;
        Action action;
    };

    std::vector<Binding> bindings{
        {key::kUp, Action::Up},       {'w', Action::Up},
        {key::kDown, Action::Down},   {'s', Action::Down},
        {key::kLeft, Action::Left},   {'a', Action::Left},
        {key::kRight, Action::Right}, {'d', Action::Right},
        {'z', Action::Undo},          {key::kBackspace, Action::Undo},
        {'r', Action::Replay},
    };
    // The on-screen control of each action, in Action order (btUp, btDown, btLeft, btRight, btUndo,
    // btReset).
    std::array<ObjectId, kActionCount> controls{};

    void Update() override;

private:
    [[nodiscard]] bool reachable(Action action) const;
    void act(Action action) const;
    void press(const Binding& binding);
    void release(const Binding& binding);

    std::vector<Binding> held_;  // held direction and undo keys, oldest first
};

}  // namespace ck
