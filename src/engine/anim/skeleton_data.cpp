/*
 * Collects bones, animations and keys into a shared skeleton description, and samples key lists at
 * a given time. Keys go to the animation started last, so that animation and the bone they name
 * must be added before them. A mistake does not stop the chain of calls: the first message is
 * kept, and build() returns it in place of the data. Sampling relies on the rising key times that
 * the builder enforces.
 */
#include "engine/anim/skeleton_data.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ck {

// Position and scale keys without rotation keys give 1 | 4 = 5.
std::uint8_t BoneTimeline::channels() const noexcept {
    std::uint8_t bits = 0;
    if (!position.empty()) bits |= kChannelPosition;
    if (!rotation.empty()) bits |= kChannelRotation;
    if (!scale.empty()) bits |= kChannelScale;
    return bits;
}

int SkeletonData::findAnimation(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        if (animations_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// The pair of keys around time: index of the key at or before it (the last one when past the
// end) and the fraction towards the next key.
template <class Key>
std::pair<std::size_t, float> locate(const std::vector<Key>& keys, float time) {
    // Past this check at least one key lies before time, so the subtraction of 1 below cannot wrap
    // under zero. The list must not be empty; both callers return early for that.
    if (time <= keys.front().time) return {0, 0.0f};
    // Finds the first key later than time. With keys at 0, 0.6 and 1.2 and time 0.9 that is key 2,
    // so index is 1 and the fraction is 0.3 / 0.6 = 0.5.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const auto index = static_cast<std::size_t>(after - keys.begin()) - 1;
    // The fraction 0 also tells the callers to leave index + 1 alone, which for the last key would
    // be past the end.
    if (index + 1 >= keys.size() || keys[index].curve == KeyCurve::Stepped) return {index, 0.0f};
    const float span = keys[index + 1].time - keys[index].time;
    return {index, span > 0 ? (time - keys[index].time) / span : 1.0f};
}

}  // namespace

Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float time, Vec2 neutral) noexcept {
    if (keys.empty()) return neutral;
    const auto [index, fraction] = locate(keys, time);
    if (fraction <= 0) return keys[index].value;
    const Vec2 a = keys[index].value;
    const Vec2 b = keys[index + 1].value;
    return {std::lerp(a.x, b.x, fraction), std::lerp(a.y, b.y, fraction)};
}

float sampleKeys(const std::vector<AngleKey>& keys, float time) noexcept {
    if (keys.empty()) return 0;
    const auto [index, fraction] = locate(keys, time);
    if (fraction <= 0) return keys[index].degrees;
    // Degrees blend as plain numbers and take no shorter way round: halfway from 350 to 10 is 180,
    // not 0.
    return std::lerp(keys[index].degrees, keys[index + 1].degrees, fraction);
}

void SkeletonDataBuilder::fail(std::string message) {
    // An empty error_ stands for "no mistake so far", which is what build() tests.
    if (error_.empty()) error_ = std::move(message);
}

SkeletonDataBuilder& SkeletonDataBuilder::bone(std::string name) {
    // The copy has to be made before name is moved from in the call below.
    std::string path = name;
    return bone(std::move(name), std::move(path));
}

SkeletonDataBuilder& SkeletonDataBuilder::bone(std::string name, std::string path) {
    const bool known =
        std::any_of(bones_.begin(), bones_.end(), [&](const BoneData& b) { return b.name == name; });
    if (known) fail("bone \"" + name + "\" is given twice");
    bones_.push_back({std::move(name), std::move(path)});
    return *this;
}

SkeletonDataBuilder& SkeletonDataBuilder::animation(std::string name, float duration) {
    const bool known = std::any_of(animations_.begin(), animations_.end(),
                                   [&](const AnimationData& a) { return a.name == name; });
    if (known) fail("animation \"" + name + "\" is given twice");
    // Written as a negation so that NaN is refused as well.
    if (!(duration > 0)) fail("animation \"" + name + "\" needs a positive duration");
    animations_.push_back({std::move(name), duration, {}});
    return *this;
}

