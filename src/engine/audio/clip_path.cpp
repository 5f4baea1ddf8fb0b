#include "engine/audio/clip_path.hpp"

#include <array>
#include <string>
#include <system_error>

namespace ck {

Result<std::filesystem::path> findClipFile(const std::filesystem::path& folder, std::string_view name) {
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) return Error{"sound with an empty name"};
    if (name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos) {
        return Error{"sound name " + quoted + " is not a plain file name"};
    }
    // Ogg first: the packaged sounds are Ogg, and a stray .wav beside one is a leftover.
    constexpr std::array kExtensions{".ogg", ".wav"};
    for (const char* extension : kExtensions) {
        std::filesystem::path file = folder / (std::string(name) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return Error{"sound " + quoted + ": no file " + (folder / name).string() + ".ogg or .wav"};
}

}  // namespace ck
