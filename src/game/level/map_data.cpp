/*
 * Parses the text of a level file into a MapData. readMapData turns the text into a JSON tree, and
 * fromJson checks the type of each member before copying it, so a wrong type comes back as an
 * Error with its own message.
 */
#include "game/level/map_data.hpp"

#include <exception>

#include <nlohmann/json.hpp>

namespace ck {

namespace {

Result<MapData> fromJson(const nlohmann::json& root) {
    if (!root.is_object()) return Error{"the level file is not a JSON object"};

    const auto mapIt = root.find("map");
    if (mapIt == root.end() || mapIt->is_null()) return Error{"the level file has no \"map\""};
    if (!mapIt->is_array()) return Error{"\"map\" is not an array of strings"};

    MapData data;
    std::vector<std::string> rows;
    rows.reserve(mapIt->size());
    for (const auto& row : *mapIt) {
        if (!row.is_string()) {
            // The good rows are already in the list, so its size is the 0-based index of the bad
            // one: a number after two strings is reported as row 2.
            return Error{"\"map\" row " + std::to_string(rows.size()) + " is not a string"};
        }
        rows.push_back(row.get<std::string>());
    }
    data.map = std::move(rows);

    const auto solutionIt = root.find("solution");
    if (solutionIt != root.end() && !solutionIt->is_null()) {
        if (!solutionIt->is_string()) return Error{"\"solution\" is not a string"};
        data.solution = solutionIt->get<std::string>();
    }
    return data;
}

}  // namespace

Result<MapData> readMapData(std::string_view jsonText) {
    // The parser is asked not to throw; the catch only covers allocation failure on absurd input.
    try {
        const auto root = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
        // Has to come before fromJson: a discarded value is not an object either and would be
        // reported as the wrong problem.
        if (root.is_discarded()) return Error{"the level file is not valid JSON (or is cut short)"};
        return fromJson(root);
    } catch (const std::exception& e) {
        return Error{std::string("the level file could not be read: ") + e.what()};
    }
}

}  // namespace ck
