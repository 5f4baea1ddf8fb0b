/*
 * Imitates playback by bookkeeping: each voice has a state and a countdown, and control calls
 * change these and append a text line. A clip's cached payload is just its length in seconds,
 * which play() copies into the voice and update() counts down. openClip() has to come before
 * play(), which looks the id up in the cache. Calls whose voice id finds nothing change and record
 * nothing.
 */
#include "engine/audio/null_audio_device.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/audio/clip_duration.hpp"
#include "engine/audio/clip_path.hpp"

namespace ck {

namespace {

// Bounded like the log: a run that nobody drains must not grow without end.
constexpr std::size_t kMaxKeptEvents = 4096;
// Game time arrives as a sum of float frame times; without the slack, a clip of exactly 15 frames
// could be found still playing after the 15th frame by a rounding error.
constexpr double kEndSlack = 1e-6;

std::string formatVolume(float volume) {
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that reads back as the same
    // float, whatever the locale: 0.7f becomes "0.7", not "0.699999988".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, volume);
    return error == std::errc{} ? std::string(buffer, end) : std::string("?");
}

}  // namespace

NullAudioDevice::NullAudioDevice(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), clips_(log) {}

void NullAudioDevice::defineClip(std::string name, double seconds) {
    // Defining a name again replaces its length; a negative length becomes 0.
    defined_[std::move(name)] = std::max(seconds, 0.0);
}

Result<ClipId> NullAudioDevice::openClip(std::string_view name, VoiceKind kind) {
    // The cache runs this loader once per name and kind, so one sound used as both Effect and
    // Stream gets two ids. Defined clips are looked up before the disk is touched.
    return clips_.open(name, kind, [this](std::string_view clipName) -> Result<double> {
        if (const auto it = defined_.find(std::string(clipName)); it != defined_.end()) return it->second;
        Result<std::filesystem::path> file = findClipFile(folder_, clipName);
        if (!file) return Error{file.error()};
        return readClipDuration(file.value());
    });
}

double NullAudioDevice::clipLength(ClipId clip) const {
    const auto* entry = clips_.find(clip);
    // The dereference holds because find() returns only entries that have a payload.
    return entry != nullptr ? *entry->payload : 0.0;
}

std::string NullAudioDevice::uniqueLabel(std::string_view wanted) const {
    const std::string base = wanted.empty() ? std::string("voice") : std::string(wanted);
    const auto taken = [this](const std::string& label) {
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const std::optional<Voice>& v) { return v && v->label == label; });
    };
    std::string label = base;
    // If "music" and "music#2" are open, the next one becomes "music#3". Closing a voice frees its
    // label for reuse.
    for (int n = 2; taken(label); ++n) label = base + "#" + std::to_string(n);
    return label;
}

VoiceId NullAudioDevice::openVoice(VoiceKind kind, std::string_view label) {
    Voice voice{uniqueLabel(label), kind};
    return voices_.add(std::move(voice));
}

void NullAudioDevice::closeVoice(VoiceId voice) {
    voices_.remove(voice);
}

void NullAudioDevice::play(VoiceId voice, ClipId clip, float volume, bool loop) {
    Voice* v = find(voice);
    const auto* entry = clips_.find(clip);
    // A clip plays only on a voice of the kind it was opened for; a mismatch is dropped without a
    // line.
    if (v == nullptr || entry == nullptr || entry->kind != v->kind) return;
    if (v->kind == VoiceKind::Stream) {
        // One stream sounds at a time, as with the mixer's single music channel.
        for (auto& other : voices_) {
            // This pass stops `v` too, so its own state must be set after the loop. The streams
            // cut off here get no "stop" line.
            if (other && other->kind == VoiceKind::Stream) other->state = State::Stopped;
        }
    }
    v->state = State::Playing;
    v->loop = loop;
    v->volume = clampVolume(volume);
    // Playing again restarts the full countdown, whatever was left before.
    v->remaining = *entry->payload;
    record("play " + v->label + " " + entry->name + " vol=" + formatVolume(v->volume) +
           " loop=" + (loop ? "1" : "0"));
}

void NullAudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    v->state = State::Stopped;
    record("stop " + v->label);
}

void NullAudioDevice::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    // Only a playing voice changes state, so a later resume() cannot start a stopped one; the line
    // is written either way.
    if (v->state == State::Playing) v->state = State::Paused;
    record("pause " + v->label);
}

void NullAudioDevice::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    if (v->state == State::Paused) v->state = State::Playing;
    record("resume " + v->label);
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (v == nullptr) return;
    v->volume = clampVolume(volume);
    record("volume " + v->label + " " + formatVolume(v->volume));
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v != nullptr && v->state == State::Playing;
}

void NullAudioDevice::update(float dt) {
    for (auto& v : voices_) {
        // Looping voices are never counted down, so they play until stopped, paused or displaced
        // by another stream.
        if (!v || v->state != State::Playing || v->loop) continue;
        v->remaining -= dt;
        // A zero-length clip counts as playing until the first update() after play().
        if (v->remaining <= kEndSlack) v->state = State::Stopped;
    }
}

std::vector<std::string> NullAudioDevice::drainEvents() {
    std::vector<std::string> out;
    // Swapping hands the lines over without copying and leaves the kept list empty.
    out.swap(events_);
    return out;
}

std::string_view NullAudioDevice::label(VoiceId voice) const {
    const Voice* v = find(voice);
    // The view points into the voice's own string, so use it before voices are opened or closed.
    return v != nullptr ? std::string_view(v->label) : std::string_view();
}

void NullAudioDevice::record(std::string line) {
    // At the limit the oldest line is dropped, so the newest 4096 remain.
    if (events_.size() >= kMaxKeptEvents) events_.erase(events_.begin());
    events_.push_back(std::move(line));
}

}  // namespace ck
