/*
 * Maps resource paths to files, through mounted folders first and the root folder otherwise, and
 * reads a file whole into a string. Failures come back as error values that name the path.
 */
#include "engine/assets/text_assets.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace ck {

void TextAssets::mount(std::string prefix, std::filesystem::path folder) {
    // Dropping the old entry and appending the new one also makes this prefix the newest, which
    // locate() tries first.
    std::erase_if(mounts_, [&](const Mount& m) { return m.prefix == prefix; });
    mounts_.push_back({std::move(prefix), std::move(folder)});
}

std::filesystem::path TextAssets::locate(std::string_view resourcePath) const {
    // Goes from newest to oldest, so where prefixes overlap the later mount wins, even over a
    // longer prefix.
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) {
        if (resourcePath.substr(0, it->prefix.size()) == it->prefix)
            return it->folder / std::string(resourcePath.substr(it->prefix.size()));
    }
    return root_ / std::string(resourcePath);
}

Result<std::string> TextAssets::read(std::string_view resourcePath) const {
    if (resourcePath.find("..") != std::string_view::npos)
        return Error{"refusing asset path outside the asset folder: " + std::string(resourcePath)};
    const std::filesystem::path file = locate(resourcePath);
    std::error_code ec;
    // With the error code a failed lookup gives false instead of throwing, and is reported as
    // missing.
    if (!std::filesystem::is_regular_file(file, ec))
        return Error{"missing asset " + file.string()};
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return Error{"cannot read asset " + file.string() + ": " + ec.message()};
    if (size > kMaxBytes) return Error{"asset too large (" + std::to_string(size) + " bytes): " + file.string()};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"cannot open asset " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Error{"cannot read asset " + file.string()};
    return text.str();
}

}  // namespace ck
