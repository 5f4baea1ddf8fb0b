/*
 * Follows the upgrade panel from its opening to its removal. The fixture builds the template by
 * hand, opens copies through the debug component and remembers the latest copy by id, so a closed
 * panel is seen as a null control. Tests advance simulated time, then look at the pieces, the
 * buttons and the Back key state in the game data, which opening replaces and closing puts back.
 */
#include "game/rewards/upgrade_control.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/debug/debug_test.hpp"
#include "game/rewards/economy_fixture.hpp"

namespace ck {
namespace {

using test::EconomyRun;
using State = GameData::BackAndroid;

// The tests wait slightly longer than this, so that the last step has surely finished on a frame.
constexpr double kSequence = 1.3;  // jump 0.5 s, stretch 0.5 s, flip 0.3 s

ObjectId piece(World& w, ObjectId parent, const std::string& name) {
    const ObjectId id = w.create(name, parent);
    w.at(id).size = {100, 60};
    return id;
}

ObjectId pressable(World& w, ObjectId parent, const std::string& name) {
    const ObjectId id = piece(w, parent, name);
    w.at(id).addComponent<Image>();
    w.at(id).addComponent<Button>();
    return id;
}

// The upgrade panel template in its expected shape, the place it opens under, and the debug
// component that opens it.
class Upgrade {
public:
    // The order of creation matters: tests reach the body as the panel's second child and the glow
    // as the body's first. Ribbon, medal and rock start squashed to zero on one axis, so the
    // checks for full scale can pass only if the sequence has run.
    Upgrade() {
        World& w = run.world();
        templ = w.createTemplate("upgradePanel");
        auto& up = w.at(templ).addComponent<UpgradeControl>();
        piece(w, templ, "dim");
        const ObjectId body = piece(w, templ, "body");
        w.at(body).transform.localPosition = {0, 400, 0};
        piece(w, body, "glow");
        up.topTextRed = piece(w, body, "ribbon");
        w.at(up.topTextRed).transform.localScale = {0, 1, 1};
        up.bone = piece(w, body, "medal");
        w.at(up.bone).transform.localScale = {0, 1, 1};
        up.rock = piece(w, body, "rock");
        w.at(up.rock).transform.localScale = {1, 0, 1};
        w.at(up.rock).setActive(false);
        up.btGreat = pressable(w, body, "btUpgradeGreat");
        up.btX = pressable(w, body, "btUpgradeClose");
        w.at(up.btX).setActive(false);
        place = run.object("upgradeTrans");
        opener = &w.at(run.object("DebugTest")).addComponent<Test>();
        opener->upgrade = templ;
        // One frame passes here so that the opener has been through an update before a test uses
        // it.
        run.frame();
    }

    // Opens the panel as its debug button does and lets it start.
    UpgradeControl* open() {
        // Each opening overwrites the remembered id, so control() and the tests speak of the
        // newest copy.
        panel = opener->bt();
        run.frame();
        return control();
    }
    // Looks the panel up anew on each call. An object may still be found although it is already
    // marked destroyed, so both conditions count as gone.
    [[nodiscard]] UpgradeControl* control() {
        Object* o = run.world().get(panel);
        return o != nullptr && !o->destroyed() ? o->getComponent<UpgradeControl>() : nullptr;
    }
    [[nodiscard]] bool shown(ObjectId id) { return run.world().at(id).activeInHierarchy(); }
    // Needs an id made by pressable(), since the Button is used without a null check.
    [[nodiscard]] bool pressableNow(ObjectId id) {
        return run.world().at(id).getComponent<Button>()->interactable();
    }

