#include "engine/sdl/sdl_clipboard.hpp"

#include <memory>

#include <SDL.h>

namespace ck {

std::string SdlClipboard::text() const {
    // SDL hands over a copy that is ours to free, an empty one when the clipboard holds no text.
    const std::unique_ptr<char, decltype(&SDL_free)> copy(SDL_GetClipboardText(), &SDL_free);
    return copy ? std::string(copy.get()) : std::string();
}

bool SdlClipboard::setText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace ck
