/*
 * Checks that a progress bar keeps its value between 0 and 1 and passes it on to the fill amount
 * of a picture. That picture is the one on the bar's own object, or a descendant named by a path
 * in fillChild. Copies made from a template must resolve the path among their own children.
 */
#include "engine/ui/progress_bar.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/image.hpp"
#include "ui_test_support.hpp"

namespace ck {
namespace {

class ProgressBarTest : public ::testing::Test, public test::UiScene {};

TEST_F(ProgressBarTest, ValueIsClampedAndDrivesItsOwnFill) {
    const ObjectId id = world.create("bar");
    Image& image = world.at(id).addComponent<Image>();
    ProgressBar& bar = world.at(id).addComponent<ProgressBar>();
    frames(1);
    EXPECT_EQ(image.fillAmount, 0) << "the picture agrees with the value from the start";
    EXPECT_EQ(image.fillMethod, FillMethod::Horizontal) << "a whole picture would show no progress";

    struct Case {
        float value;
        float expected;
    };
    // The cases run in order on one bar, so each must replace the result of the one before. NaN
    // compares false with everything, which lets it slip through some ways of clamping; here it
    // has to count as 0, and infinity as 1.
    const Case cases[] = {{0.25f, 0.25f},
                          {1, 1},
                          {3, 1},
                          {-0.5f, 0},
                          {0.9f, 0.9f},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    for (const Case& c : cases) {
        bar.setValue(c.value);
        EXPECT_EQ(bar.value(), c.expected) << c.value;
        EXPECT_EQ(image.fillAmount, c.expected) << c.value;
    }
}

TEST_F(ProgressBarTest, FillsTheNamedChildAndACopyFillsItsOwn) {
    const ObjectId templateId = world.createTemplate("loading");
    const ObjectId frame = world.create("frame", templateId);
    const ObjectId fill = world.create("fill", frame);
    world.at(fill).addComponent<Image>().fillMethod = FillMethod::Radial360;
    Image& background = world.at(templateId).addComponent<Image>();
    ProgressBar& original = world.at(templateId).addComponent<ProgressBar>();
    // Set before the value, so that 0.5 goes to the nested picture and the background keeps its
    // fill of 1.
    original.fillChild = "frame/fill";
    original.setValue(0.5f);
    EXPECT_EQ(world.at(fill).getComponent<Image>()->fillAmount, 0.5f);
    EXPECT_EQ(world.at(fill).getComponent<Image>()->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(background.fillAmount, 1) << "the bar's own picture is left alone";

    const ObjectId copyId = world.instantiate(templateId);
    auto* copy = world.at(copyId).getComponent<ProgressBar>();
    copy->setValue(0.75f);
    // Walks the same path by hand from the copy's root; a pointer carried over from the template
    // would differ.
    EXPECT_EQ(copy->fillImage(),
              world.at(world.findChild(world.findChild(copyId, "frame"), "fill")).getComponent<Image>());
    EXPECT_EQ(copy->fillImage()->fillAmount, 0.75f);
    EXPECT_EQ(world.at(fill).getComponent<Image>()->fillAmount, 0.5f);

    // The new path counts at once, with no frame in between, so the picture found earlier must not
    // be returned.
    copy->fillChild = "frame/missing";
    EXPECT_EQ(copy->fillImage(), nullptr);
    copy->setValue(0.1f);  // nothing to fill: only the value changes
    EXPECT_EQ(copy->value(), 0.1f);
}

}  // namespace
}  // namespace ck
