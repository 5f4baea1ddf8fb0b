/*
 * Turns key events into sets to poll; endFrame() belongs after the frame's polling and leaves held
 * keys alone.
 */
#include "engine/ui/input.hpp"

namespace ck {

void Input::onKey(const KeyEvent& event) {
    if (event.down) {
        if (!event.repeat && held_.insert(event.code).second) pressed_.insert(event.code);
    } else if (held_.erase(event.code) != 0) {
        released_.insert(event.code);
    }
}

void Input::endFrame() {
    pressed_.clear();
    released_.clear();
}

}  // namespace ck
