// A text label drawn in its object's rectangle with the shipped font.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/color.hpp"

namespace ck {

enum class TextAlign : std::uint8_t { Left, Center, Right };

class Text final : public ComponentOf<Text> {
public:
    std::string text;             // UTF-8
    float fontSize = 36;          // design units (cap height is about 0.7 of it)
    Color color = kWhite;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    Color outlineColor{0, 0, 0, 0};  // alpha 0 = no outline
    // Shrinks the font size as needed so the text fits the rectangle's width (numbers never overflow).
    bool shrinkToFit = true;
};

}  // namespace ck
