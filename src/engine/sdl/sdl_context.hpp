// SDL, SDL_image and SDL_ttf brought up for the life of one object.
//
// Display mode starts the video subsystem (a real window follows); Offscreen mode needs no
// display at all, so headless runs and tests work on machines without one. Creating a context
// fails with a readable message instead of aborting, e.g. when no display can be opened.
// Sound is not started here: the audio device starts its own subsystem.
//
// Starting the video sets LC_ALL in the environment for its duration (see the .cpp), so
// create(Display) must come before the program starts any thread that reads the environment.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/result.hpp"

namespace ck {

enum class VideoMode : std::uint8_t { Display, Offscreen };

class SdlContext {
public:
    [[nodiscard]] static Result<std::unique_ptr<SdlContext>> create(VideoMode mode);
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext();

    [[nodiscard]] VideoMode mode() const noexcept { return mode_; }

private:
    // Only create() can make one (explicit: `{}` does not stand in for it).
    struct Key {
        explicit Key() = default;
    };

public:
    SdlContext(Key, VideoMode mode, std::uint32_t subsystems) : mode_(mode), subsystems_(subsystems) {}

private:
    VideoMode mode_;
    std::uint32_t subsystems_;
};

}  // namespace ck
