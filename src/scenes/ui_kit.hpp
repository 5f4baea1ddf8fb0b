// Builders for the scene data: pictures, labels, buttons and pop-up panels in design units.
// They only create objects and set fields; what a control does is wired by the caller.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/design_canvas.hpp"
#include "engine/ui/screen_anchors.hpp"
#include "engine/ui/text.hpp"

namespace ck::ui {

// Marks the root of a pop-up panel, so tools can tell which panels are open.
class PanelMarker : public ComponentOf<PanelMarker> {};

struct Placement {
    Vec2 position;  // centre, in the parent's local design units
    Vec2 size;
};

ObjectId image(World& world, ObjectId parent, std::string name, std::string sprite, Placement at,
               Color color = kWhite);
ObjectId label(World& world, ObjectId parent, std::string name, std::string text, Placement at,
               float fontSize, Color color = kWhite, TextAlign align = TextAlign::Center);
// A picture with a Button; onClick may be empty (wired later).
ObjectId button(World& world, ObjectId parent, std::string name, std::string sprite, Placement at,
                std::function<void()> onClick = {});
// A round button with an icon on it.
ObjectId iconButton(World& world, ObjectId parent, std::string name, std::string icon, Placement at,
                    std::function<void()> onClick = {});
// A wide button with a caption.
ObjectId captionButton(World& world, ObjectId parent, std::string name, std::string caption, Placement at,
                       bool primary, std::function<void()> onClick = {});

// A pop-up panel in the shared layout: root (a full-screen dim backdrop that takes every touch),
// child 0 the window (closed: Y scale 0), the window's child 0 the content (closed: hidden).
// The root covers the canvas, whatever its shape; `window` is placed relative to the canvas centre. The panel starts
// closed (root hidden). The picture's inner well, where rows of controls belong, spans wellTop to
// wellBottom in the content's y (the window's centre is 0; y grows downwards).
struct Panel {
    ObjectId root;
    ObjectId window;
    ObjectId content;
    float wellTop = 0;
    float wellBottom = 0;
};
Panel panel(World& world, ObjectId parent, std::string name, std::string title, Placement window,
            bool small = false);
// The centres of rows of the given heights stacked in a panel's well, top to bottom, with equal
// gaps above the first row, between rows and below the last.
std::vector<float> wellRows(const Panel& panel, std::span<const float> heights);

// The design canvas root every scene hangs its interface under; it keeps what is pinned to it in place
// as the screen's shape changes.
ObjectId canvas(World& world, std::string name = "Canvas");
// Pins an object, placed for the design canvas, to the canvas of its scene (see ScreenAnchors). An
// object outside a canvas (in a template) keeps its design placement.
void pin(World& world, ObjectId id, const Anchor& anchor);
// A picture covering the whole canvas, whatever its shape: placed at the centre of a parent that
// sits at the canvas's top-left corner (origin {0, 0}) or at its centre (origin {0.5, 0.5}).
ObjectId backdrop(World& world, ObjectId parent, std::string name, std::string sprite, Vec2 origin = {},
                  Color color = kWhite);
// Anchors for the common cases, for objects directly under the canvas root.
inline constexpr Anchor kPinTop{{0, 0}, {0.5f, 0}, false, false, true};
inline constexpr Anchor kPinBottom{{0, 0}, {0.5f, 1}};
inline constexpr Anchor kPinCentre{{0, 0}, {0.5f, 0.5f}};

inline constexpr Color kTextDark{46, 36, 72, 255};
inline constexpr Color kTextLight{255, 255, 255, 255};
inline constexpr Color kTextGold{255, 214, 92, 255};

}  // namespace ck::ui
