/*
 * Turns a string and a style into a texture and keeps it for later frames. texture() picks a face,
 * clamps the size and looks the request up; on a miss render() takes the label from disk or has
 * renderSurface() draw it at the size fittedSize() finds. Failed renders are kept as well, as
 * entries without a texture. setFonts() has to come before the first label, and endFrame()
 * advances the frame count by which entries age.
 */
#include "engine/sdl/text_cache.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <system_error>

#include "engine/core/log.hpp"

namespace ck {

namespace {

// SDL_ttf opens a face at some size; every render sets the size it needs.
constexpr int kOpeningSize = 32;

constexpr std::uint32_t packRgb(Color c) noexcept {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}
// Red ends up in the highest byte and alpha in the lowest: r 1, g 2, b 3, a 4 gives 0x01020304.
constexpr std::uint32_t packRgba(Color c) noexcept {
    return packRgb(c) << 8 | c.a;
}

std::size_t hashKey(std::string_view text, int size, int maxWidth, std::uint32_t color, std::uint32_t outline,
                    std::uint8_t flags) noexcept {
    std::size_t h = std::hash<std::string_view>{}(text);
    for (const std::size_t part :
         {static_cast<std::size_t>(size), static_cast<std::size_t>(maxWidth), static_cast<std::size_t>(color),
          static_cast<std::size_t>(outline), static_cast<std::size_t>(flags)})
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// What a stored label's pixels depend on in the font: a font replaced by another version is
// another file size or time.
std::string fontIdentity(const std::filesystem::path& file) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    const auto written = std::filesystem::last_write_time(file, ec);
    // An empty identity makes render() bypass the disk cache for this face.
    if (ec) return {};
    return file.string() + '|' + std::to_string(bytes) + '|' + std::to_string(written.time_since_epoch().count());
}

// Everything that makes a label's pixels, as the disk cache's drawing text.
std::string labelDrawing(const std::string& font, std::string_view text, const TextStyle& style) {
    const SDL_version* ttf = TTF_Linked_Version();
    std::string drawing = "label|" + font + '|' + std::to_string(SDL_VERSIONNUM(ttf->major, ttf->minor, ttf->patch));
    for (const std::uint32_t part :
         {static_cast<std::uint32_t>(style.pixelSize), static_cast<std::uint32_t>(style.maxWidth),
          static_cast<std::uint32_t>(style.bold), static_cast<std::uint32_t>(style.align), packRgb(style.color),
          packRgba(style.outline)})
        drawing += '|' + std::to_string(part);
    // Coming last, the text may contain '|' itself without being taken for one of the numbers
    // before it.
    drawing += '|';
    drawing += text;
    return drawing;
}

FontPtr openFont(const std::filesystem::path& file, Log& log) {
    // An empty path means no such font was given, so nothing is logged; texture() reports it if
    // the other face is missing too.
    if (file.empty()) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        log.error("font not found: " + file.string());
        return nullptr;
    }
    FontPtr font{TTF_OpenFont(file.string().c_str(), kOpeningSize)};
    if (!font) log.error("cannot read font " + file.string() + ": " + TTF_GetError());
    return font;
}

int outlineFor(int pixelSize, Color outline) {
    if (outline.a == 0) return 0;
    // At 32 pixels the share is 2.56, which rounds to 3; at 4 pixels it is 0.32, which would round
    // to 0, so a visible outline is at least 1 pixel thick.
    return std::max(1, static_cast<int>(std::lround(pixelSize * TextCache::kOutlineShare)));
}

int ttfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Width of the widest line at the font's current size, without outline.
int widestLine(TTF_Font* font, std::string_view text) {
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // On the last line find() gives npos, which min() turns into the end of the text; start
        // then becomes size + 1 and the loop ends. For "ab\ncd" the lines run from 0 to 2 and from
        // 3 to 5.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line{text.substr(start, end - start)};
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

}  // namespace

// Both overloads go through hashKey() with the same fields, because a lookup by KeyView must hash
// to the same value as the stored Key it is equal to.
std::size_t TextCache::KeyHash::operator()(const KeyView& k) const noexcept {
    return hashKey(k.text, k.pixelSize, k.maxWidth, k.color, k.outline, k.flags);
}
std::size_t TextCache::KeyHash::operator()(const Key& k) const noexcept {
    return hashKey(k.text, k.pixelSize, k.maxWidth, k.color, k.outline, k.flags);
}

TextCache::TextCache(SDL_Renderer* renderer, Log& log, std::filesystem::path pictureCacheDir)
    : renderer_(renderer), log_(log), diskCache_(std::move(pictureCacheDir)) {}

void TextCache::setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    // The keys do not name the font, so labels drawn with the old one would still be found.
    entries_.clear();
    regular_ = {openFont(regular, log_), kOpeningSize, fontIdentity(regular)};
    bold_ = {openFont(bold, log_), kOpeningSize, fontIdentity(bold)};
    reportedNoFont_ = false;
}

bool TextCache::Face::setSize(int pixels) {
    if (pixels == size) return true;
    // size changes only after SDL_ttf has accepted the new value, so a failed call is tried again
    // next time instead of being taken as done.
    if (TTF_SetFontSize(font.get(), pixels) != 0) return false;
    size = pixels;
    return true;
}

// Falls back to the other weight when the wanted one is not open, and gives null only when neither
// is.
TextCache::Face* TextCache::face(bool bold) noexcept {
    Face& wanted = bold ? bold_ : regular_;
    if (wanted.font) return &wanted;
    Face& other = bold ? regular_ : bold_;
    return other.font ? &other : nullptr;
}

