/*
 * Plays named animations on a few tracks and writes the resulting pose to the objects found under
 * this one by bone path. Calls that set or queue an animation look its name up and change track
 * state only; advance() then moves track time, starts queued entries that are due and applies the
 * pose. For each bone the pose is built from its rest pose, track after track, and the last result
 * is remembered as the start of the next blend. Everything in state_ belongs to one skeleton, so
 * syncSkeleton() has to run before indices or bones are used.
 */
#include "engine/anim/skeleton_animation.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animation_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace ck {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
// Frame times summed in floating point miss round numbers by a hair; without this slack an
// entry queued 1.3 s after another could start a frame late.
constexpr double kTimeEpsilon = 1e-6;

Vec2 lerp(Vec2 a, Vec2 b, float p) {
    return {std::lerp(a.x, b.x, p), std::lerp(a.y, b.y, p)};
}

}  // namespace

void SkeletonAnimation::Awake() {
    // Set before any lookup, because resolveBone() gives up while the player is not awake.
    state_.awake = true;
    if (data != state_.skeleton) {
        syncSkeleton();
    } else {
        // Tracks set before waking are kept; a copy made by instantiate carries the original's
        // bone handles, so every bone is looked up again under this object.
        for (std::size_t i = 0; i < state_.bones.size(); ++i) resolveBone(i);
    }
    if (auto* animations = services().find<AnimationSystem>()) animations->add(*this);
}

void SkeletonAnimation::OnDestroy() {
    if (auto* animations = services().find<AnimationSystem>()) animations->remove(*this);
}

// A change of data throws away tracks and bones, whose indices mean nothing in another skeleton;
// only the awake flag and the list of given warnings carry over. With the same data, just the
// bones whose object cannot be found are looked up again, so a child that is added later or
// replaced gets picked up.
void SkeletonAnimation::syncSkeleton() {
    if (data != state_.skeleton) {
        std::vector<std::string> warned = std::move(state_.warned);
        const bool awake = state_.awake;
        state_ = {};
        state_.skeleton = data;
        state_.warned = std::move(warned);
        state_.awake = awake;
        if (data != nullptr) state_.bones.resize(data->bones().size());
        for (std::size_t i = 0; i < state_.bones.size(); ++i) resolveBone(i);
        return;
    }
    for (std::size_t i = 0; i < state_.bones.size(); ++i) {
        if (object().world().get(state_.bones[i].object) == nullptr) resolveBone(i);
    }
}

