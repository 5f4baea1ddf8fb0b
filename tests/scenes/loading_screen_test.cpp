#include "scenes/loading_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.hpp"

namespace ck {
namespace {

// The two loaders' screens: the scenes' own draws the level backdrop over everything, the boot
// screen's only takes the touches and lets the boot picture show through.
TEST(LoadingScreenTest, ScreenDrawsItsBackdropOrStaysClear) {
    struct Case {
        const char* what;
        bool shared;
        std::string sprite;
        Color color;
    };
    const Case cases[] = {
        {"scene loader", false, "bg_level", kWhite},
        {"boot loader", true, "", Color{0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Engine engine;
        World& world = engine.world();
        const ObjectId canvas = world.create("Canvas");
        const ObjectId loader =
            c.shared ? scenes::addLoader(world, canvas, scenes::progressBar(world, canvas, "bar", {360, 640}),
                                         {360, 700})
                     : scenes::addLoader(world, canvas);
        const ObjectId screen = world.findChild(loader, "loadingScreen");
        ASSERT_TRUE(screen) << c.what;
        const Image* image = world.at(screen).getComponent<Image>();
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(image->sprite, c.sprite) << c.what;
        EXPECT_EQ(image->color, c.color) << c.what;
        EXPECT_TRUE(image->raycastTarget) << c.what << ": a second press must not start another load";
    }
}

}  // namespace
}  // namespace ck
