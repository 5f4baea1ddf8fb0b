/*
 * Covers the rate panel, the store link behind it and the pages opened from the title scene.
 * RatePanel builds a reduced title scene and records each URL instead of opening it, so tests can
 * compare what was pressed with what would be shown. StoreLinkTest works on a settings file and an
 * environment variable to check where the link comes from. Which way out of the panel was taken,
 * and how many quit requests preceded it, decides whether the engine is asked to quit.
 */
#include "game/title/game_rate.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "game/rewards/economy_fixture.hpp"
#include "game/title/play_game.hpp"

namespace ck {
namespace {

using test::Backend;
using test::EconomyRun;
using State = GameData::BackAndroid;

// The title scene's rate panel, with its controller present but not started (the rate panel
// needs only its closing operation), and every URL the game asks the system to open.
class RatePanel {
public:
    explicit RatePanel(Backend backend = Backend::StandIn) : run(backend) {
        World& w = run.world();
        run.engine.textAssets() = TextAssets(std::filesystem::path(CK_SOURCE_DIR) / "assets");
        // Reports success like a working browser. The function keeps a pointer to this fixture, so
        // the fixture must stay where it was built.
        run.engine.platform().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        auto& title = w.at(run.object("PlayGame")).addComponent<PlayGame>();
        // Has to be switched off before the first frame below, or the controller would start.
        title.enabled = false;
        panel = run.object("panelRate");
        const ObjectId window = run.object("window", panel);
        run.object("content", window);
        title.panelRate = panel;
        rate = &w.at(panel).addComponent<GameRate>();
        for (std::size_t k = 0; k < rate->btStar.size(); ++k) {
            rate->btStar[k] = run.object("btRateStar" + std::to_string(k + 1), panel);
            // Dark from the beginning, so that lit() counts only stars changed by ControlStar().
            w.at(rate->btStar[k]).addComponent<Image>().sprite = rate->starDark;
        }
        share = &w.at(run.object("Share")).addComponent<Share>();
        run.frame();
    }

    [[nodiscard]] int lit() {
        int count = 0;
        // Counts by sprite, that is by what the player would see, and not by numberStar, which the
        // tests check separately.
        for (ObjectId star : rate->btStar)
            count += run.world().at(star).getComponent<Image>()->sprite == rate->starLight;
        return count;
    }
    [[nodiscard]] bool panelShown() { return run.world().at(panel).activeSelf(); }
    // The panel as Rate() or the quit flow leaves it: open, Back key state TitleRate.
    void offer(std::int32_t quitRequests) {
        run.world().at(panel).setActive(true);
        run.data().backAndroid = State::TitleRate;
        // The count decides what closing does: after 1 the panel merely closes, after 2 the engine
        // is asked to quit as well.
        run.data().checkRateQuit = quitRequests;
    }

