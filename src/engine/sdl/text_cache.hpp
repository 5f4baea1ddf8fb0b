// Text rendered by SDL_ttf into textures, for the main thread.
//
// A label is rendered at the real pixel size it is drawn at, blended (anti-aliased), optionally
// shrunk until its widest line fits a pixel width, with an outline drawn around it when the
// outline colour is not transparent. Textures are keyed by everything that changes their pixels
// (string, size, width limit, style, colours without alpha: fades use the texture's alpha) and
// freed when unused for kEvictAfterFrames frames (checked every kEvictCheckFrames), so a counter
// that changes every frame does not fill memory. Lines are separated by '\n'.
//
// With a picture cache folder, outlined labels (two renders and a blend each, milliseconds on a
// start's first frame) are also kept on disk beside the rasterised pictures, keyed by the same
// things plus the font files and the SDL_ttf version; plain labels are cheap enough to render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/sdl/picture_disk_cache.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/text.hpp"

namespace ck {

class Log;

struct TextStyle {
    int pixelSize = 0;
    int maxWidth = 0;  // pixels; 0 = no limit
    bool bold = true;
    TextAlign align = TextAlign::Center;  // of lines against each other
    Color color = kWhite;                 // alpha ignored
    Color outline{0, 0, 0, 0};            // alpha 0 = none
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // pixels
    int height = 0;
};

class TextCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 120;
    static constexpr std::uint64_t kEvictCheckFrames = 30;
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 1024;
    // Outline thickness as a share of the pixel size.
    static constexpr float kOutlineShare = 0.08f;

    // The renderer and the log must outlive the cache. An empty folder keeps nothing on disk.
    TextCache(SDL_Renderer* renderer, Log& log, std::filesystem::path pictureCacheDir = {});
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the two fonts; a missing or unreadable file is reported in the log and the other
    // face stands in for it. Previously rendered text is dropped.
    void setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);

    // Nothing for empty text, when no font could be opened, or when SDL_ttf cannot render it.
    [[nodiscard]] std::optional<TextTexture> texture(std::string_view text, const TextStyle& style);
    void endFrame();

    [[nodiscard]] std::size_t textureCount() const noexcept { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize;
        int maxWidth;
        std::uint32_t color;
        std::uint32_t outline;
        std::uint8_t flags;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize;
        int maxWidth;
        std::uint32_t color;
        std::uint32_t outline;
        std::uint8_t flags;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const noexcept;
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const noexcept {
            return a.text == b.text && a.pixelSize == b.pixelSize && a.maxWidth == b.maxWidth &&
                   a.color == b.color && a.outline == b.outline && a.flags == b.flags;
        }
    };
    struct Entry {
        TexturePtr texture;  // null: SDL_ttf could not render it (kept so it is not retried every frame)
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    struct Face {
        FontPtr font;
        int size = 0;  // the size last set: setting it again would flush SDL_ttf's glyph cache
        std::string identity;  // the font file as far as the disk cache's keys need it
        [[nodiscard]] bool setSize(int pixels);
    };

    [[nodiscard]] Face* face(bool bold) noexcept;
    [[nodiscard]] int fittedSize(Face& face, std::string_view text, const TextStyle& style);
    [[nodiscard]] Entry render(Face& face, const std::string& text, const TextStyle& style);
    [[nodiscard]] SurfacePtr renderSurface(Face& face, const std::string& text, const TextStyle& style);
    [[nodiscard]] Entry entryFor(SurfacePtr surface);

    SDL_Renderer* renderer_;
    Log& log_;
    Face regular_;
    Face bold_;
    bool reportedNoFont_ = false;
    PictureDiskCache diskCache_;
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace ck
