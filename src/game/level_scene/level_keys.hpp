// Keyboard play in the level scene: each key does what a finger on its on-screen control would,
// and only while that control could be touched, so an open panel or the hint overlay stops the
// keys exactly as it stops touches.
//
// Holding keys: arrows and WASD hold a direction control, Z and Backspace the undo control, Y (and
// Ctrl+Y, Ctrl+Shift+Z) the redo control. The
// release of a held key ends the hold (CheckEnter); if another held key is still down, its
// control is pressed again, as a finger sliding onto it would. R replays the stage from its start,
// at once while nothing has been done yet; with moves made the first R only shows restartNotice
// for restartNoticeSeconds, and a second R while it shows replays. The notice goes as soon as a
// panel covers the replay control.
//
// P pauses while the top bar's pause control could be touched and continues while the pause
// panel's continue button could; Enter presses the main button of whichever panel is on top
// (kEnterButtons, see game/input/main_button.hpp). Ctrl+C copies the moves (copy_moves.hpp).
// Space held while a hint plays plays it four times as fast (GameControl::SetFastPlayback).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/input_event.hpp"

namespace ck {

class LevelKeys : public ComponentOf<LevelKeys> {
public:
    enum class Action : std::uint8_t { Up, Down, Left, Right, Undo, Replay, Redo };
    static constexpr std::size_t kActionCount = 7;

    struct Binding {
        int key;
        Action action;
    };

    std::vector<Binding> bindings{
        {key::kUp, Action::Up},       {'w', Action::Up},
        {key::kDown, Action::Down},   {'s', Action::Down},
        {key::kLeft, Action::Left},   {'a', Action::Left},
        {key::kRight, Action::Right}, {'d', Action::Right},
        {'z', Action::Undo},          {key::kBackspace, Action::Undo},
        {'r', Action::Replay},
        {'y', Action::Redo},  // Ctrl+Y too; Ctrl+Shift+Z redoes instead of undoing (press())
    };
    // The on-screen control of each action, in Action order (btUp, btDown, btLeft, btRight, btUndo,
    // btReset, btRedo).
    std::array<ObjectId, kActionCount> controls{};

    // Shown over the board after a first R with moves made (hidden in the scene data).
    ObjectId restartNotice;
    float restartNoticeSeconds = 2.0f;

    static constexpr int kPauseKey = 'p';
    // With Ctrl: the moves so far, or on the end panel the solution, to the clipboard (copy_moves.hpp).
    static constexpr int kCopyKey = 'c';
    // The main button of each panel the level scene shows: end panel, pause panel, skill panel,
    // shop, help panel, load-error message, the gift's reward panels.
    static constexpr std::array<std::string_view, 10> kEnterButtons{
        "btNext",        "btContinue", "btConfirm",      "btCloseShop", "btHelpClose",
        "btBackToTitle", "btGiftGet",  "btVideoGiftGet", "btWheelGet",  "btGiftGetX3"};

    void Update() override;

private:
    [[nodiscard]] bool reachable(Action action) const;
    void act(Action action);
    void press(Binding binding);
    void release(const Binding& binding);
    void togglePause() const;
    void replay();
    void showNotice(bool shown);
    void countDownNotice();

    std::vector<Binding> held_;  // held direction and undo keys, oldest first
    float noticeLeft_ = 0;       // seconds the restart notice still shows; 0 when hidden
};

}  // namespace ck
