/*
 * Turns the live game into JSON: describeGameState writes the fields, and boardRows draws the
 * stage as text. The drawing takes three passes: CellGrid finds the bounds of floor and walls,
 * mark sets one bit per kind of piece on each cell, and a last loop picks one character for each
 * cell. The fields depend on what is live: those from the saved data need GameData, those of the
 * running stage need GameControl as well, while panels, layout and canvas are written in either
 * case.
 */
#include "scenes/automation_state.hpp"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/hint_ladder.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/saved_switch.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

// Indexed by the numeric value of GameData::backAndroid, so the order here must follow that enum:
// 9 gives "Nothing", 14 gives "WatchBest".
constexpr const char* kBackNames[] = {
    "TitleShop",     "TitleRate",    "TitleGetx3", "TitleGet",     "StartGameSetting",
    "PlayGamePause", "PlayGameShop", "GiftGet",    "GiftGetx3",    "Nothing",
    "TitleQuit",     "DoneCare",     "Help",       "PlayGameSkill", "WatchBest"};

// Inclusive bounds of the cells in use. They start inverted, so the first piece included sets all
// four: pieces at (2, 5) and (4, 3) give x 2 to 4 and y 3 to 5.
struct CellGrid {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    void include(const GameSetup& piece) {
        if (piece.transX == -1000 && piece.transY == -1000) return;  // bombed wall, off the board
        minX = std::min(minX, piece.transX);
        maxX = std::max(maxX, piece.transX);
        minY = std::min(minY, piece.transY);
        maxY = std::max(maxY, piece.transY);
    }
    // Still inverted means no piece was counted.
    [[nodiscard]] bool empty() const { return minX > maxX; }
};

// Marks each piece of a list on the grid of flags.
void mark(const std::vector<GameControl::Piece>& pieces, const CellGrid& grid, std::vector<std::vector<char>>& flags,
          char bit) {
    // Dead references and pieces outside the bounds are skipped, which keeps the indices below in
    // range; a bombed wall parked at -1000 drops out here too.
    for (const auto& ref : pieces) {
        const GameSetup* piece = ref.get();
        if (piece == nullptr || piece->transX < grid.minX || piece->transX > grid.maxX ||
            piece->transY < grid.minY || piece->transY > grid.maxY)
            continue;
        // Rows come from y and columns from x, both shifted to start at 0: with minX 2 and minY 3,
        // a piece at (4, 5) lands in row 2, column 2. The OR keeps the bits set by earlier lists.
        flags[static_cast<std::size_t>(piece->transY - grid.minY)][static_cast<std::size_t>(piece->transX - grid.minX)] |= bit;
    }
}

}  // namespace