    EconomyRun run;
    ObjectId panel;
    GameRate* rate = nullptr;
    Share* share = nullptr;
    std::vector<std::string> opened;
};

TEST(GameRateTest, AStarLightsItselfAndTheStarsBeforeIt) {
    RatePanel r;
    // Stars are numbered from 0, so choosing star k leaves k + 1 of them lit.
    for (std::int32_t k = 0; k < 5; ++k) {
        r.rate->ControlStar(k);
        EXPECT_EQ(r.rate->numberStar, k);
        EXPECT_EQ(r.lit(), k + 1);
        EXPECT_EQ(r.run.world().at(r.rate->btStar[static_cast<std::size_t>(k)]).getComponent<Image>()->sprite,
                  r.rate->starLight);
    }
    r.rate->ControlStar(1);
    EXPECT_EQ(r.lit(), 2) << "choosing fewer stars darkens the rest";
    // The values just outside 0 to 4 and one far away are ignored: the earlier choice of star 1,
    // with two lit, stands.
    for (std::int32_t outside : {-1, 5, 99}) {
        r.rate->ControlStar(outside);
        EXPECT_EQ(r.rate->numberStar, 1);
        EXPECT_EQ(r.lit(), 2);
    }
}

struct RateCase {
    const char* name;
    // Zero-based like the argument of ControlStar(): 2 means three stars and sends nobody to the
    // store, 3 means four stars and does.
    std::int32_t star;  // -1: none pressed
    bool sendsToStore;
};
class GameRateLinkTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(GameRateLinkTest, OnlyFourOrFiveStarsRateAndOpenTheStorePage) {
    const RateCase& c = GetParam();
    RatePanel r;
    r.offer(1);
    // Without a press numberStar keeps its initial value, and RateLink() must take that as no
    // rating.
    if (c.star >= 0) r.rate->ControlStar(c.star);
    r.rate->RateLink();
    GameData& data = r.run.data();
    EXPECT_EQ(data.get(data.isRate), c.sendsToStore ? 1 : 0);
    // Stops the test here on a wrong count, because the first entry is read next.
    ASSERT_EQ(r.opened.size(), c.sendsToStore ? 1u : 0u);
    if (c.sendsToStore) {
        EXPECT_EQ(r.opened[0], storePageLink(r.run.engine));
    }
    EXPECT_FALSE(r.panelShown()) << "the panel closes in every case";
    EXPECT_EQ(data.backAndroid, State::Nothing);
    EXPECT_FALSE(r.run.engine.quitRequested()) << "offered from the menu, closing does not quit";
}

INSTANTIATE_TEST_SUITE_P(Stars, GameRateLinkTest,
                         ::testing::Values(RateCase{"NoStar", -1, false}, RateCase{"OneStar", 0, false},
                                           RateCase{"ThreeStars", 2, false}, RateCase{"FourStars", 3, true},
                                           RateCase{"FiveStars", 4, true}),
                         [](const ::testing::TestParamInfo<RateCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(GameRateTest, OfferedInPlaceOfTheQuitPanelEveryWayOutQuits) {
    enum class Way { Later, RateFiveStars, BackKey };
    for (const Way way : {Way::Later, Way::RateFiveStars, Way::BackKey}) {
        // A new panel for each way, since a quit request or an opened page would otherwise leak
        // into the next round.
        RatePanel r;
        r.offer(2);
        switch (way) {
            case Way::Later:
                r.rate->Later();
                break;
            case Way::RateFiveStars:
                r.rate->ControlStar(4);
                r.rate->RateLink();
                // Quitting must not swallow the rating: the store page is still opened, once.
                EXPECT_EQ(r.opened.size(), 1u);
                break;
            case Way::BackKey:
                // Goes through the key itself, which depends on the TitleRate state set by
                // offer().
                r.run.pressBack();
                break;
        }
        EXPECT_TRUE(r.run.engine.quitRequested()) << static_cast<int>(way);
        EXPECT_FALSE(r.panelShown());
    }
}

TEST(GameRateTest, LaterWithoutTheTitleSceneOnlyClearsTheBackKeyState) {
    RatePanel r;
    r.offer(2);
    r.run.world().destroy(r.run.world().find("PlayGame"));
    // Lets the destruction take effect before Later() looks for the title scene.
    r.run.frame();
    r.rate->Later();
    EXPECT_EQ(r.run.data().backAndroid, State::Nothing);
    // The panel is no child of PlayGame, so it outlives it; with the title controller gone nothing
    // closes the panel or quits, even after two requests.
    EXPECT_TRUE(r.panelShown());
    EXPECT_FALSE(r.run.engine.quitRequested());
}

TEST(GameRateTest, TheUnlockControlOpensEveryStage) {
    RatePanel r;
    r.share->GmUnlock();
    EXPECT_EQ(r.run.data().get(r.run.data().lockStage), 999);
}

// A settings file in a folder of its own, and the environment override, restored afterwards.
class StoreLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so tests of this fixture do not
        // share a settings file.
        folder =
            std::filesystem::temp_directory_path() /
            ("ck_store_link_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        run.engine.textAssets() = TextAssets(folder);
        // A value inherited from the shell would win over the file and spoil the cases that leave
        // the variable unset.
        unsetenv(std::string(kStoreLinkVariable).c_str());
    }
    // Runs even when an assertion has ended the test early, so neither the variable nor the folder
    // is left for the next test.
    void TearDown() override {
        unsetenv(std::string(kStoreLinkVariable).c_str());
        std::filesystem::remove_all(folder);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it.
    void settings(const std::string& text) { std::ofstream(folder / kSettingsResource) << text; }

    EconomyRun run{Backend::StandIn};
    std::filesystem::path folder;
};

// A source that is absent or unusable hands over to the next one: the javascript value in the
// environment gives way to the file's link, and a file with a number, a file URL or a space in the
// link gives way to the built-in one. The loop changes both sources under one engine, so each call
// has to read them afresh.
TEST_F(StoreLinkTest, TheLinkComesFromTheEnvironmentThenTheFileThenTheGame) {
    struct Case {
        const char* environment;  // null: not set
        const char* file;         // null: no file
        const char* expected;     // null: the built-in link
    };
    const Case cases[] = {
        {nullptr, R"({"storePageLink": "https://example.org/store/apps/details?id=a.b"})",
         "https://example.org/store/apps/details?id=a.b"},
        {"https://example.net/x?id=c", R"({"storePageLink": "https://example.org/y?id=d"})",
         "https://example.net/x?id=c"},
        {"javascript:alert(1)", R"({"storePageLink": "https://example.org/y?id=d"})",
         "https://example.org/y?id=d"},
        {nullptr, nullptr, nullptr},
        {nullptr, "not json at all", nullptr},
        {nullptr, R"(["https://example.org"])", nullptr},
        {nullptr, R"({"storePageLink": 42})", nullptr},
        {nullptr, R"({"storePageLink": "file:///etc/passwd"})", nullptr},
        {nullptr, R"({"storePageLink": "https://example.org/a b"})", nullptr},
    };
    for (const Case& c : cases) {
        // Clears the previous case's file, so that a null file really means none; removing a file
        // that is not there is no error.
        std::filesystem::remove(folder / kSettingsResource);
        if (c.file != nullptr) settings(c.file);
        if (c.environment != nullptr) {
            // The final 1 lets the new value replace one left by an earlier case.
            setenv(std::string(kStoreLinkVariable).c_str(), c.environment, 1);
        } else {
            unsetenv(std::string(kStoreLinkVariable).c_str());
        }
        EXPECT_EQ(storePageLink(run.engine),
                  c.expected != nullptr ? c.expected : std::string(kBuiltInStoreLink))
            << (c.environment != nullptr ? c.environment : "-") << " / "
            << (c.file != nullptr ? c.file : "-");
    }
}

TEST_F(StoreLinkTest, ARateWithoutABrowserIsLoggedNotLost) {
    settings(R"({"storePageLink": "https://example.org/p?id=z"})");
    // An empty function plays a system that cannot open links.
    run.engine.platform().openUrl = nullptr;
    (void)run.engine.log().drain();
    EXPECT_FALSE(openLink(run.engine, storePageLink(run.engine)));
    const auto lines = run.engine.log().drain();
    ASSERT_FALSE(lines.empty());
    // The message must contain the full link, so that it can still be found in the log. The log
    // was drained before the attempt, so older lines cannot satisfy this.
    EXPECT_NE(lines.back().find("https://example.org/p?id=z"), std::string::npos);
}

TEST(GameRateTest, TheShippedSettingsGiveAStorePageLink) {
    EconomyRun run(Backend::StandIn);
    run.engine.textAssets() = TextAssets(std::filesystem::path(CK_SOURCE_DIR) / "assets");
    (void)run.engine.log().drain();
    const std::string link = storePageLink(run.engine);
    EXPECT_TRUE(isOpenableLink(link));
    EXPECT_NE(link.find("/store/apps/details?id="), std::string::npos);
    EXPECT_TRUE(run.engine.log().drain().empty()) << "the shipped file reads without complaint";
}

TEST(GameRateTest, OnTheDesktopThePagesAreTheShippedFilesInTheBrowser) {
    struct Case {
        void (Share::*page)();
        const char* file;
    };
    for (const Case c : {Case{&Share::showUser, "terms.html"}, Case{&Share::showPolicy, "privacy.html"}}) {
        // Both backends count as the desktop here: neither hands the page to Java.
        for (const Backend backend : {Backend::StandIn, Backend::None}) {
            RatePanel r(backend);
            (r.share->*c.page)();
            ASSERT_EQ(r.opened.size(), 1u);
            const std::string& url = r.opened[0];
            EXPECT_TRUE(url.starts_with("file:///")) << url;
            EXPECT_TRUE(url.ends_with(std::string("/assets/pages/") + c.file)) << url;
            // Cutting off the seven characters of the scheme leaves the third slash, with which
            // the absolute path begins.
            EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(std::string("file://").size()))) << url;
        }
    }
}

TEST(GameRateTest, OnAPhoneTheJavaSideShowsThePages) {
    RatePanel r(Backend::Java);
    r.share->showUser();
    r.share->showPolicy();
    EXPECT_TRUE(r.opened.empty());
    // The calls are compared in order, and showPolicy arrives on the Java side under the name
    // showPrivacy.
    EXPECT_EQ(r.run.java->calls, (std::vector<std::string>{"showUser", "showPrivacy"}));
}

TEST(GameRateTest, AFileUrlEscapesWhatABrowserWouldMisread) {
    EconomyRun run(Backend::StandIn);
    // A space is not allowed in a URL and a number sign would begin a fragment, cutting off the
    // path; they become %20 and %23, while the slashes between folders stay.
    run.engine.textAssets() = TextAssets("/tmp/my games/#1");
    EXPECT_EQ(assetFileUrl(run.engine, kTermsPage), "file:///tmp/my%20games/%231/pages/terms.html");
}

}  // namespace
}  // namespace ck
