// The warning mark on boxes that can never reach a goal (see deadlock.hpp for what counts). One
// per level scene. After every change of the boxes or walls it asks again, so the mark follows
// steps, undo steps, resets and skills alike; it only shows, it never blocks a step.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "game/level_scene/box_marks.hpp"
#include "game/puzzle/deadlock.hpp"

namespace ck {

class DeadlockMark : public ComponentOf<DeadlockMark> {
public:
    static inline DeadlockMark* Instance = nullptr;

    BoxMarks marks{"dangerMark", "cell_danger", {80, 80}};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the saved settings show the warning (read when the scene starts).
    [[nodiscard]] bool on() const noexcept { return on_; }
    // Whether box `index` of the board controller shows the mark now.
    [[nodiscard]] bool marked(std::size_t index) const;

private:
    bool on_ = true;
    std::optional<DeadSquares> squares_;
    std::vector<PosObject> lastBoxes_, lastWalls_;
    bool checked_ = false;
};

}  // namespace ck
