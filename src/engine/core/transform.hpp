// Local placement of an object relative to its parent.
#pragma once

#include "engine/core/math.hpp"

namespace ck {

struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Quat localRotation;

    [[nodiscard]] Affine2 localMatrix() const {
        return Affine2::compose(localPosition.xy(), localRotation.angleRadians(),
                                {localScale.x, localScale.y});
    }
};

}  // namespace ck
