/*
 * Starts the SDL video context with LC_ALL set or absent and with a usable or an unknown driver,
 * and checks that the variable reads the same afterwards. Environment and driver hint are
 * process-wide, so each case sets both before the start.
 */
#include "engine/sdl/sdl_context.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ck {
namespace {

std::optional<std::string> localeVariable() {
    const char* value = std::getenv("LC_ALL");
    // Unset gives nullopt, distinct from set but empty. The copy is needed because a later setenv
    // may invalidate getenv's pointer.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The video start runs under the C locale; whatever the player's environment held must be back
// afterwards, whether SDL started or not.
TEST(SdlContextTest, VideoStartLeavesTheLocaleVariableAsItWas) {
    const std::optional<std::string> outside = localeVariable();
    const struct {
        std::optional<std::string> before;
        const char* driver;
        bool starts;
    } cases[] = {
        {"de_DE.UTF-8", "dummy", true},
        {std::nullopt, "dummy", true},
        {"fr_FR.UTF-8", "no-such-driver", false},
        {std::nullopt, "no-such-driver", false},
    };
    for (const auto& c : cases) {
        if (c.before) {
            ::setenv("LC_ALL", c.before->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, c.driver, SDL_HINT_OVERRIDE);
        {
            // The inner block destroys the context before the hint is reset and the next case
            // picks its driver.
            auto context = SdlContext::create(VideoMode::Display);
            EXPECT_EQ(context.ok(), c.starts) << c.driver;
            EXPECT_EQ(localeVariable(), c.before) << c.driver;
        }
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (outside) {
        ::setenv("LC_ALL", outside->c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

}  // namespace
}  // namespace ck
