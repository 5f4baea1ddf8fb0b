// The timed gift box template "giftbox" (its copies are "giftbox(Clone)"), shown under the scene's
// GiftTrans, which sits at the canvas centre: every part is placed relative to that centre.
//
// Children of the root, in order: the box holder giftBoxtrans with the box btGift; the outcome
// panels panelGiftCoin (gold at once), panelGiftVideo (gold after a video) and panelGiftWheel
// (the spin wheel); the triple panel panelGiftX3; the sparkle; the loading marks and the overlay.
// The root carries the gift's own two sounds (reward, wheel tick) and the GiftControl.
//
// Controls: btGift (tap opens, drag carries); panelGiftCoin btGiftGet, btGiftX3; panelGiftVideo
// btVideoGiftGet, btVideoGiftX3; panelGiftWheel btSpin, btLater, btGiftNo, then btWheelGet,
// btWheelX3; panelGiftX3 btGiftGetX3.
#include <array>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/cover_canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/gift_control.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

// The amounts of the gift, also the four wheel slots clockwise from the top.
constexpr std::array<std::int32_t, 4> kCoinNumber{20, 40, 60, 100};
constexpr Vec2 kSmallWindow{600, 440};
constexpr Vec2 kWheelWindow{600, 800};
constexpr float kSlotRadius = 161;  // the slot discs of the wheel art sit at 62 % of its radius
constexpr float kPointerLift = 76;  // the pointer hangs above the slot it marks

using Operation = void (GiftControl::*)();

void outline(World& world, ObjectId label) {
    world.at(label).getComponent<Text>()->outlineColor = ui::kTextDark;
}

// A gift panel: the shared pop-up look, but shown and hidden at once (the gift never pops them).
ui::Panel giftPanel(World& world, ObjectId root, std::string name, std::string title, Vec2 window) {
    ui::Panel panel =
        ui::panel(world, root, std::move(name), std::move(title), {{0, 0}, window}, window.y < 600);
    // The pop-up builder places the backdrop for a canvas parent; the gift root is the canvas centre.
    world.at(panel.root).transform.localPosition = {0, 0, 0};
    world.at(panel.window).transform.localScale = {1, 1, 1};
    world.at(panel.content).setActive(true);
    return panel;
}

void control(GiftControl& gift, ObjectId button, Operation operation) {
    gift.controls.push_back({button, &GiftControl::AudioClick});
    gift.controls.push_back({button, operation});
}

ObjectId amount(World& world, ObjectId content, const std::string& name, float y) {
    ui::image(world, content, name + "Coin", "coin", {{-70, y}, {72, 72}});
    const ObjectId label = ui::label(world, content, name, "0", {{40, y}, {160, 70}}, 60, ui::kTextGold);
    outline(world, label);
    return label;
}

void buildOutcomePanel(World& world, ObjectId root, GiftControl& gift, std::size_t index,
                       const std::string& name, const std::string& title, const std::string& prefix) {
    const ui::Panel panel = giftPanel(world, root, name, title, kSmallWindow);
    gift.panelSelect[index] = panel.root;
    gift.textCoin[index] = amount(world, panel.content, "textGiftCoin" + std::to_string(index), -10);
    const ObjectId take =
        ui::captionButton(world, panel.content, prefix + "Get", "Collect", {{-140, 120}, {240, 86}}, false);
    const ObjectId triple =
        ui::captionButton(world, panel.content, prefix + "X3", "x3", {{140, 120}, {240, 86}}, true);
    ui::image(world, triple, "video", "icon_video", {{-70, -4}, {44, 44}});
    control(gift, take, &GiftControl::Get);
    control(gift, triple, &GiftControl::GetX3);
}

