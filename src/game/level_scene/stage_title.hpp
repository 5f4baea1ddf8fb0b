// Shows the title a level file carries (levels from a player's own pack keep theirs) on a label of
// the level scene; the shipped stages have none and the label stays empty. Read once, when the
// scene starts, from the file of the stage being played.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class StageTitle : public ComponentOf<StageTitle> {
public:
    ObjectId label;

    void Start() override;

    // The "title" member of a level file's text; empty when it has none or is not JSON.
    [[nodiscard]] static std::string titleOf(std::string_view levelText);
};

}  // namespace ck
