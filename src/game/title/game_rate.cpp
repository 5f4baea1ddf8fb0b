/*
 * Opens the store and legal pages and runs the star rating popup. The store link comes from the
 * environment, then the settings, then the built-in text, and the first two count only if
 * isOpenableLink accepts them. Share's operations can be run by name through call. GameRate holds
 * the chosen star in numberStar: ControlStar sets it, RateLink reads it, and both RateLink and
 * Later end by closing the popup through the live PlayGame.
 */
#include "game/title/game_rate.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/component_ref.hpp"
#include "engine/interop/java_bridge.hpp"
#include "engine/runtime/engine.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"
#include "game/title/play_game.hpp"

namespace ck {

namespace {

constexpr std::int32_t kUnlockAll = 999;
constexpr std::int32_t kFirstHappyStar = 3;  // the fourth star, 0-based
constexpr std::int32_t kRateInsteadOfQuit = 2;

// The pages are shown by the Java side only on Android; the desktop opens the shipped files.
bool pagesOnJavaSide(Engine& engine) {
    const JavaBridge* bridge = engine.bridge();
    return bridge != nullptr && bridge->kind() == BridgeKind::Java;
}

void showPage(Engine& engine, std::string_view page) {
    // The callers tell the AndroidAgent first, so with a Java bridge opening the file here as well
    // would bring the page up twice.
    if (pagesOnJavaSide(engine)) return;
    openLink(engine, assetFileUrl(engine, page));
}

std::string linkFromSettings(Engine& engine) {
    auto text = engine.textAssets().read(kSettingsResource);
    if (!text.ok()) {
        engine.log().warn("settings: " + text.error());
        return {};
    }
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, so a
    // broken file costs a warning and an empty link.
    const auto settings = nlohmann::json::parse(text.value(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        engine.log().warn("settings: " + std::string(kSettingsResource) + " is not a JSON object");
        return {};
    }
    const auto link = settings.find("storePageLink");
    if (link == settings.end() || !link->is_string()) {
        engine.log().warn("settings: no storePageLink text in " + std::string(kSettingsResource));
        return {};
    }
    return link->get<std::string>();
}

}  // namespace

bool isOpenableLink(std::string_view link) noexcept {
    const bool web = link.starts_with("https://") || link.starts_with("http://");
    if (!web || link.size() <= 8) return false;
    for (const char c : link) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets them through, while spaces and control characters are refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::string storePageLink(Engine& engine) {
    if (const char* fromEnvironment = std::getenv(std::string(kStoreLinkVariable).c_str());
        fromEnvironment != nullptr) {
        // A variable that is set but unusable, even an empty one, logs a warning and the search
        // goes on to the settings.
        if (isOpenableLink(fromEnvironment)) return fromEnvironment;
        engine.log().warn(std::string(kStoreLinkVariable) + " is not an http(s) link; ignored");
    }
    std::string fromFile = linkFromSettings(engine);
    if (isOpenableLink(fromFile)) return fromFile;
    // Empty text gets no warning here, because linkFromSettings has already logged its own
    // failures.
    if (!fromFile.empty()) engine.log().warn("settings: storePageLink is not an http(s) link; ignored");
    return std::string(kBuiltInStoreLink);
}

std::string assetFileUrl(Engine& engine, std::string_view resourcePath) {
    std::error_code ec;
    std::filesystem::path file = engine.textAssets().locate(resourcePath);
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    // If the absolute path cannot be worked out, the located path is used as it is.
    if (!ec) file = absolute;
    std::string url = "file://";
    for (const char c : file.generic_string()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            url += c;
        } else {
            // Holds the percent sign, two hex digits and the closing null. The unsigned byte keeps
            // the output at two digits: a space becomes %20, and a two-byte UTF-8 letter becomes
            // two such groups.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            url += escaped;
        }
    }
    return url;
}

bool openLink(Engine& engine, const std::string& url) {
    const auto& open = engine.platform().openUrl;
    if (!open) {
        engine.log().info("no browser to open " + url);
        return false;
    }
    return open(url);
}

bool Share::call(std::string_view method, std::string_view argument) {
    (void)argument;
    static constexpr std::array<std::pair<std::string_view, void (Share::*)()>, 4> kOperations{{
        {"RateUs", &Share::RateUs},
        {"showUser", &Share::showUser},
        {"showPolicy", &Share::showPolicy},
        {"GmUnlock", &Share::GmUnlock},
    }};
    for (const auto& [name, operation] : kOperations) {
        if (name == method) {
            (this->*operation)();
            return true;
        }
    }
    return false;
}

void Share::RateUs() {
    openLink(engine(), storePageLink(engine()));
}

void Share::showUser() {
    if (AndroidAgent* agent = liveInstance(AndroidAgent::instance)) agent->showUser();
    showPage(engine(), kTermsPage);
}

void Share::showPolicy() {
    if (AndroidAgent* agent = liveInstance(AndroidAgent::instance)) agent->showPrivacy();
    showPage(engine(), kPrivacyPage);
}

void Share::GmUnlock() {
    if (GameData* data = liveInstance(GameData::Instance)) data->set(data->lockStage, kUnlockAll);
}

void GameRate::ControlStar(std::int32_t k) {
    // An index outside the row changes neither the choice nor the pictures. Otherwise the stars up
    // to and including k light up: k = 2 lights the first three and darkens the rest.
    if (k < 0 || k >= static_cast<std::int32_t>(btStar.size())) return;
    numberStar = k;
    for (std::size_t i = 0; i < btStar.size(); ++i)
        scene::setSprite(*this, btStar[i], static_cast<std::int32_t>(i) <= k ? starLight : starDark);
}

void GameRate::RateLink() {
    // Indices 0 to 2 only close the popup. From 3 up, isRate is saved before the link is opened,
    // so it stays set even if no browser opens.
    if (numberStar >= kFirstHappyStar) {
        if (GameData* data = liveInstance(GameData::Instance)) data->set(data->isRate, 1);
        openLink(engine(), storePageLink(engine()));
    }
    Later();
}

void GameRate::Later() {
    GameData* data = liveInstance(GameData::Instance);
    // Done before looking for the title, so the Back key state is reset even when no PlayGame is
    // live; closing and quitting do need one.
    if (data != nullptr) data->backAndroid = GameData::BackAndroid::Nothing;
    PlayGame* title = liveInstance(PlayGame::Instance);
    if (title == nullptr) return;
    title->ClosePopUP(objectId());
    // Quits only when checkRateQuit is 2, and after the popup has been closed. RateLink passes
    // through here too, so a rating given at that moment also ends in a quit.
    if (data != nullptr && data->checkRateQuit == kRateInsteadOfQuit) engine().requestQuit();
}

}  // namespace ck
