// Another look for some of the pictures: while a set is chosen, a sprite that the set's folder
// under assets/art also holds ("contrast/box" for "box") is drawn from there, and every other
// sprite as usual. Choosing a set restyles every object that shows one of its pictures from the
// next frame drawn, without touching the objects.
//
// The engine provides one in the world's services; the renderer reads it each frame. Main thread.
#pragma once

#include <string>

namespace ck {

class PictureSet {
public:
    // A folder name below assets/art, or empty for the usual pictures.
    void choose(std::string folder) { folder_ = std::move(folder); }
    [[nodiscard]] const std::string& chosen() const noexcept { return folder_; }

private:
    std::string folder_;
};

}  // namespace ck
