// The component on every board piece: the piece's current grid cell. The rules compare these
// cells and never ask where a piece is drawn.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/component_ref.hpp"

namespace ck {

class GameControl;
class GameManager;

class GameSetup final : public ComponentOf<GameSetup> {
public:
    std::int32_t transX = 0;
    std::int32_t transY = 0;
    ComponentRef<GameControl> CcControl;  // cached when the piece first becomes active
    ComponentRef<GameManager> CcManager;
    // Scene data: what a tap on this piece's Button chooses while a skill asks for a target,
    // 0 = this wall (bomb), 1 = this floor cell (teleport); -1 = the piece has no tap control.
    // The Button itself starts not interactable; the skill panel makes it selectable.
    std::int32_t tapSkill = -1;

    // Wires the object's Button to ClickButton(tapSkill), so every copy of a template taps for
    // itself.
    void Awake() override;
    void Start() override;
    // The tap on a wall (0) or floor piece (1) while a skill asks for a target.
    void ClickButton(std::int32_t i);
};

}  // namespace ck
