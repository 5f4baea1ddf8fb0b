// A bar showing a value from 0 to 1 as the fill of a picture.
//
// The fill is the Image of the child named fillChild (a name or a "a/b" path below this object),
// or this object's own Image when fillChild is empty; the bar writes its value into that Image's
// fillAmount at once on every setValue and when it wakes. A fill picture whose fillMethod is
// None is switched to Horizontal, since it would otherwise show no progress at all. Values are
// clamped to 0..1; a value that is not a number counts as 0.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace ck {

class Image;

class ProgressBar : public ComponentOf<ProgressBar> {
public:
    std::string fillChild;

    void Awake() override { apply(); }

    void setValue(float value);
    [[nodiscard]] float value() const noexcept { return value_; }
    // The Image that shows the fill; null when there is none (nothing is drawn then).
    [[nodiscard]] Image* fillImage() const;

private:
    void apply() const;

    float value_ = 0;
};

}  // namespace ck
