/*
 * Builds menu widgets as world objects and hands back their ids, so that callers can go on
 * configuring them. The builders stack: a placed object gains a picture or text, a picture becomes
 * a button, and a button gains an icon or caption child. Positions are relative to the parent,
 * with y growing downwards. Screen fitting runs through the ScreenAnchors that the canvas builder
 * puts on the root object, so an object must already hang under that canvas when it is pinned.
 */
#include "scenes/ui_kit.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace ck::ui {

namespace {

// Where the header band of each panel picture lies, as fractions of the picture's height (see the
// comments in panel.svg and panel_small.svg).
struct HeaderBand {
    float centre;
    float height;
};
constexpr HeaderBand kPanelBand{65.0f / 800, 110.0f / 800};
constexpr HeaderBand kSmallPanelBand{55.0f / 440, 90.0f / 440};

// The inner well of each panel picture, from its top edge to its bottom edge, as fractions of the
// picture's height (the "inner well" rectangles of panel.svg and panel_small.svg).
struct Well {
    float top;
    float bottom;
};
constexpr Well kPanelWell{146.0f / 800, 750.0f / 800};
constexpr Well kSmallPanelWell{126.0f / 440, 390.0f / 440};

ObjectId placed(World& world, ObjectId parent, std::string name, Placement at) {
    const ObjectId id = world.create(std::move(name), parent);
    Object& object = world.at(id);
    object.transform.localPosition = {at.position.x, at.position.y, 0};
    object.size = at.size;
    return id;
}

}  // namespace

ObjectId image(World& world, ObjectId parent, std::string name, std::string sprite, Placement at,
               Color color) {
    const ObjectId id = placed(world, parent, std::move(name), at);
    auto& picture = world.at(id).addComponent<Image>();
    picture.sprite = std::move(sprite);
    picture.color = color;
    return id;
}

ObjectId label(World& world, ObjectId parent, std::string name, std::string text, Placement at,
               float fontSize, Color color, TextAlign align) {
    const ObjectId id = placed(world, parent, std::move(name), at);
    auto& words = world.at(id).addComponent<Text>();
    words.text = std::move(text);
    words.fontSize = fontSize;
    words.color = color;
    words.align = align;
    return id;
}

ObjectId button(World& world, ObjectId parent, std::string name, std::string sprite, Placement at,
                std::function<void()> onClick) {
    const ObjectId id = image(world, parent, std::move(name), std::move(sprite), at);
    auto& control = world.at(id).addComponent<Button>();
    // An empty callback is not registered, so the button can be made without an action.
    if (onClick) control.addListener(std::move(onClick));
    return id;
}

ObjectId iconButton(World& world, ObjectId parent, std::string name, std::string icon, Placement at,
                    std::function<void()> onClick) {
    const ObjectId id = button(world, parent, std::move(name), "btn_round", at, std::move(onClick));
    // Sized from the width alone: a 96 wide button gets an icon of about 55.7 square, whatever its
    // height.
    const float side = at.size.x * 0.58f;
    // The child's name matters: the title's settings fold-out looks it up as "icon" to rename it.
    image(world, id, "icon", std::move(icon), {{0, -2}, {side, side}});
    return id;
}

ObjectId captionButton(World& world, ObjectId parent, std::string name, std::string caption, Placement at,
                       bool primary, std::function<void()> onClick) {
    const ObjectId id = button(world, parent, std::move(name),
                               primary ? "btn_wide_primary" : "btn_wide_secondary", at, std::move(onClick));
    label(world, id, "caption", std::move(caption), {{0, -4}, {at.size.x - 30, at.size.y * 0.6f}},
          at.size.y * 0.38f);
    return id;
}

// The panel is built closed: root inactive, window flattened to zero height, content inactive.
// Code that shows it without an opening animation must undo the last two itself, as the quit panel
// does.
Panel panel(World& world, ObjectId parent, std::string name, std::string title, Placement window,
            bool small) {
    Panel p;
    p.root = backdrop(world, parent, std::move(name), "dim");
    // The dimmed picture takes the touches, so controls beneath an open panel cannot be pressed.
    world.at(p.root).getComponent<Image>()->raycastTarget = true;
    world.at(p.root).addComponent<PanelMarker>();
    p.window = image(world, p.root, "window", small ? "panel_small" : "panel", window);
    world.at(p.window).transform.localScale = {1, 0, 1};
    p.content = world.create("content", p.window);
    world.at(p.content).setActive(false);
    // The title is centred in the picture's header band, which stretches with the window.
    const HeaderBand band = small ? kSmallPanelBand : kPanelBand;
    const float h = window.size.y;
    const Well well = small ? kSmallPanelWell : kPanelWell;
    // Measured from the window's centre: a small window 440 high has its well from -94 to 170.
    p.wellTop = h * (well.top - 0.5f);
    p.wellBottom = h * (well.bottom - 0.5f);
    label(world, p.content, "title", std::move(title),
          {{0, -h * 0.5f + h * band.centre}, {window.size.x - 120, h * band.height * 0.8f}},
          h * band.height * 0.47f);
    world.at(p.root).setActive(false);
    return p;
}

// Returns row centres from top to bottom, with equal gaps between rows and at both ends. For the
// 620 high rate window the well is 372; rows of 44, 84, 80 and 66 use 274, leaving five gaps of
// 19.6, so the first centre is about -90.9.
std::vector<float> wellRows(const Panel& panel, std::span<const float> heights) {
    float used = 0;
    for (const float h : heights) used += h;
    // The extra one keeps an empty list from dividing by zero. Rows taller than the well in total
    // make the gap negative, so they overlap.
    const float gap = (panel.wellBottom - panel.wellTop - used) / static_cast<float>(heights.size() + 1);
    std::vector<float> centres;
    centres.reserve(heights.size());
    float y = panel.wellTop;
    for (const float h : heights) {
        centres.push_back(y + gap + h / 2);
        y += gap + h;
    }
    return centres;
}

ObjectId canvas(World& world, std::string name) {
    const ObjectId id = world.create(std::move(name));
    world.at(id).size = kDesignCanvas;
    world.at(id).addComponent<ScreenAnchors>();
    return id;
}

void pin(World& world, ObjectId id, const Anchor& anchor) {
    ObjectId root = id;
    while (const ObjectId parent = world.at(root).parent()) root = parent;
    // Under a root without ScreenAnchors the call does nothing.
    if (auto* anchors = world.at(root).getComponent<ScreenAnchors>()) anchors->pin(id, anchor);
}

ObjectId backdrop(World& world, ObjectId parent, std::string name, std::string sprite, Vec2 origin,
                  Color color) {
    // The origin is the parent's own place as a fraction of the canvas: {0, 0} gives half the
    // canvas size, {0.5, 0.5} gives zero.
    const Vec2 centre{kDesignCanvas.x * (0.5f - origin.x), kDesignCanvas.y * (0.5f - origin.y)};
    const ObjectId id = image(world, parent, std::move(name), std::move(sprite), {centre, kDesignCanvas}, color);
    pin(world, id, {origin, {0.5f, 0.5f}, true, true});
    return id;
}

}  // namespace ck::ui
