// The headless automation console: one command per line in, one JSON object per line out.
// It drives the real game: commands become pointer and key events and fixed 1/60 s frames.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/console/command_reader.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {

// What the console needs from the rest of the program; a hook left empty answers
// "not available" (or null in `state`).
struct ConsoleHooks {
    std::function<Status(const std::string& file)> screenshot;
    // Adds the game's fields to a `state` answer (board, moves, gold, panels, ...).
    std::function<void(nlohmann::json& state)> gameState;
    // Design-unit centre of a board cell, when a stage is open and the cell is on the board.
    std::function<std::optional<Vec2>(int column, int row)> cellCentre;
    // True while a step or an undo step is animating (the `move` command waits for it).
    std::function<bool()> stepUnderWay;
    std::function<std::optional<int>()> moveCount;
    std::function<std::vector<std::string>()> drainAudio;
    // True once the process was asked to end (a stop signal): a running command stops between
    // frames and the console ends as at the end of its input.
    std::function<bool()> stopRequested;
    // The game's searches on threads of their own (is the stage still solvable, the hint from
    // here): whether one is under way or due, and a wait until the one under way has answered.
    // `settle` uses them so that a headless run sees their answers on the same frame every time.
    std::function<bool()> backgroundBusy;
    std::function<void()> waitBackground;
};

class Console {
public:
    Console(Engine& engine, ConsoleHooks hooks);

    // Runs one line and returns its answer; a bad line answers ok:false and the run goes on.
    [[nodiscard]] nlohmann::json execute(std::string_view line);
    [[nodiscard]] bool finished() const noexcept { return finished_; }

    // Reads commands until quit, end of input or a stop; commits the store before returning.
    int run(std::istream& in, std::ostream& out);

    void advance(int frames);

private:
    nlohmann::json run(const Command& command);
    // As execute, reading the text of a paste from `in`.
    nlohmann::json executeWithText(std::string_view line, std::istream& in);
    // Key down and up over two frames, with the held keys down around it.
    void pressKey(int code, const std::vector<int>& held);
    nlohmann::json tapAt(Vec2 position);
    nlohmann::json press(const Command& command);
    nlohmann::json move(const std::string& letters);
    nlohmann::json settle();
    nlohmann::json state();
    nlohmann::json find(const std::string& name);
    nlohmann::json objects();
    [[nodiscard]] std::optional<Vec2> centreOf(const std::string& name) const;
    [[nodiscard]] bool stopping() const;

    Engine& engine_;
    ConsoleHooks hooks_;
    bool finished_ = false;
};

// One JSON line; invalid UTF-8 in echoed input is replaced rather than thrown on.
[[nodiscard]] std::string toLine(const nlohmann::json& answer);

}  // namespace ck
