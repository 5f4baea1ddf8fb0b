// SDL2_mixer, loaded at run time through SDL's own loader instead of linked: the mixer's decoders
// bring some seventy more libraries with them, and linking them would map every one before the
// first frame. SDL's loader is the same on every platform the game ships on (on Android the mixer
// is a library of the APK, which the loader finds by its bare name).
//
// The functions are the ones the game calls, typed after the mixer's own header, so a library
// whose functions do not match it fails to compile rather than to run. A library that cannot be
// loaded, or lacks one of them, is an error value naming the library and what was missing.
//
// A loaded library stays loaded for the rest of the process, as a linked one would: some of the
// libraries it brings cannot be unloaded safely, and loading it again finds the one loaded. So the
// table is a plain value, free to copy. Loading is safe on any thread; the functions then follow
// the mixer's own threading rules.
#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/core/result.hpp"

namespace ck {

struct MixerLibrary {
    // The file the platform's mixer package installs.
    static const char* const kDefaultName;

    [[nodiscard]] static Result<MixerLibrary> load(const std::string& name = kDefaultName);

    // The mixer's Mix_LoadWAV, which its header defines as a macro over Mix_LoadWAV_RW.
    [[nodiscard]] Mix_Chunk* loadWav(const char* file) const;

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_MusicDuration) musicDuration = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Paused) paused = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_PauseMusic) pauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) resumeMusic = nullptr;
    decltype(&Mix_PausedMusic) pausedMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
};

}  // namespace ck
