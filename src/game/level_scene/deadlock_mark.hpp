// The warning mark on boxes that can never reach a goal (see deadlock.hpp for what counts). One
// per level scene. After every change of the boxes or walls it asks again, so the mark follows
// steps, undo steps, resets and skills alike; it only shows, it never blocks a step.
//
// The mark is a picture child of the box, so it rides along with every push and undo animation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/puzzle/deadlock.hpp"

namespace ck {

class DeadlockMark : public ComponentOf<DeadlockMark> {
public:
    static inline DeadlockMark* Instance = nullptr;

    std::string sprite = "cell_danger";
    Vec2 size{80, 80};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the saved settings show the warning (read when the scene starts).
    [[nodiscard]] bool on() const noexcept { return on_; }
    // Whether box `index` of the board controller shows the mark now.
    [[nodiscard]] bool marked(std::size_t index) const;

private:
    void show(std::size_t index, bool stuck);

    bool on_ = true;
    std::optional<DeadSquares> squares_;
    std::vector<PosObject> lastBoxes_, lastWalls_;
    bool checked_ = false;
    std::vector<ObjectId> marks_;
};

}  // namespace ck
