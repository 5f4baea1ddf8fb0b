// The scene loader: every scene that starts a load holds one, with its loading screen as its
// first child (hidden until a load starts; nothing hides it again, it goes with its scene).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class LoadScene : public ComponentOf<LoadScene> {
public:
    static inline LoadScene* Instance = nullptr;

    ObjectId slider;  // the loading screen's ProgressBar

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Starts loading scene indext as a routine owned by caller: it shows the loading screen and
    // sets the bar to the load's progress / 0.9 every frame until the load is done.
    void LoadAsynScene(Component& caller, std::int32_t indext);
    // The boot variant: writes the bar only once the scaled progress passes 0.4.
    void LoadAsynSceneFirst(Component& caller, std::int32_t indext);
};

// What a loader's bar shows for the engine's raw load progress (0 to 0.9 before the switch):
// progress / 0.9, clamped to 0..1.
[[nodiscard]] float loadBarValue(float progress) noexcept;
// The boot variant: the same value, but only above the 0.4 the boot timer fills; nothing below.
[[nodiscard]] std::optional<float> bootBarValue(float progress) noexcept;

// The boot controller: fills the boot bar to 0.4 over waittime seconds, then hands over to the
// real load of the title scene.
class LoadSceneControl : public ComponentOf<LoadSceneControl> {
public:
    ObjectId slider;
    float waittime = 2;
    bool check = false;

    void Update() override;
};

}  // namespace ck
