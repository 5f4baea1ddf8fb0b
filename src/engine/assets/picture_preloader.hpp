// Lets a scene load decode its pictures off the main thread before they are first drawn.
//
// preload() decodes on the calling thread (a scene load's background job) and may be called from
// several threads at once. The decoded picture is turned into a texture on the main thread when it
// is first drawn at that size; a picture that fails to decode is reported then, once, in the log.
// Preloading is only a head start: drawing never waits for it and never depends on it.
#pragma once

#include <string_view>

namespace ck {

class PicturePreloader {
public:
    virtual ~PicturePreloader() = default;

    // sprite as in Image::sprite; the size in output pixels it will be drawn at.
    virtual void preload(std::string_view sprite, int pixelWidth, int pixelHeight) = 0;
    // Output pixels per design unit right now, to turn design sizes into pixel sizes.
    [[nodiscard]] virtual float pixelsPerDesignUnit() const = 0;
};

}  // namespace ck