std::optional<TextTexture> TextCache::texture(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0) return std::nullopt;
    Face* font = face(style.bold);
    if (font == nullptr) {
        if (!reportedNoFont_) log_.error("no font to draw text with: set the fonts before drawing text");
        reportedNoFont_ = true;
        return std::nullopt;
    }
    // Clamped before the key is built, so requests for 1024 and 2000 pixels share one entry.
    const int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    // Bit 0 holds bold and the bits above it the alignment.
    const auto flags = static_cast<std::uint8_t>((style.bold ? 1 : 0) | static_cast<int>(style.align) << 1);
    // The view borrows the text, so a hit copies no string. Any outline with alpha 0 is keyed as
    // 0, so labels that differ only in the colour of an outline nobody sees share one texture.
    const KeyView view{
        text, size, style.maxWidth, packRgb(style.color), style.outline.a == 0 ? 0u : packRgba(style.outline),
        flags};
    auto found = entries_.find(view);
    if (found == entries_.end()) {
        TextStyle clamped = style;
        clamped.pixelSize = size;
        std::string owned{text};
        Entry entry = render(*font, owned, clamped);
        found = entries_
                    .emplace(Key{std::move(owned), view.pixelSize, view.maxWidth, view.color, view.outline,
                                 view.flags},
                             std::move(entry))
                    .first;
    }
    // Entries without a texture are stamped too, which keeps a failed label from being evicted and
    // rendered again while it is still asked for.
    found->second.lastUsed = frame_;
    if (!found->second.texture) return std::nullopt;
    return TextTexture{found->second.texture.get(), found->second.width, found->second.height};
}

// Finds the size at which the widest line plus its outline on both sides fits maxWidth. The result
// can still be too wide when kMinPixelSize is reached or the rounds run out.
int TextCache::fittedSize(Face& face, std::string_view text, const TextStyle& style) {
    int size = style.pixelSize;
    if (style.maxWidth <= 0) return size;
    // Glyph widths do not scale exactly with the size (hinting), so shrink by the measured
    // overflow and measure again; a few rounds settle it.
    for (int round = 0; round < 8 && size > kMinPixelSize; ++round) {
        if (!face.setSize(size)) break;
        const int width = widestLine(face.font.get(), text) + 2 * outlineFor(size, style.outline);
        if (width <= style.maxWidth) break;
        // With size 40, a limit of 100 and a measured width of 125, the next size is 40 * 100 /
        // 125 = 32. Taking off at least 1 makes every round progress.
        const int next = static_cast<int>(std::floor(static_cast<double>(size) * style.maxWidth / width));
        size = std::max(kMinPixelSize, std::min(next, size - 1));
    }
    return size;
}

TextCache::Entry TextCache::render(Face& face, const std::string& text, const TextStyle& style) {
    const bool keptOnDisk = diskCache_.enabled() && style.outline.a != 0 && !face.identity.empty();
    if (!keptOnDisk) return entryFor(renderSurface(face, text, style));
    const std::string drawing = labelDrawing(face.identity, text, style);
    // The key holds the requested size and limit, not the fitted size, so a label found on disk
    // needs no measuring.
    const PixelSize key{style.pixelSize, style.maxWidth};
    if (SurfacePtr stored = diskCache_.load(drawing, key)) return entryFor(std::move(stored));
    SurfacePtr surface = renderSurface(face, text, style);
    // Only a finished surface is stored; a failure is remembered in memory alone.
    if (surface) diskCache_.store(drawing, key, *surface);
    return entryFor(std::move(surface));
}

SurfacePtr TextCache::renderSurface(Face& face, const std::string& text, const TextStyle& style) {
    const int size = fittedSize(face, text, style);
    // fittedSize() may return a size it computed but never set on the face, so it is set here
    // before rendering.
    if (!face.setSize(size)) return nullptr;
    TTF_Font* font = face.font.get();
    TTF_SetFontWrappedAlign(font, ttfAlign(style.align));
    TTF_SetFontOutline(font, 0);
    const SDL_Color fill{style.color.r, style.color.g, style.color.b, 255};
    // Width 0: break lines only at '\n'.
    SurfacePtr surface{TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fill, 0)};
    if (!surface) return nullptr;

    if (const int outline = outlineFor(size, style.outline); outline > 0) {
        TTF_SetFontOutline(font, outline);
        const SDL_Color ring{style.outline.r, style.outline.g, style.outline.b, style.outline.a};
        SurfacePtr outlined{TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ring, 0)};
        // Back to 0, so that widestLine() measures the next label without an outline; fittedSize()
        // adds that width itself.
        TTF_SetFontOutline(font, 0);
        // If the outlined render fails, the plain fill is returned and the label shows without its
        // outline.
        if (outlined) {
            // The outlined glyphs are larger by the outline on every side; the fill sits inside.
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
            // With an outline of 3 the fill starts at (3, 3), leaving 3 pixels of outline around
            // it.
            SDL_Rect at{outline, outline, surface->w, surface->h};
            SDL_BlitSurface(surface.get(), nullptr, outlined.get(), &at);
            surface = std::move(outlined);
        }
    }
    return surface;
}

TextCache::Entry TextCache::entryFor(SurfacePtr surface) {
    // The empty entry has lastUsed 0, but texture() stamps it with the current frame straight
    // after inserting it.
    if (!surface) return {};
    TexturePtr texture{SDL_CreateTextureFromSurface(renderer_, surface.get())};
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return {std::move(texture), surface->w, surface->h, frame_};
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictCheckFrames != 0) return;
    // A label last used in frame 100 reaches the age of 120 in frame 220 and is freed at the next
    // check, in frame 240.
    std::erase_if(entries_,
                  [&](const auto& item) { return frame_ - item.second.lastUsed >= kEvictAfterFrames; });
}

}  // namespace ck