// Walks the path one child name at a time: "hip/leg" looks for "hip" under this object, then for
// "leg" under that. An empty path means this object itself. A failed walk leaves the handle null
// and the bone is skipped when posing. The transform found at this moment becomes the rest pose
// that all keys are relative to.
void SkeletonAnimation::resolveBone(std::size_t index) {
    Bone& bone = state_.bones[index];
    bone.object = {};
    if (!state_.awake) return;
    World& world = object().world();
    ObjectId current = objectId();
    std::string_view rest = state_.skeleton->bones()[index].path;
    while (current && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        current = world.findChild(current, rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    const Object* found = world.get(current);
    if (found == nullptr || found->destroyed()) return;
    bone.object = current;
    const Transform& t = found->transform;
    bone.rest = {t.localPosition.xy(),
                 t.localRotation.angleRadians() / kDegreesToRadians,
                 {t.localScale.x, t.localScale.y}};
    bone.applied = bone.rest;
}

void SkeletonAnimation::warnOnce(const std::string& what) {
    if (std::find(state_.warned.begin(), state_.warned.end(), what) != state_.warned.end()) return;
    // Remembered by its full text, so that a call repeated every frame with the same bad name logs
    // once, while another name still gets its own line.
    state_.warned.push_back(what);
    if (Log* log = services().find<Log>())
        log->warn("skeleton animation on \"" + object().name + "\": " + what);
}

bool SkeletonAnimation::validTrack(int track) {
    if (track >= 0 && track < kTrackCount) return true;
    warnOnce("no track " + std::to_string(track));
    return false;
}

int SkeletonAnimation::lookUp(std::string_view name) {
    // First, so that the index returned belongs to the current data and a later sync does not wipe
    // the track just set.
    syncSkeleton();
    if (state_.skeleton == nullptr) {
        warnOnce("no skeleton data");
        return -1;
    }
    const int index = state_.skeleton->findAnimation(name);
    if (index < 0) warnOnce("unknown animation \"" + std::string(name) + "\"");
    return index;
}

const AnimationData& SkeletonAnimation::animationOf(const Entry& entry) const {
    return state_.skeleton->animations()[static_cast<std::size_t>(entry.animation)];
}

// Makes entry the current one, with time as the part of it already played. The blend begins at the
// same offset: an entry due at 1.00 but started at 1.02 is 0.02 s into both its keys and its
// blend. A track with nothing playing has nothing to blend from and starts at full strength.
void SkeletonAnimation::start(Track& track, const Entry& entry, double time) {
    // Blend from what is on screen, so replacing an entry in the middle of a blend does not jump.
    if (track.current && mixDuration > 0) {
        track.mixFrom.resize(state_.bones.size());
        for (std::size_t i = 0; i < state_.bones.size(); ++i) track.mixFrom[i] = state_.bones[i].applied;
        track.mixTime = time;
        track.mixLength = mixDuration;
    } else {
        track.mixFrom.clear();
    }
    track.current = entry;
    track.time = time;
}

bool SkeletonAnimation::setAnimation(int track, std::string_view name, bool loop) {
    if (!validTrack(track)) return false;
    // Looked up before the track is touched, so an unknown name leaves what is playing and queued
    // as it was.
    const int index = lookUp(name);
    if (index < 0) return false;
    Track& t = state_.tracks[track];
    t.queue.clear();
    start(t, {index, loop, 0}, 0);
    return true;
}

bool SkeletonAnimation::addAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!validTrack(track)) return false;
    const int index = lookUp(name);
    if (index < 0) return false;
    Track& t = state_.tracks[track];
    Entry entry{index, loop, 0};
    const Entry* before = !t.queue.empty() ? &t.queue.back() : t.current ? &*t.current : nullptr;
    // On an empty track the delay counts from now, since advance() runs the clock of a track that
    // only has a queue.
    if (before == nullptr) {
        t.time = 0;
        entry.startAfter = std::max(delay, 0.0f);
    } else if (delay > 0) {
        entry.startAfter = delay;
    } else {
        const float length = animationOf(*before).duration;
        float end = length;
        // A loop that is playing ends at its next full pass: with length 0.5 and time 1.2,
        // ceil(2.4) is 3, so the end is 1.5. The slack keeps a time a hair past 1.0 from waiting
        // for another whole pass. A loop still in the queue counts as a single pass.
        if (before == &*t.current && before->loop) {
            end = length * std::max(1.0f, static_cast<float>(std::ceil((t.time - kTimeEpsilon) / length)));
        }
        entry.startAfter = std::max(end + delay, 0.0f);
    }
    t.queue.push_back(entry);
    return true;
}

void SkeletonAnimation::clearTrack(int track) {
    if (!validTrack(track)) return;
    // Drops the queue and any blend as well. The bones are not put back here: if no other track
    // plays, they keep the pose last written.
    state_.tracks[track] = {};
}

std::string SkeletonAnimation::currentAnimation(int track) const {
    if (track < 0 || track >= kTrackCount || state_.skeleton == nullptr) return {};
    const Track& t = state_.tracks[track];
    return t.current ? animationOf(*t.current).name : std::string{};
}

float SkeletonAnimation::trackTime(int track) const {
    if (track < 0 || track >= kTrackCount) return 0;
    const Track& t = state_.tracks[track];
    return t.current ? static_cast<float>(t.time) : 0.0f;
}

float SkeletonAnimation::sampleTime(const Track& track) const {
    const double length = animationOf(*track.current).duration;
    // A finished animation holds its last pose, while a loop wraps: time 1.2 with length 0.5
    // samples at 0.2.
    if (!track.current->loop) return static_cast<float>(std::min(track.time, length));
    return static_cast<float>(std::fmod(track.time, length));
}

// A waiting queue or a running blend counts as motion even when the current animation has ended.
// The pose at the end is already applied by the advance() that reaches it, so a false here leaves
// no step undone.
bool SkeletonAnimation::moving() const {
    if (state_.skeleton == nullptr) return false;
    const auto& animations = state_.skeleton->animations();
    return std::any_of(std::begin(state_.tracks), std::end(state_.tracks), [&](const Track& t) {
        if (!t.queue.empty() || !t.mixFrom.empty()) return true;
        if (!t.current) return false;
        const auto index = static_cast<std::size_t>(t.current->animation);
        return t.current->loop || index >= animations.size() || t.time < animations[index].duration;
    });
}

