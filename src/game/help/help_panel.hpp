// The controls help panel, shared by the title scene and the level scene. Its component lives on
// an always-active object and holds the panel (a pop-up in the shared layout) by handle.
//
// Open pops the panel up over whatever is showing and gives the Back key to it (state Help),
// remembering the state it replaces; Close hides it and hands that state back, so Back then
// closes the panel under it (the pause panel) or, with nothing under it, asks to quit. Opening an
// open panel or closing a closed one changes nothing.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

class HelpPanel : public ComponentOf<HelpPanel> {
public:
    static inline HelpPanel* Instance = nullptr;
    static constexpr float kPopTime = 0.3f;

    ObjectId panel;  // root of the pop-up: window child 0, content the window's child 0

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    [[nodiscard]] bool isOpen() const noexcept { return open_; }

private:
    GameData::BackAndroid under_ = GameData::BackAndroid::Nothing;
    bool open_ = false;
};

}  // namespace ck
