// Sound output used by audio sources: SDL2_mixer in the game, a recording null device in tests
// and headless runs. (Being written.)
#pragma once

namespace ck {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};

}  // namespace ck
