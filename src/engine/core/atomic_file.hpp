// Writing a whole file at once, so that a reader sees the old file or the new one and a failed
// write (a full disk) leaves no part of one behind.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.hpp"

namespace ck {

// The bytes go to a temporary file beside `file` (its name plus ".part-<process id>"), every write
// and the close are checked, and the temporary is then renamed over `file`; on any failure it is
// removed and `file` is left as it was. The error names the file and says why. A `file` that exists
// and is no regular file (a device such as /dev/null, a pipe) is written in place instead, as
// renaming over it would replace it.
[[nodiscard]] Status writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ck
