/*
 * Builds a timed message out of a root object with a background image and one or two text
 * children. showPlayerNotice() assembles it once, and from then on PlayerNotice::Update() adds up
 * frame time and destroys the root when `seconds` is reached.
 */
#include "game/platform/player_notice.hpp"

#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace ck {

void PlayerNotice::Update() {
    shown_ += engine().time().deltaTime;
    if (shown_ >= seconds) object().world().destroy(objectId());
}

void showPlayerNotice(World& world, const std::string& message) {
    const ObjectId root = world.create("playerNotice");
    Object& notice = world.at(root);
    notice.transform.localPosition = {360, 1170, 0};
    notice.size = {680, 150};
    auto& background = notice.addComponent<Image>();
    background.sprite = "bar_pill";
    background.color = {60, 30, 40, 235};
    notice.addComponent<PlayerNotice>();
    // "What happened: why" reads best as a headline over its details.
    const std::size_t split = message.find(": ");
    const std::string headline = split == std::string::npos ? message : message.substr(0, split);
    // The first ": " is the one that splits, and + 2 skips it: "Save failed: disk full" gives
    // "Save failed" and "disk full". A message ending in ": " leaves the detail empty, so it is
    // laid out as a headline alone.
    const std::string detail = split == std::string::npos ? std::string{} : message.substr(split + 2);
    auto line = [&](const char* name, const std::string& words, float y, float fontSize) {
        const ObjectId id = world.create(name, root);
        world.at(id).transform.localPosition = {0, y, 0};
        world.at(id).size = {620, fontSize * 1.4f};
        auto& text = world.at(id).addComponent<Text>();
        text.text = words;
        text.fontSize = fontSize;
    };
    line("playerNoticeText", headline, detail.empty() ? 0.0f : -22.0f, 30);
    if (!detail.empty()) line("playerNoticeDetail", detail, 28, 20);
    world.dontDestroyOnLoad(root);
}

}  // namespace ck
