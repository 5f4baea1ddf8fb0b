/*
 * Opens the mixer library by name and turns its exported symbols into a table of typed function
 * pointers that the audio device calls through. Loading is all or nothing: each lookup writes one
 * field and adds its symbol to a shared list on failure, and the table is returned only if that
 * list stays empty.
 */
#include "engine/sdl/mixer_library.hpp"

#include <SDL.h>

namespace ck {

#if defined(__ANDROID__)
const char* const MixerLibrary::kDefaultName = "libSDL2_mixer.so";
#elif defined(_WIN32)
const char* const MixerLibrary::kDefaultName = "SDL2_mixer.dll";
#elif defined(__APPLE__)
const char* const MixerLibrary::kDefaultName = "libSDL2_mixer-2.0.0.dylib";
#else
const char* const MixerLibrary::kDefaultName = "libSDL2_mixer-2.0.so.0";
#endif

namespace {

// Function is deduced from the field passed in, so the untyped address is cast to exactly that
// field's signature. A failed lookup leaves the field null and appends the symbol: after two
// failures the list might read "Mix_Init, Mix_Quit".
template <class Function>
void resolve(void* handle, const char* symbol, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, symbol));
    if (function != nullptr) return;
    if (!missing.empty()) missing += ", ";
    missing += symbol;
}

}  // namespace

Result<MixerLibrary> MixerLibrary::load(const std::string& name) {
    void* handle = SDL_LoadObject(name.c_str());
    // SDL keeps its error text per thread, so it is copied into the result here; a background load
    // clears that thread's SDL storage before the device reads the error.
    if (handle == nullptr) return Error{"the sound library " + name + " did not load: " + SDL_GetError()};
    MixerLibrary mix;
    std::string missing;
    // Every one is looked up, so the message names all that are missing at once.
    resolve(handle, "Mix_Init", mix.init, missing);
    resolve(handle, "Mix_Quit", mix.quit, missing);
    resolve(handle, "Mix_OpenAudioDevice", mix.openAudioDevice, missing);
    resolve(handle, "Mix_QuerySpec", mix.querySpec, missing);
    resolve(handle, "Mix_CloseAudio", mix.closeAudio, missing);
    resolve(handle, "Mix_AllocateChannels", mix.allocateChannels, missing);
    resolve(handle, "Mix_LoadWAV_RW", mix.loadWavRw, missing);
    resolve(handle, "Mix_LoadMUS", mix.loadMus, missing);
    resolve(handle, "Mix_FreeChunk", mix.freeChunk, missing);
    resolve(handle, "Mix_FreeMusic", mix.freeMusic, missing);
    resolve(handle, "Mix_MusicDuration", mix.musicDuration, missing);
    resolve(handle, "Mix_PlayChannelTimed", mix.playChannelTimed, missing);
    resolve(handle, "Mix_PlayMusic", mix.playMusic, missing);
    resolve(handle, "Mix_HaltChannel", mix.haltChannel, missing);
    resolve(handle, "Mix_HaltMusic", mix.haltMusic, missing);
    resolve(handle, "Mix_Pause", mix.pause, missing);
    resolve(handle, "Mix_Resume", mix.resume, missing);
    resolve(handle, "Mix_Paused", mix.paused, missing);
    resolve(handle, "Mix_Playing", mix.playing, missing);
    resolve(handle, "Mix_PauseMusic", mix.pauseMusic, missing);
    resolve(handle, "Mix_ResumeMusic", mix.resumeMusic, missing);
    resolve(handle, "Mix_PausedMusic", mix.pausedMusic, missing);
    resolve(handle, "Mix_PlayingMusic", mix.playingMusic, missing);
    resolve(handle, "Mix_Volume", mix.volume, missing);
    resolve(handle, "Mix_VolumeMusic", mix.volumeMusic, missing);
    // Returning here keeps a table with null entries from reaching callers, which call through the
    // fields without checking them.
    if (!missing.empty()) return Error{"the sound library " + name + " lacks " + missing};
    return mix;
}

Mix_Chunk* MixerLibrary::loadWav(const char* file) const {
    // The 1 makes the mixer close the stream itself, even when decoding fails. A file that cannot
    // be opened gives a null stream, which the mixer answers with a null chunk.
    return loadWavRw(SDL_RWFromFile(file, "rb"), 1);
}

}  // namespace ck
