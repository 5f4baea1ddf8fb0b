// Where a clip's sound file lives: `<folder>/<name>.ogg`, else `<folder>/<name>.wav`.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.hpp"

namespace ck {

// The error names the file looked for. A name must be a plain file stem: no folders, no
// leading dot, so a clip name from scene data can never reach outside the sound folder.
[[nodiscard]] Result<std::filesystem::path> findClipFile(const std::filesystem::path& folder,
                                                         std::string_view name);

}  // namespace ck
