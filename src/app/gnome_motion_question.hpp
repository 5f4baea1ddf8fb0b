// GNOME's wish for less animation, asked of its gsettings tool (a process of its own) once the
// first frame is shown, so that the question takes nothing from the start. Nothing on the boot
// screen moves in a way that less motion would change and the title comes two seconds later, so
// an answer heard within the patience below reaches every animation the player sees.
#pragma once

#include <chrono>

#include "app/background_command.hpp"

namespace ck {

class GnomeMotionQuestion {
public:
    static constexpr std::chrono::milliseconds kPatience{1000};

    GnomeMotionQuestion();

    // Without blocking: once GNOME has answered that animations are off, sets the wish. True when
    // the question is over: answered, failed (no gsettings, no GNOME schema) or given up after
    // kPatience, whose program is then stopped.
    [[nodiscard]] bool hear(bool& prefersReducedMotion);

private:
    BackgroundCommand command_;
    std::chrono::steady_clock::time_point asked_ = std::chrono::steady_clock::now();
};

}  // namespace ck
