// The reward panels' own sounds: they obey the saved sound switch (exactly 1 = on) and the
// run-wide mute, like every other effect of the game.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component_ref.hpp"
#include "game/audio/audio_control.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

inline void playRewardSound(AudioSource* source) {
    if (source == nullptr) return;
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr || data->get(data->sound) != 1) return;
    if (const AudioControl* audio = liveInstance(AudioControl::Instance); audio != nullptr && audio->muted)
        return;
    source->play();
}

}  // namespace ck
