// A message for the player at the top of the screen (a database that was moved aside, progress
// that cannot be saved), shown across scene loads for a while and then gone.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace ck {

class PlayerNotice : public ComponentOf<PlayerNotice> {
public:
    float seconds = 8;  // how long it stays

    void Update() override;

private:
    float shown_ = 0;
};

// Creates the notice as a persistent object drawn over everything of the active scene.
void showPlayerNotice(World& world, const std::string& message);

}  // namespace ck
