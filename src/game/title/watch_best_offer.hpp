// The stage grid's offer to watch a completed stage's best run again: a long press (or a right
// click) on the stage's icon opens the panel, which names the run's moves and, when the saved run
// still solves the stage, offers btWatchBest; that opens the stage and plays the run there.
//
// Lives beside the title scene controller; main thread only.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ck {

class WatchBestOffer : public ComponentOf<WatchBestOffer> {
public:
    static inline WatchBestOffer* Instance = nullptr;

    ObjectId panel;      // "panelWatchBest", in the pop-up layout
    ObjectId textStage;  // "Stage N"
    ObjectId textRun;    // the run's moves, or why there is none
    ObjectId watch;      // btWatchBest

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Opens the panel for stage `stageIndex` (0-based); nothing for a stage not yet completed.
    void Offer(std::int32_t stageIndex);
    // Opens the offered stage and plays its run.
    void Watch();
    void Close();

private:
    std::int32_t offered_ = -1;
};

}  // namespace ck
