// The rate panel and the links that leave the game: the app's store page and the user-terms and
// privacy pages.
//
// The store page link is one setting: "storePageLink" in the shipped settings file
// assets/settings.json (resource "settings.json" of the engine's text assets). A player or
// packager overrides it without rebuilding either by editing that file or, for one run, with the
// environment variable CRATEKEEPER_STORE_LINK. Only an http:// or https:// link without spaces or
// control characters is used; anything else is logged and the next source is tried (environment,
// then the file, then the link built in).
//
// The pages: on Android the advertising bridge shows them (AndroidAgent::showUser/showPrivacy).
// Everywhere else they are the shipped HTML files assets/pages/terms.html and privacy.html,
// opened in the system browser through the platform's open-URL hook; without that hook the
// game logs the page it would have opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class Engine;

// Controls that reach outside the game; bound to buttons in the scene data.
class Share : public ComponentOf<Share> {
public:
    // The four operations by name, for messages (the automation console's `message`).
    bool call(std::string_view method, std::string_view argument) override;

    void RateUs();
    void showUser();
    void showPolicy();
    // Saves lockStage = 999: stages 1 to 999 count as completed and stage 1000 is open (the stage
    // grid shows it at its next start).
    void GmUnlock();
};

// On the rate panel's root (the title scene's panelRate).
class GameRate : public ComponentOf<GameRate> {
public:
    std::array<ObjectId, 5> btStar{};  // star buttons, index 0 = leftmost
    std::string starLight = "star_full";
    std::string starDark = "star_empty";
    std::int32_t numberStar = 0;  // star pressed last; kept while the scene lives

    // Star k (0-based) pressed: stars 0..k light, the rest dark. Other k are ignored.
    void ControlStar(std::int32_t k);
    // Four or five stars: saves isRate = 1 and opens the store page. Then, always, Later().
    void RateLink();
    // Closes the panel (Back-key state Nothing); when it was offered in place of the quit panel
    // (GameData.checkRateQuit 2), quits the game.
    void Later();
};

inline constexpr std::string_view kSettingsResource = "settings.json";
inline constexpr std::string_view kStoreLinkVariable = "CRATEKEEPER_STORE_LINK";
inline constexpr std::string_view kBuiltInStoreLink =
    "https://play.google.com/store/apps/details?id=com.cratekeeper.game";
inline constexpr std::string_view kTermsPage = "pages/terms.html";
inline constexpr std::string_view kPrivacyPage = "pages/privacy.html";

// Whether link may be handed to the system to open: http(s), no spaces or control characters.
[[nodiscard]] bool isOpenableLink(std::string_view link) noexcept;
// The store page link from the sources above; problems with a source are logged.
[[nodiscard]] std::string storePageLink(Engine& engine);
// A file:// URL for a shipped resource, with unsafe characters percent-encoded.
[[nodiscard]] std::string assetFileUrl(Engine& engine, std::string_view resourcePath);
// Opens url through the platform hook; logs and returns false when it cannot.
bool openLink(Engine& engine, const std::string& url);

}  // namespace ck