// Finds or creates the bone's timeline in the latest animation, or records a mistake and returns
// null. The pointer leads into a vector that later calls may grow, so callers use it at once and
// do not keep it.
BoneTimeline* SkeletonDataBuilder::timeline(std::string_view bone, const char* channel) {
    if (animations_.empty()) {
        fail(std::string(channel) + " keys of \"" + std::string(bone) + "\" before any animation");
        return nullptr;
    }
    const auto found =
        std::find_if(bones_.begin(), bones_.end(), [&](const BoneData& b) { return b.name == bone; });
    AnimationData& animation = animations_.back();
    if (found == bones_.end()) {
        fail("animation \"" + animation.name + "\" keys unknown bone \"" + std::string(bone) + "\"");
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(found - bones_.begin());
    for (BoneTimeline& existing : animation.timelines) {
        // Position, rotation and scale calls for one bone share a single timeline per animation.
        if (existing.bone == index) return &existing;
    }
    animation.timelines.push_back({index, {}, {}, {}});
    return &animation.timelines.back();
}

template <class Key>
void SkeletonDataBuilder::checkKeys(const std::vector<Key>& keys, std::string_view bone,
                                    const char* channel) {
    const AnimationData& animation = animations_.back();
    const std::string where =
        std::string(channel) + " keys of \"" + std::string(bone) + "\" in \"" + animation.name + "\"";
    if (keys.empty()) fail(where + " are empty");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!(keys[i].time >= 0 && keys[i].time <= animation.duration))
            fail(where + " leave the animation's time");
        // Equal times are refused too, which keeps the span that locate() divides by above zero.
        if (i > 0 && !(keys[i].time > keys[i - 1].time)) fail(where + " are not in rising time order");
    }
}

SkeletonDataBuilder& SkeletonDataBuilder::position(std::string_view bone, std::vector<Vec2Key> keys) {
    if (BoneTimeline* t = timeline(bone, "position")) {
        // Has to run before the new keys are moved in, while the list still shows whether an
        // earlier call filled it.
        if (!t->position.empty()) fail("position keys of \"" + std::string(bone) + "\" are given twice");
        checkKeys(keys, bone, "position");
        t->position = std::move(keys);
    }
    return *this;
}

SkeletonDataBuilder& SkeletonDataBuilder::rotation(std::string_view bone, std::vector<AngleKey> keys) {
    if (BoneTimeline* t = timeline(bone, "rotation")) {
        if (!t->rotation.empty()) fail("rotation keys of \"" + std::string(bone) + "\" are given twice");
        checkKeys(keys, bone, "rotation");
        t->rotation = std::move(keys);
    }
    return *this;
}

SkeletonDataBuilder& SkeletonDataBuilder::scale(std::string_view bone, std::vector<Vec2Key> keys) {
    if (BoneTimeline* t = timeline(bone, "scale")) {
        if (!t->scale.empty()) fail("scale keys of \"" + std::string(bone) + "\" are given twice");
        checkKeys(keys, bone, "scale");
        t->scale = std::move(keys);
    }
    return *this;
}

// Copies the lists instead of moving them, so the builder keeps its contents and can be built
// again.
Result<std::shared_ptr<const SkeletonData>> SkeletonDataBuilder::build() const {
    if (!error_.empty()) return Error{"skeleton: " + error_};
    auto data = std::make_shared<SkeletonData>(SkeletonData::BuildKey{});
    data->bones_ = bones_;
    data->animations_ = animations_;
    data->channels_.assign(bones_.size(), 0);
    for (const AnimationData& animation : animations_) {
        // Bits add up over all animations: if one keys a bone's rotation (2) and another its
        // position (1), the mask is 3. The index is in range because timeline() only stores
        // indices of bones it found.
        for (const BoneTimeline& timeline : animation.timelines)
            data->channels_[timeline.bone] |= timeline.channels();
    }
    return std::shared_ptr<const SkeletonData>(std::move(data));
}

}  // namespace ck
