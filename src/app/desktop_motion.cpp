/*
 * Asks three sources in turn for a wish for less motion: the GNOME answer handed in, the GTK
 * settings files, then kdeglobals. The first that turns animations off settles it; one that leaves
 * them on does not end the search.
 */
#include "app/desktop_motion.hpp"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace ck {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    // For " 0\r" first and last are both 1, so the length is 1 and "0" is left.
    return text.substr(first, last - first + 1);
}

// The value of `key = value` in an ini-style file, from whichever section; the last one wins.
std::optional<std::string> iniValue(const std::filesystem::path& file, std::string_view key) {
    // A file that cannot be opened leaves the stream failed, so the loop is skipped and the answer
    // is empty.
    std::ifstream in(file);
    std::optional<std::string> found;
    std::string line;
    while (in && std::getline(in, line)) {
        const auto equals = line.find('=');
        // Section headers without an equals sign drop out here, and so does a commented-out key,
        // since the whole trimmed left side must match.
        if (equals == std::string::npos || trimmed(std::string_view(line).substr(0, equals)) != key) continue;
        found = std::string(trimmed(std::string_view(line).substr(equals + 1)));
    }
    return found;
}

bool isOff(std::string_view value) {
    return value == "0" || value == "false" || value == "FALSE" || value == "False";
}

}  // namespace

std::optional<std::filesystem::path> desktopConfigFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

bool desktopPrefersReducedMotion(const std::optional<std::filesystem::path>& configFolder,
                                 const std::optional<std::string>& gnomeAnimations) {
    if (gnomeAnimations && isOff(trimmed(*gnomeAnimations))) return true;
    if (!configFolder) return false;
    for (const char* gtk : {"gtk-3.0/settings.ini", "gtk-4.0/settings.ini"}) {
        if (const auto value = iniValue(*configFolder / gtk, "gtk-enable-animations"); value && isOff(*value))
            return true;
    }
    if (const auto factor = iniValue(*configFolder / "kdeglobals", "AnimationDurationFactor")) {
        // 0 turns KDE's animations off; anything unreadable says nothing.
        char* end = nullptr;
        const double value = std::strtod(factor->c_str(), &end);
        // strtod also returns 0 when it finds no number, but then leaves end at the start of the
        // text: "abc" is ignored, while "0" and "0.0" count as off.
        if (end != factor->c_str() && value == 0.0) return true;
    }
    return false;
}

}  // namespace ck
