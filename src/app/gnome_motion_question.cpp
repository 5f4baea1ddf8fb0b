/*
 * Polls a background gsettings process without waiting and turns its output into the
 * reduced-motion wish, within a fixed patience.
 */
#include "app/gnome_motion_question.hpp"

#include "app/desktop_motion.hpp"

namespace ck {

GnomeMotionQuestion::GnomeMotionQuestion()
    : command_({"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"}) {}

bool GnomeMotionQuestion::hear(bool& prefersReducedMotion) {
    switch (command_.poll()) {
        case BackgroundCommand::State::Running:
            return std::chrono::steady_clock::now() - asked_ >= kPatience;
        case BackgroundCommand::State::Succeeded:
            // Only ever raises the wish, so one already found elsewhere survives an answer that
            // leaves animations on.
            if (desktopPrefersReducedMotion(std::nullopt, command_.output())) prefersReducedMotion = true;
            return true;
        case BackgroundCommand::State::Failed:
            return true;
    }
    return true;
}

}  // namespace ck
