/*
 * Keeps a clamped value and writes it into an Image that is looked up afresh on each apply(); with
 * no such Image the value is still kept.
 */
#include "engine/ui/progress_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace ck {

void ProgressBar::setValue(float value) {
    // NaN is tested first because std::clamp would let it through: comparisons with it are false.
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    apply();
}

Image* ProgressBar::fillImage() const {
    const Object& self = object();
    if (fillChild.empty()) return self.getComponent<Image>();
    // Found by name rather than held by handle, so a copy made by Instantiate fills its own child.
    ObjectId current = self.id();
    std::string_view rest = fillChild;
    // Takes one path part per turn: "a/b" finds a, then b below it. A null id ends the walk early.
    while (current && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        current = self.world().findChild(current, rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    const Object* fill = self.world().get(current);
    return fill != nullptr && current != self.id() ? fill->getComponent<Image>() : nullptr;
}

void ProgressBar::apply() const {
    Image* fill = fillImage();
    if (fill == nullptr) return;
    if (fill->fillMethod == FillMethod::None) fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = value_;
}

}  // namespace ck