std::optional<nlohmann::json> boardRows(Engine& engine) {
    (void)engine;
    const GameControl* control = liveInstance(GameControl::Instance);
    if (control == nullptr || !control->character.get()) return std::nullopt;
    CellGrid grid;
    // Only these two lists size the grid; pieces of the other lists that lie beyond it are left
    // out of the drawing.
    for (const auto* list : {&control->listCaro, &control->listWall}) {
        for (const auto& ref : *list) {
            if (const GameSetup* piece = ref.get()) grid.include(*piece);
        }
    }
    // Must come before the sizes are computed: with the starting bounds, maxX - minX would
    // overflow.
    if (grid.empty()) return std::nullopt;
    // Separate bits, because one cell can hold several pieces at once, such as a box on a goal on
    // floor: 8 + 4 + 1 = 13.
    constexpr char kFloor = 1, kWall = 2, kGoal = 4, kBox = 8, kKeeper = 16;
    std::vector<std::vector<char>> flags(static_cast<std::size_t>(grid.maxY - grid.minY + 1),
                                         std::vector<char>(static_cast<std::size_t>(grid.maxX - grid.minX + 1), 0));
    mark(control->listCaro, grid, flags, kFloor);
    mark(control->listWall, grid, flags, kWall);
    // Shares the wall bit, so these cells print as '#' like the ordinary walls.
    mark(control->listInviWall, grid, flags, kWall);
    mark(control->listPoint, grid, flags, kGoal);
    mark(control->listBox, grid, flags, kBox);
    mark({control->character}, grid, flags, kKeeper);
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& line : flags) {
        std::string row;
        for (char f : line) {
            // The order decides what shows when pieces overlap: wall, then box, then keeper, then
            // goal, then floor. A flag of 13 gives '*', and a keeper on a goal, 16 + 4 + 1 = 21,
            // gives '+'. A cell with no piece at all gives '-', which keeps it apart from bare
            // floor.
            if (f & kWall) row += '#';
            else if (f & kBox) row += (f & kGoal) ? '*' : '$';
            else if (f & kKeeper) row += (f & kGoal) ? '+' : '@';
            else if (f & kGoal) row += '.';
            else if (f & kFloor) row += ' ';
            else row += '-';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void describeGameState(Engine& engine, nlohmann::json& state) {
    if (const GameData* data = liveInstance(GameData::Instance)) {
        const auto back = static_cast<std::size_t>(data->backAndroid);
        // A value past the end of the table reads "unknown" instead of indexing beyond it.
        state["backAndroid"] = back < std::size(kBackNames) ? kBackNames[back] : "unknown";
        state["gold"] = data->get(data->gold);
        state["items"] = {{"boom", data->get(data->numberBoom)},
                          {"tele", data->get(data->numberTele)},
                          {"hint", data->get(data->numberHint)}};
        nlohmann::json settings = nlohmann::json::object();
        for (const SwitchRow& row : kDisplaySwitches) settings[row.name] = data->get(data->*row.key) != 0;
        state["settings"] = std::move(settings);
        state["stage"] = engine.scenes().activeName() == "level" ? data->numberStage : -1;
        if (const GameControl* control = liveInstance(GameControl::Instance)) {
            state["moves"] = control->moveNumber;
            state["pushes"] = control->pushNumber;
            state["redo"] = control->listRedo.size();
            state["stars"] = control->numberStar;
            state["isMove"] = control->isMove;
            state["endGame"] = control->endGame;
            // In the order of playback()'s values: 0 none, 1 hint, 2 bestRun. A new value needs
            // its name added here.
            constexpr const char* kPlaybackNames[] = {"none", "hint", "bestRun"};
            state["playback"] = kPlaybackNames[static_cast<std::size_t>(control->playback())];
            if (data->stageOpen) state["target"] = data->stageOpen->maxTarget;
            const std::optional<std::string> run =
                engine.prefs().getText(GameData::stageKey(data->bestRunInStage, data->numberStage));
            state["bestRun"] = run ? nlohmann::json(*run) : nlohmann::json(nullptr);
            if (!control->loadError.empty()) state["loadError"] = control->loadError;
            const SolvabilityWatch* watch = liveInstance(SolvabilityWatch::Instance);
            // Three answers are possible: true, false, or null when there is no watch or it has no
            // verdict.
            const std::optional<bool> solvable = watch != nullptr ? watch->solvable() : std::nullopt;
            state["solvable"] = solvable ? nlohmann::json(*solvable) : nlohmann::json(nullptr);
            if (const HintLadder* ladder = liveInstance(HintLadder::Instance)) state["hintNext"] = ladder->nextLeft();
        }
    }
    if (auto rows = boardRows(engine)) state["board"] = std::move(*rows);
    nlohmann::json panels = nlohmann::json::array();
    engine.world().visitActive([&](Object& object) {
        // Panels are recognised by their marker, not by a list of names, so a new panel that
        // carries it is reported under its object name.
        if (object.getComponent<ui::PanelMarker>() != nullptr) panels.push_back(object.name);
        return true;
    });
    state["panels"] = std::move(panels);
    const ScreenShape& shape = engine.screen().shape();
    state["layout"] = shape.layout() == ScreenLayout::Landscape ? "landscape" : "portrait";
    state["canvas"] = {shape.canvas.x, shape.canvas.y};
}

}  // namespace ck::scenes
