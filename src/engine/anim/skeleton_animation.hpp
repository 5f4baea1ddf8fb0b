// Plays the animations of a SkeletonData on the bones under its object (the character's visual).
//
// Contract:
//  - Bones are found by path under this object when the component wakes; a bone not found then
//    is looked for again every frame until it exists. A bone whose object is being destroyed is
//    skipped. Only the channels that some animation of the skeleton keys are written.
//  - setAnimation starts an animation at once on a track and drops what was queued there;
//    addAnimation queues one after the last entry of the track. With delay > 0 the queued entry
//    starts delay seconds after the entry before it started; with delay <= 0 it starts when the
//    entry before ends (for a looping one: the end of the cycle that is playing), plus delay.
//    On an empty track the delay counts from the call.
//  - When an entry replaces another, the bones blend from their last pose to the new animation
//    over mixDuration seconds (0 = cut).
//  - A looping entry wraps; a non-looping one holds its last frame until replaced.
//  - An unknown animation name, a track outside [0, kTrackCount) or a missing skeleton logs one
//    warning per name and changes nothing.
//  - Time advances in AnimationSystem::update, scaled by timeScale, while the component is
//    enabled and its object active. Tracks apply in index order; a higher track's keyed
//    channels cover the lower ones'. The game uses track 0 only.
//  - Changing data resets every track.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace ck {

class AnimationSystem;

class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
public:
    static constexpr int kTrackCount = 4;
    static constexpr float kDefaultMix = 0.1f;

    std::shared_ptr<const SkeletonData> data;
    float timeScale = 1.0f;
    float mixDuration = kDefaultMix;  // seconds

    // Both return false (and change nothing) for an unknown name or track.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool addAnimation(int track, std::string_view name, bool loop, float delay);
    // Stops the track; its bones keep the pose they have.
    void clearTrack(int track);

    // Name of the entry playing on track, empty when none.
    [[nodiscard]] std::string currentAnimation(int track) const;
    // Seconds the current entry of track has played (not wrapped), 0 when none.
    [[nodiscard]] float trackTime(int track) const;
    // Whether the pose still changes with time: some track loops, blends, has an entry queued
    // or has not reached the end of its entry. False once every track holds its last frame.
    [[nodiscard]] bool moving() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    struct Pose {
        Vec2 position;
        float degrees = 0;
        Vec2 scale{1, 1};
    };
    struct Bone {
        ObjectId object;
        Pose rest;
        Pose applied;  // last written; where a crossfade starts
    };
    struct Entry {
        int animation = -1;  // index into the skeleton's animations
        bool loop = false;
        float startAfter = 0;  // seconds after the entry before it started
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        // Seconds since the current entry started (or the empty track was given one); double so
        // that an idle loop playing for hours keeps its frame-sized steps.
        double time = 0;
        double mixTime = 0;
        float mixLength = 0;
        std::vector<Pose> mixFrom;  // per bone; empty when not blending
    };
    // Everything that changes while playing, so a new skeleton resets it with one assignment.
    struct State {
        std::shared_ptr<const SkeletonData> skeleton;
        std::vector<Bone> bones;
        Track tracks[kTrackCount];
        std::vector<std::string> warned;
        bool awake = false;
    };

    void advance(float dt);
    void syncSkeleton();
    void resolveBone(std::size_t index);
    [[nodiscard]] bool validTrack(int track);
    [[nodiscard]] int lookUp(std::string_view name);
    void warnOnce(const std::string& what);
    void start(Track& track, const Entry& entry, double time);
    void applyPose();
    [[nodiscard]] const AnimationData& animationOf(const Entry& entry) const;
    [[nodiscard]] float sampleTime(const Track& track) const;

    State state_;
};

}  // namespace ck
