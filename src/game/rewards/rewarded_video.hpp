// Asking the ads bridge for a rewarded video on behalf of a screen.
//
// requestRewardedVideo(self, onReward, onNoReward) stores the pair on the live AndroidAgent and
// asks for the video. Contract:
//  - onReward runs once the video paid out; onNoReward once it failed (may be null: then a video
//    that pays nothing calls nothing back). Closing the video answers neither: the reward may
//    still follow the close.
//  - Either may run before this returns (the desktop stand-in pays at once; a bridge that cannot
//    show videos fails at once), so a screen clears its "may ask" flag *before* calling this and
//    sets it again in onNoReward.
//  - With no agent at all nothing can be shown: onNoReward runs at once.
//  - The callbacks hold a weak reference to self: an answer arriving after self's object is gone
//    (the scene changed while the video played) calls nothing.
#pragma once

#include "engine/core/component_ref.hpp"
#include "game/platform/android_agent.hpp"

namespace ck {

template <class T>
void requestRewardedVideo(T& self, void (T::*onReward)(), void (T::*onNoReward)() = nullptr) {
    const ComponentRef<T> weak(&self);
    auto guarded = [weak](void (T::*operation)()) -> std::function<void()> {
        if (operation == nullptr) return {};
        return [weak, operation] {
            if (T* live = weak.get()) (live->*operation)();
        };
    };
    AndroidAgent* agent = liveInstance(AndroidAgent::instance);
    if (agent == nullptr) {
        if (onNoReward != nullptr) (self.*onNoReward)();
        return;
    }
    agent->setRewardedVideoFun(guarded(onReward), guarded(onNoReward));
    agent->showRewardedVideo();
}

}  // namespace ck
