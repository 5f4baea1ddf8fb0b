/*
 * Builds the text of a level file, names it by stage number and writes text to disk by way of a
 * temporary file.
 */
#include "levels/level_writer.hpp"

#include <fstream>

#include <nlohmann/json.hpp>

namespace ck::levels {

std::string levelFileText(const std::vector<std::string>& rows, const std::string& solution,
                          const std::string& roomTemplate) {
    std::string text = "{\n  \"map\": [\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // dump() adds the quotes and escapes. The last row gets no comma, as JSON allows none
        // there.
        text += "    " + nlohmann::json(rows[i]).dump() + (i + 1 < rows.size() ? ",\n" : "\n");
    }
    text += "  ],\n  \"solution\": " + nlohmann::json(solution).dump();
    if (!roomTemplate.empty()) text += ",\n  \"template\": " + nlohmann::json(roomTemplate).dump();
    text += "\n}\n";
    return text;
}

std::filesystem::path levelFilePath(const std::filesystem::path& folder, std::size_t stageNumber) {
    return folder / ("mapdata" + std::to_string(stageNumber));
}

Status writeTextFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return Error{temporary.string() + ": cannot be written"};
        out << text;
        // Pushes buffered text out now, so a full disk shows in the check below instead of going
        // unnoticed when the stream closes.
        out.flush();
        if (!out) return Error{temporary.string() + ": write failed"};
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) return Error{path.string() + ": cannot be replaced (" + ec.message() + ")"};
    return {};
}

}  // namespace ck::levels
