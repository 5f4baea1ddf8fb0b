/*
 * Tests how the desktop's wish for reduced motion is gathered from GTK settings files, KDE's
 * kdeglobals and the text GNOME answered with. Each case writes at most one file into an empty
 * config folder and passes the GNOME answer as a string, so no real desktop is consulted.
 */
#include "app/desktop_motion.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/prefs/prefs_test_support.hpp"

namespace ck {
namespace {

TEST(DesktopMotionTest, AnySourceThatTurnsAnimationsOffIsHeard) {
    struct Case {
        const char* name;
        const char* file;  // under the config folder; null for none
        const char* text;
        std::optional<std::string> gnome;
        bool reduced;
    };
    // Off may be written as false or 0, with blanks around the equals sign. For KDE only a factor
    // of zero counts: 0.5 still animates, and an empty value must not be taken for 0. An unknown
    // GNOME answer counts as no wish.
    const Case cases[] = {
        {"nothing set", nullptr, "", std::nullopt, false},
        {"GTK 3 off", "gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations = false\n",
         std::nullopt, true},
        {"GTK 4 off as 0", "gtk-4.0/settings.ini", "[Settings]\ngtk-enable-animations=0\n", std::nullopt, true},
        {"GTK on", "gtk-3.0/settings.ini", "[Settings]\ngtk-enable-animations=true\n", std::nullopt, false},
        {"the last line wins", "gtk-3.0/settings.ini",
         "[Settings]\ngtk-enable-animations=0\ngtk-enable-animations=1\n", std::nullopt, false},
        {"another key that ends alike", "gtk-3.0/settings.ini", "[Settings]\nx-gtk-enable-animations=0\n",
         std::nullopt, false},
        {"KDE off", "kdeglobals", "[KDE]\nAnimationDurationFactor=0\n", std::nullopt, true},
        {"KDE slower", "kdeglobals", "[KDE]\nAnimationDurationFactor=0.5\n", std::nullopt, false},
        {"KDE unreadable", "kdeglobals", "[KDE]\nAnimationDurationFactor=\n", std::nullopt, false},
        {"GNOME off", nullptr, "", std::string("false\n"), true},
        {"GNOME on", nullptr, "", std::string("true\n"), false},
        {"GNOME says something else", nullptr, "", std::string("No such schema\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a settings file from an earlier row cannot influence a
        // later one.
        test::TempDir config;
        if (c.file != nullptr) {
            const std::filesystem::path file = config.path() / c.file;
            std::filesystem::create_directories(file.parent_path());
            // The temporary stream closes at the end of this statement, so the text is in the file
            // before it is read below.
            std::ofstream(file) << c.text;
        }
        EXPECT_EQ(desktopPrefersReducedMotion(config.path(), c.gnome), c.reduced);
    }
    EXPECT_FALSE(desktopPrefersReducedMotion(std::nullopt, std::nullopt)) << "no home, no wish";
}

}  // namespace
}  // namespace ck
