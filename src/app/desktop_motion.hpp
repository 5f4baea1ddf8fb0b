// Whether the desktop asks programs to keep animation down, read where a Linux desktop keeps
// that wish without a library of its own: GTK's settings.ini (gtk-enable-animations, GTK 3 and
// 4), KDE's kdeglobals (AnimationDurationFactor 0) and GNOME's setting through the gsettings tool
// when it is installed (org.gnome.desktop.interface enable-animations). SDL 2 has no call for it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ck {

// $XDG_CONFIG_HOME when absolute, else ~/.config; nothing without either.
[[nodiscard]] std::optional<std::filesystem::path> desktopConfigFolder();

// True when any of the sources turns animations off; files that are missing or unreadable say
// nothing. GNOME's answer is as gsettings prints it ("false\n"); see GnomeMotionQuestion.
[[nodiscard]] bool desktopPrefersReducedMotion(const std::optional<std::filesystem::path>& configFolder,
                                               const std::optional<std::string>& gnomeAnimations);

}  // namespace ck