    EconomyRun run;
    ObjectId templ, place, panel;
    Test* opener = nullptr;
};

TEST(UpgradeControlTest, TheSequenceEndsWithTheConfirmButtonAndTheCloseButtonThreeSecondsLater) {
    Upgrade u;
    UpgradeControl* up = u.open();
    ASSERT_NE(up, nullptr);
    World& w = u.run.world();
    const ObjectId body = w.at(u.panel).children()[1];
    EXPECT_FALSE(u.pressableNow(up->btGreat)) << "no presses while the sequence runs";
    EXPECT_FALSE(u.shown(up->btX));

    u.run.seconds(kSequence + 0.05);
    EXPECT_EQ(w.at(body).transform.localPosition, (Vec3{0, 0, 0}));
    // The cosine is compared because a full turn may be reported as an angle of 0 or of two pi,
    // and both give 1.
    const float turn = w.at(w.at(body).children()[0]).transform.localRotation.angleRadians();
    EXPECT_NEAR(std::cos(turn), 1.0, 1e-4) << "one full turn ends upright";
    EXPECT_FLOAT_EQ(w.at(up->topTextRed).transform.localScale.x, 1);
    EXPECT_EQ(w.at(up->bone).transform.localScale, (Vec3{1, 1, 1})) << "four flips end as they began";
    EXPECT_TRUE(u.shown(up->rock));
    EXPECT_FLOAT_EQ(w.at(up->rock).transform.localScale.y, 1);
    EXPECT_TRUE(u.pressableNow(up->btGreat));
    EXPECT_FALSE(u.shown(up->btX));

    // The clock now stands at 1.35 + 2.85 = 4.2 s, just short of the 1.3 + 3 = 4.3 s at which the
    // close button is due; the next step reaches 4.35 s.
    u.run.seconds(2.85);
    EXPECT_FALSE(u.shown(up->btX)) << "not before 3 s";
    u.run.seconds(0.15);
    EXPECT_TRUE(u.shown(up->btX));
}

TEST(UpgradeControlTest, TheBackKeyDoesNothingWhileTheUpgradePanelShows) {
    Upgrade u;
    GameData& data = u.run.data();
    // A state other than Nothing, so that the change made by opening is told apart from a default.
    data.backAndroid = State::TitleShop;
    ASSERT_NE(u.open(), nullptr);
    EXPECT_EQ(data.backAndroid, State::DoneCare);
    for (int i = 0; i < 3; ++i) u.run.pressBack();
    EXPECT_NE(u.control(), nullptr);
    EXPECT_EQ(data.backAndroid, State::DoneCare);
    EXPECT_FALSE(data.isBack) << "the latch is cleared, so Back works once the panel goes";
}

struct CloseCase {
    const char* name;
    void (UpgradeControl::*close)();
    State before;
};
class UpgradeCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(UpgradeCloseTest, ClosingRestoresTheBackKeyStateOfBeforeAndRemovesThePanel) {
    const CloseCase& c = GetParam();
    Upgrade u;
    // Must be set before open(), because the state found at opening is the one that closing brings
    // back.
    u.run.data().backAndroid = c.before;
    UpgradeControl* up = u.open();
    ASSERT_NE(up, nullptr);
    // 4.4 s in total, past the 4.3 s at which the close button appears, so both ways of closing
    // are on offer.
    u.run.seconds(kSequence + 3.1);
    (up->*c.close)();
    (up->*c.close)();  // a second press in the same frame
    // The other button in the same frame must not disturb the restored state either. The pointer
    // is used only before the next frame, which removes the panel.
    up->Great();
    EXPECT_EQ(u.run.data().backAndroid, c.before);
    u.run.frame();
    EXPECT_EQ(u.control(), nullptr);
    // Checked again because the removal itself must leave the state alone.
    EXPECT_EQ(u.run.data().backAndroid, c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, UpgradeCloseTest,
    ::testing::Values(CloseCase{"XFromNothing", &UpgradeControl::X, State::Nothing},
                      CloseCase{"GreatFromNothing", &UpgradeControl::Great, State::Nothing},
                      CloseCase{"XFromShop", &UpgradeControl::X, State::TitleShop},
                      CloseCase{"GreatFromFreeGold", &UpgradeControl::Great, State::TitleGet}),
    [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.name); });

TEST(UpgradeControlTest, TheButtonsOfACopyCloseThatCopy) {
    Upgrade u;
    UpgradeControl* up = u.open();
    ASSERT_NE(up, nullptr);
    u.run.seconds(kSequence + 0.05);
    // The tap goes to the button id held by the copy's own component; were it still the template's
    // button, the copy would stay open.
    u.run.tap(up->btGreat);
    EXPECT_EQ(u.control(), nullptr);
    EXPECT_NE(u.run.world().get(u.templ), nullptr) << "the template stays for the next opening";
    EXPECT_NE(u.open(), nullptr);
}

TEST(UpgradeControlTest, TheDebugButtonOpensNothingWithoutTemplateOrPlace) {
    Upgrade u;
    u.opener->upgrade = {};
    EXPECT_TRUE(u.opener->bt().isNull());
    // The template is put back so that the missing place alone explains the second refusal.
    u.opener->upgrade = u.templ;
    u.run.world().destroy(u.place);
    u.run.frame();
    EXPECT_TRUE(u.opener->bt().isNull());
    // A refused opening must not touch the Back key state, as no panel would be there to restore
    // it.
    EXPECT_EQ(u.run.data().backAndroid, State::Nothing);
}

}  // namespace
}  // namespace ck
