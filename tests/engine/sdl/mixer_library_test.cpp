/*
 * Checks that loading the mixer library at run time either finds every function or fails with an
 * error naming the library and the reason.
 */
#include "engine/sdl/mixer_library.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

TEST(MixerLibraryTest, TheInstalledMixerHasEveryFunction) {
    const Result<MixerLibrary> load = MixerLibrary::load();
    EXPECT_TRUE(load.ok()) << load.error();
}

TEST(MixerLibraryTest, LibraryThatIsMissingOrNotTheMixerIsAnErrorNamingIt) {
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"libno-such-mixer.so.0", "did not load"},
        {"libSDL2-2.0.so.0", "lacks Mix_Init, Mix_Quit"},  // loads, but has none of the functions
    };
    for (const auto& c : cases) {
        const Result<MixerLibrary> load = MixerLibrary::load(c.name);
        // Stops the test if the load succeeds, because the checks below read an error that would
        // not exist.
        ASSERT_FALSE(load.ok()) << c.name;
        EXPECT_NE(load.error().find(c.name), std::string::npos) << load.error();
        EXPECT_NE(load.error().find(c.says), std::string::npos) << load.error();
    }
}

}  // namespace
}  // namespace ck
