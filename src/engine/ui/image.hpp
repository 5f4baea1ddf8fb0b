// A picture drawn in its object's rectangle (Object::size, centred on the object's position,
// transformed by the object's world matrix). Drawn in hierarchy order: parents before children,
// earlier siblings first, so later objects are on top.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace ck {

enum class FillMethod : std::uint8_t {
    None,        // the whole picture
    Horizontal,  // the left fillAmount of the picture
    Vertical,    // the bottom fillAmount of the picture
    Radial360,   // a clockwise sector from the top
};

class Image final : public ComponentOf<Image> {
public:
    std::string sprite;  // asset path relative to assets/art without extension ("box"); empty = flat colour
    Color color = kWhite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;      // 0 to 1
    bool raycastTarget = false;   // takes pointer events (buttons, overlays that block touches)
};

}  // namespace ck