void SkeletonAnimation::advance(float dt) {
    syncSkeleton();
    if (state_.skeleton == nullptr) return;
    // Blends run on the scaled time too, and a negative timeScale holds the pose instead of
    // playing backwards.
    const double scaled = std::max(static_cast<double>(dt) * timeScale, 0.0);
    for (Track& track : state_.tracks) {
        if (!track.current && track.queue.empty()) continue;
        track.time += scaled;
        track.mixTime += scaled;
        // A loop, since one long frame can pass several entries: at time 0.25 with two entries due
        // after 0.1 each, the first starts at 0.15 and the second at 0.05. Carrying the rest over
        // keeps queued timing independent of the frame rate.
        while (!track.queue.empty() && track.time >= track.queue.front().startAfter - kTimeEpsilon) {
            // Copied, because pop_front() destroys the element.
            const Entry next = track.queue.front();
            track.queue.pop_front();
            start(track, next, std::max(track.time - next.startAfter, 0.0));
        }
        // An empty mixFrom is the sign that no blend runs, which moving() and applyPose() both
        // rely on.
        if (!track.mixFrom.empty() && track.mixTime >= track.mixLength) track.mixFrom.clear();
    }
    applyPose();
}

void SkeletonAnimation::applyPose() {
    const bool playing = std::any_of(std::begin(state_.tracks), std::end(state_.tracks),
                                     [](const Track& t) { return t.current.has_value(); });
    // With nothing playing the transforms are left alone, also while a first entry waits out its
    // delay.
    if (!playing) return;
    World& world = object().world();
    for (std::size_t b = 0; b < state_.bones.size(); ++b) {
        Bone& bone = state_.bones[b];
        const std::uint8_t channels = state_.skeleton->channels(b);
        Object* target = world.get(bone.object);
        if (channels == 0 || target == nullptr || target->destroyed()) continue;

        // Tracks are laid over each other in index order: a channel keyed by a later track
        // replaces the earlier result, and one it does not key passes through.
        Pose pose = bone.rest;
        for (const Track& track : state_.tracks) {
            if (!track.current) continue;
            Pose keyed = pose;
            const AnimationData& animation = animationOf(*track.current);
            const float time = sampleTime(track);
            for (const BoneTimeline& timeline : animation.timelines) {
                if (timeline.bone != b) continue;
                // Position and rotation keys are offsets added to the rest pose, whereas scale
                // keys multiply it: a rest scale of 2 with a key of 1.5 gives 3.
                if (!timeline.position.empty())
                    keyed.position = bone.rest.position + sampleKeys(timeline.position, time, {});
                if (!timeline.rotation.empty())
                    keyed.degrees = bone.rest.degrees + sampleKeys(timeline.rotation, time);
                if (!timeline.scale.empty()) {
                    const Vec2 factor = sampleKeys(timeline.scale, time, {1, 1});
                    keyed.scale = {bone.rest.scale.x * factor.x, bone.rest.scale.y * factor.y};
                }
            }
            // At 0.05 s into a blend of 0.2 s, p is 0.25, a quarter of the way from the old pose
            // to the new. The index is in range because start() sizes mixFrom to the bones and a
            // change of skeleton clears the tracks.
            if (!track.mixFrom.empty()) {
                const auto p = static_cast<float>(std::clamp(track.mixTime / track.mixLength, 0.0, 1.0));
                const Pose& from = track.mixFrom[b];
                keyed = {lerp(from.position, keyed.position, p), std::lerp(from.degrees, keyed.degrees, p),
                         lerp(from.scale, keyed.scale, p)};
            }
            pose = keyed;
        }

        Transform& t = target->transform;
        // Writes only the channels the skeleton reports for this bone, and only x and y, so that
        // depth and unreported channels stay free for other code to set.
        if (channels & kChannelPosition) {
            t.localPosition.x = pose.position.x;
            t.localPosition.y = pose.position.y;
        }
        if (channels & kChannelRotation) t.localRotation = Quat::fromAngle(pose.degrees * kDegreesToRadians);
        if (channels & kChannelScale) {
            t.localScale.x = pose.scale.x;
            t.localScale.y = pose.scale.y;
        }
        // Kept for start(), which blends from it when the next entry takes over.
        bone.applied = pose;
    }
}

}  // namespace ck