void buildWheelPanel(World& world, ObjectId root, GiftControl& gift) {
    const ui::Panel panel = giftPanel(world, root, "panelGiftWheel", "Lucky wheel", kWheelWindow);
    gift.panelSelect[2] = panel.root;
    const ObjectId c = panel.content;
    const ObjectId wheel = ui::image(world, c, "wheel", "wheel", {{0, 10}, {460, 460}});
    const float radius = kSlotRadius * 460.0f / 520.0f;
    constexpr std::array<Vec2, 4> kDirections{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    for (std::size_t k = 0; k < kDirections.size(); ++k) {
        const Vec2 at = kDirections[k] * radius;
        const std::string index = std::to_string(k);
        gift.boxPanel2[k] = ui::image(world, wheel, "wheelSlot" + index, "gift_box", {at, {76, 76}});
        outline(world, ui::label(world, wheel, "wheelAmount" + index, std::to_string(kCoinNumber[k]),
                                 {{at.x, at.y + 44}, {90, 34}}, 28, ui::kTextGold));
        gift.arrowPos[k] = world.create("arrowPos" + index, wheel);
        world.at(gift.arrowPos[k]).transform.localPosition = {at.x, at.y - kPointerLift, 0};
    }
    gift.arrow =
        ui::image(world, wheel, "wheelPointer", "wheel_pointer", {{0, -radius - kPointerLift}, {56, 72}});

    gift.btSpin = ui::captionButton(world, c, "btSpin", "Spin", {{-140, 315}, {240, 86}}, true);
    ui::image(world, gift.btSpin, "video", "icon_video", {{-70, -4}, {44, 44}});
    gift.btLater = ui::captionButton(world, c, "btLater", "Later", {{140, 315}, {240, 86}}, false);
    gift.btX = ui::captionButton(world, c, "btWheelGet", "Collect", {{-140, 315}, {240, 86}}, false);
    gift.btX3 = ui::captionButton(world, c, "btWheelX3", "x3", {{140, 315}, {240, 86}}, true);
    ui::image(world, gift.btX3, "video", "icon_video", {{-70, -4}, {44, 44}});
    world.at(gift.btX).setActive(false);
    world.at(gift.btX3).setActive(false);
    const ObjectId no = ui::iconButton(world, c, "btGiftNo", "icon_close", {{248, -345}, {78, 78}});
    control(gift, gift.btSpin, &GiftControl::Spin);
    control(gift, gift.btLater, &GiftControl::NoWait);
    control(gift, gift.btX, &GiftControl::Get);
    control(gift, gift.btX3, &GiftControl::GetX3);
    control(gift, no, &GiftControl::NoWait);
}

void buildTriplePanel(World& world, ObjectId root, GiftControl& gift) {
    const ui::Panel panel = giftPanel(world, root, "panelGiftX3", "Triple reward!", kSmallWindow);
    gift.PanelX3 = panel.root;
    gift.textX3 = amount(world, panel.content, "textGiftX3", -10);
    const ObjectId take =
        ui::captionButton(world, panel.content, "btGiftGetX3", "Collect", {{0, 120}, {280, 90}}, true);
    control(gift, take, &GiftControl::X3);
}

}  // namespace

ObjectId buildGiftTemplate(World& world) {
    const ObjectId root = world.createTemplate("giftbox");
    Object& gift = world.at(root);
    // Component order is the sounds' order: 0 the reward, 1 the wheel tick.
    auto& reward = gift.addComponent<AudioSource>();
    reward.voiceName = "giftReward";
    reward.clip = AudioClip("item_collect");
    auto& tick = gift.addComponent<AudioSource>();
    tick.voiceName = "giftTick";
    tick.clip = AudioClip("spin");
    GiftControl& control = gift.addComponent<GiftControl>();
    control.coinNumber = kCoinNumber;

    control.giftBoxtrans = world.create("giftBoxtrans", root);
    control.giftBox = ui::image(world, control.giftBoxtrans, "btGift", "gift_box", {{0, 0}, {160, 160}});
    world.at(control.giftBox).getComponent<Image>()->raycastTarget = true;
    world.at(control.giftBox).addComponent<GiftBoxTouch>();

    buildOutcomePanel(world, root, control, 0, "panelGiftCoin", "A gift for you!", "btGift");
    buildOutcomePanel(world, root, control, 1, "panelGiftVideo", "Your reward", "btVideoGift");
    buildWheelPanel(world, root, control);
    buildTriplePanel(world, root, control);
    for (ObjectId panel :
         {control.panelSelect[0], control.panelSelect[1], control.panelSelect[2], control.PanelX3})
        world.at(panel).setActive(false);

    // Small beside the coin; the wheel's stop grows it five times into a burst.
    control.effectStar = ui::image(world, root, "giftSparkle", "fx_sparkle", {{-108, -48}, {44, 44}});
    world.at(control.effectStar).setActive(false);
    // The dim goes under the label it comes with.
    control.overlay = ui::image(world, root, "giftOverlay", "dim", {{0, 0}, kDesignCanvas});
    world.at(control.overlay).getComponent<Image>()->raycastTarget = true;
    world.at(control.overlay).addComponent<CoverCanvas>();
    control.loadingGift = ui::label(world, root, "giftLoading", "Loading...", {{0, 0}, {400, 60}}, 40);
    // Between the wheel and its buttons, and under the smaller panels.
    control.loadingX3 = ui::label(world, root, "giftLoadingX3", "Loading...", {{0, 258}, {400, 40}}, 32);
    for (ObjectId hidden : {control.loadingGift, control.loadingX3, control.overlay})
        world.at(hidden).setActive(false);
    return root;
}

}  // namespace ck::scenes
