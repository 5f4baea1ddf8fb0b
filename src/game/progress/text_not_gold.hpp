// The floating "not enough gold" notice. When it starts it moves its own local X to 0 over
// kSlideSeconds, then fades the Image on its child 0 (and any label under that child, so the
// words go with their background) to alpha 0 over kFadeSeconds, then destroys its object: each
// notice lives kSlideSeconds + kFadeSeconds from its start, on its own timing. A notice without a
// child 0 skips the fade and goes after the same time.
#pragma once

#include "engine/core/component.hpp"

namespace ck {

class TextNotGold : public ComponentOf<TextNotGold> {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;

    void Start() override;

private:
    void fadeOut();
};

}  // namespace ck
