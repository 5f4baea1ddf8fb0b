/*
 * Keeps rasterised drawings as files and hands them back as surfaces mapped onto those files. Both
 * store and load find an entry through entryFile, and the header repeats what the name says, so
 * the two must be changed together. A store goes from header and packed rows through a temporary
 * file and a rename to trim; a load checks the header, then the file size, and only then maps. An
 * object holds no state besides its folder and limit; the counter behind the temporary names is
 * shared by the whole process.
 */
#include "engine/sdl/picture_disk_cache.hpp"

#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace ck {

namespace {

constexpr char kMagic[4] = {'C', 'K', 'P', 'X'};
// Raise this when Header or the row layout changes, or load would read old files by the new rules.
constexpr std::uint32_t kFormatVersion = 1;

// Written as it lies in memory: the cache never leaves the machine that wrote it.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint64_t drawingHash;
    // The asked size is part of the key; width and height are the surface's own and decide how
    // many bytes follow.
    std::uint32_t askedWidth, askedHeight;
    std::uint32_t width, height;
    std::uint32_t format;
    std::uint32_t rasteriser;
};
// 4 + 4 + 8 and six fields of 4 make 40, so there is no padding and the pixels start on a 4-byte
// boundary.
static_assert(sizeof(Header) == 40);

std::uint64_t hashDrawing(std::string_view text) noexcept {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, bytes above 0x7F would be sign-extended where char is signed and give
        // another hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Another SDL_image may rasterise the same drawing differently: its pixels are not ours.
std::uint32_t rasteriserVersion() noexcept {
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<std::uint32_t>(SDL_VERSIONNUM(v->major, v->minor, v->patch));
}

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Widened before multiplying, so that the product is not cut to 32 bits. A 2 x 3 picture takes 40
// + 24 = 64 bytes.
std::uintmax_t entryBytes(std::uint32_t width, std::uint32_t height) noexcept {
    return sizeof(Header) + static_cast<std::uintmax_t>(width) * height * 4;
}

// Unique across the processes and threads that may write one entry at the same moment.
std::string temporarySuffix() {
    // Drawn once per process, on the first call; the atomic counter then tells its threads apart.
    static const std::uint64_t process = [] {
        std::random_device random;
        return (static_cast<std::uint64_t>(random()) << 32) ^ random();
    }();
    static std::atomic<std::uint64_t> counter{0};
    return ".tmp-" + std::to_string(process) + "-" + std::to_string(counter++);
}

// Goes row by row because a surface's pitch may exceed width x 4, while the file holds the rows
// without gaps. The flush brings out errors still waiting in the buffer.
bool writeEntry(std::FILE* file, const Header& header, SDL_Surface& pixels) {
    if (std::fwrite(&header, sizeof header, 1, file) != 1) return false;
    const std::size_t row = static_cast<std::size_t>(pixels.w) * 4;
    const auto* bytes = static_cast<const unsigned char*>(pixels.pixels);
    for (int y = 0; y < pixels.h; ++y) {
        if (std::fwrite(bytes + static_cast<std::size_t>(y) * pixels.pitch, 1, row, file) != row)
            return false;
    }
    return std::fflush(file) == 0;
}

}  // namespace

PictureDiskCache::PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

std::filesystem::path PictureDiskCache::entryFile(std::string_view drawing, PixelSize size) const {
    // The longest name is 16 + 1 + 11 + 1 + 11 + 1 + 10 + 3 = 54 characters and its terminator.
    char name[80];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%u.px",
                  static_cast<unsigned long long>(hashDrawing(drawing)), size.width, size.height,
                  rasteriserVersion());
    return folder_ / name;
}

