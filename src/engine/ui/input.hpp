// Per-frame keyboard state for components that poll it: a key pressed in this frame, held, or
// released in this frame.
#pragma once

#include <unordered_set>

#include "engine/ui/input_event.hpp"

namespace ck {

class Input {
public:
    void onKey(const KeyEvent& event);
    void endFrame();  // forgets this frame's presses and releases

    [[nodiscard]] bool keyDown(int code) const { return pressed_.count(code) != 0; }
    [[nodiscard]] bool keyHeld(int code) const { return held_.count(code) != 0; }
    [[nodiscard]] bool keyUp(int code) const { return released_.count(code) != 0; }
    [[nodiscard]] bool anyKeyHeld() const noexcept { return !held_.empty(); }

private:
    std::unordered_set<int> pressed_;
    std::unordered_set<int> held_;
    std::unordered_set<int> released_;
};

}  // namespace ck
