#include "game/platform/player_notice.hpp"

#include "engine/core/engine.hpp"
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
    notice.transform.localPosition = {360, 1180, 0};
    notice.size = {680, 150};
    auto& background = notice.addComponent<Image>();
    background.sprite = "bar_pill";
    background.color = {60, 30, 40, 235};
    notice.addComponent<PlayerNotice>();
    const ObjectId textId = world.create("playerNoticeText", root);
    world.at(textId).size = {630, 120};
    auto& text = world.at(textId).addComponent<Text>();
    text.text = message;
    text.fontSize = 24;
    world.dontDestroyOnLoad(root);
}

}  // namespace ck