SurfacePtr PictureDiskCache::load(std::string_view drawing, PixelSize size) const {
    if (!enabled()) return nullptr;
    const std::filesystem::path path = entryFile(drawing, size);
    FilePtr file{std::fopen(path.string().c_str(), "rb")};
    if (!file) return nullptr;
    Header header{};
    if (std::fread(&header, sizeof header, 1, file.get()) != 1) return nullptr;
    // The name already says most of this; the header guards against a file renamed or
    // overwritten by something else.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFormatVersion ||
        header.drawingHash != hashDrawing(drawing) || header.rasteriser != rasteriserVersion() ||
        header.askedWidth != static_cast<std::uint32_t>(size.width) ||
        header.askedHeight != static_cast<std::uint32_t>(size.height))
        return nullptr;
    // These numbers come from the disk: the bounds keep the casts to int below in range and the
    // expected size small.
    if (header.width == 0 || header.height == 0 || header.width > kMaxPictureSide ||
        header.height > kMaxPictureSide)
        return nullptr;
    // The size of the file read, not of whatever the name holds by now: the pixels are mapped,
    // and a mapping past its end would fault.
    const int fd = ::fileno(file.get());
    struct stat status {};
    if (::fstat(fd, &status) != 0 ||
        static_cast<std::uintmax_t>(status.st_size) != entryBytes(header.width, header.height))
        return nullptr;
    // The file is closed on return, but a mapping outlives its descriptor, so the surface stays
    // usable.
    SurfacePtr surface = mapFileSurface(fd, sizeof(Header), static_cast<int>(header.width),
                                        static_cast<int>(header.height), header.format);
    if (!surface) return nullptr;
    // The error is dropped on purpose: when the time cannot be set, the pixels are still good and
    // the entry just keeps its old age.
    std::error_code ec;
    // Used again: the last to be trimmed.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return surface;
}

void PictureDiskCache::store(std::string_view drawing, PixelSize size, SDL_Surface& pixels) const {
    if (!enabled() || pixels.format->BytesPerPixel != 4 || pixels.w <= 0 || pixels.h <= 0) return;
    const auto width = static_cast<std::uint32_t>(pixels.w);
    const auto height = static_cast<std::uint32_t>(pixels.h);
    // An entry above the whole limit would make trim empty the folder. At the default 64 MiB a
    // 4096 x 4096 picture is 40 bytes over, because of its header, and is not kept.
    if (entryBytes(width, height) > maxBytes_) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.drawingHash = hashDrawing(drawing);
    header.askedWidth = static_cast<std::uint32_t>(size.width);
    header.askedHeight = static_cast<std::uint32_t>(size.height);
    header.width = width;
    header.height = height;
    header.format = pixels.format->format;
    header.rasteriser = rasteriserVersion();

    const std::filesystem::path entry = entryFile(drawing, size);
    // The temporary lies beside the entry, so the rename stays within one file system and replaces
    // an older entry in one step.
    std::filesystem::path temporary = entry;
    temporary += temporarySuffix();
    bool written = false;
    if (FilePtr file{std::fopen(temporary.string().c_str(), "wb")}) {
        const bool locked = SDL_MUSTLOCK(&pixels) == 0 || SDL_LockSurface(&pixels) == 0;
        written = locked && writeEntry(file.get(), header, pixels);
        if (locked && SDL_MUSTLOCK(&pixels)) SDL_UnlockSurface(&pixels);
        // Closing can still report a failed write, so its result counts. It stands first in the
        // condition so that the file is closed even after a failed write, and release keeps
        // FileCloser from closing it again.
        written = std::fclose(file.release()) == 0 && written;
    }
    if (written) std::filesystem::rename(temporary, entry, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        return;
    }
    trim();
}

// Counts the regular files in the folder, whatever their names, and deletes from the oldest write
// time, which load renews, until the total fits. With a limit of 64, a total of 70 and oldest
// files of 4 and 5, both go and 61 remain.
void PictureDiskCache::trim() const {
    struct Found {
        std::filesystem::path path;
        std::uintmax_t bytes;
        std::filesystem::file_time_type used;
    };
    std::vector<Found> found;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::uintmax_t bytes = it->file_size(entryError);
        const auto used = it->last_write_time(entryError);
        if (entryError) continue;  // taken away by another writer meanwhile
        found.push_back({it->path(), bytes, used});
        total += bytes;
    }
    if (total <= maxBytes_) return;
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.used < b.used; });
    for (const Found& f : found) {
        if (total <= maxBytes_) break;
        // A file that could not be removed still takes its space, so the total drops only on
        // success.
        if (std::filesystem::remove(f.path, ec)) total -= f.bytes;
    }
}

}  // namespace ck
