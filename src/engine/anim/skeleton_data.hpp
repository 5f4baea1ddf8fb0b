// The shared, immutable description of an animated figure: its bones (child objects of the
// animated object, found by path) and its named animations, each a set of keyframe timelines per
// bone. Several players share one SkeletonData through a shared_ptr; nothing changes it after
// build().
//
// Keys are relative to the bone's rest pose, which is the bone object's placement when the
// player finds it: position keys are offsets added to the rest position (x, y; z is untouched),
// rotation keys are degrees added to the rest angle about z, scale keys are factors of the rest
// scale (x, y). A channel that an animation does not key sits at rest while it plays; a channel
// that no animation keys is never written. Between two keys the value is interpolated linearly,
// or held until the next key when the earlier key is Stepped. Before the first key a timeline
// reads its first key, after the last its last.
//
// Written in scene data as:
//   SkeletonDataBuilder{}
//       .bone("body").bone("head", "body/head")
//       .animation("idle", 1.2f)
//           .rotation("head", {{0, 0}, {0.6f, 4}, {1.2f, 0}})
//       .animation("walk", 0.5f)
//           .position("body", {{0, {0, 0}}, {0.25f, {0, -4}}, {0.5f, {0, 0}}})
//       .build();
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/result.hpp"

namespace ck {

enum class KeyCurve : std::uint8_t { Linear, Stepped };

struct Vec2Key {
    float time = 0;  // seconds from the start of the animation
    Vec2 value;
    KeyCurve curve = KeyCurve::Linear;  // how the value goes on to the next key
};

struct AngleKey {
    float time = 0;
    float degrees = 0;
    KeyCurve curve = KeyCurve::Linear;
};

// Channels of a bone, as bits.
enum BoneChannel : std::uint8_t {
    kChannelPosition = 1,
    kChannelRotation = 2,
    kChannelScale = 4,
};

struct BoneTimeline {
    std::size_t bone = 0;  // index into SkeletonData::bones()
    std::vector<Vec2Key> position;
    std::vector<AngleKey> rotation;
    std::vector<Vec2Key> scale;

    [[nodiscard]] std::uint8_t channels() const noexcept;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds of one cycle
    std::vector<BoneTimeline> timelines;
};

struct BoneData {
    std::string name;
    std::string path;  // from the animated object, "a/b" or "#0/b"; empty = the object itself
};

class SkeletonData {
public:
    // Only the builder makes one: the key keeps every other caller out while letting
    // std::make_shared reach the constructor.
    class BuildKey {
        friend class SkeletonDataBuilder;
        BuildKey() = default;
    };
    explicit SkeletonData(BuildKey) {}

    [[nodiscard]] const std::vector<BoneData>& bones() const noexcept { return bones_; }
    [[nodiscard]] const std::vector<AnimationData>& animations() const noexcept { return animations_; }
    // Index into animations(), or -1.
    [[nodiscard]] int findAnimation(std::string_view name) const noexcept;
    // The channels of bone that any animation keys (the ones a player writes).
    [[nodiscard]] std::uint8_t channels(std::size_t bone) const noexcept { return channels_[bone]; }

private:
    friend class SkeletonDataBuilder;
    std::vector<BoneData> bones_;
    std::vector<AnimationData> animations_;
    std::vector<std::uint8_t> channels_;
};

// Values of a timeline at time seconds (see the header comment); the neutral value when empty.
[[nodiscard]] Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 neutral) noexcept;
[[nodiscard]] float sampleKeys(const std::vector<AngleKey>& keys, float time) noexcept;

// Builds a SkeletonData; the first mistake (an unknown bone, a name given twice, keys out of
// order or outside the animation, a duration that is not positive) is what build() reports.
class SkeletonDataBuilder {
public:
    SkeletonDataBuilder& bone(std::string name);  // the path is the name
    SkeletonDataBuilder& bone(std::string name, std::string path);
    // Starts an animation; the timelines that follow belong to it.
    SkeletonDataBuilder& animation(std::string name, float duration);
    SkeletonDataBuilder& position(std::string_view bone, std::vector<Vec2Key> keys);
    SkeletonDataBuilder& rotation(std::string_view bone, std::vector<AngleKey> keys);
    SkeletonDataBuilder& scale(std::string_view bone, std::vector<Vec2Key> keys);

    [[nodiscard]] Result<std::shared_ptr<const SkeletonData>> build() const;

private:
    BoneTimeline* timeline(std::string_view bone, const char* channel);
    template <class Key>
    void checkKeys(const std::vector<Key>& keys, std::string_view bone, const char* channel);
    void fail(std::string message);

    std::vector<BoneData> bones_;
    std::vector<AnimationData> animations_;
    std::string error_;
};

}  // namespace ck
