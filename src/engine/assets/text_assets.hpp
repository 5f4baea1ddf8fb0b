// Packaged text assets by resource path ("mapdata/mapdata12"), read from the asset folder.
// A folder can be mounted over a path prefix (the --levels flag mounts one over "mapdata/").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

class TextAssets {
public:
    explicit TextAssets(std::filesystem::path root = {}) : root_(std::move(root)) {}

    // Resource paths starting with prefix are read from folder instead ("mapdata/x" -> folder/x); a
    // later mount of the same prefix replaces the earlier one.
    void mount(std::string prefix, std::filesystem::path folder);
    [[nodiscard]] std::filesystem::path locate(std::string_view resourcePath) const;
    [[nodiscard]] Result<std::string> read(std::string_view resourcePath) const;
    [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

    // Text assets above this size are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxBytes = 8u << 20;

private:
    struct Mount {
        std::string prefix;
        std::filesystem::path folder;
    };
    std::filesystem::path root_;
    std::vector<Mount> mounts_;
};

}  // namespace ck
