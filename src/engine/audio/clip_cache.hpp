// The clips one device has opened, by name and voice kind, failures included: a clip is loaded
// the first time it is asked for, and a failure is written to the log that once and then answered
// quietly, so a missing sound played every step costs one log line, not one per step.
//
// Ids are 1-based positions in opening order and stay valid for the cache's life. Lookups scan
// the list: a game names a few dozen clips at most.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/result.hpp"

namespace ck {

template <class Payload>
class ClipCache {
public:
    struct Entry {
        std::string name;
        VoiceKind kind;
        std::optional<Payload> payload;  // empty when loading failed
        std::string error;
    };

    explicit ClipCache(Log& log) : log_(log) {}

    // `load(name)` returns Result<Payload>; it runs only for a name and kind not seen before.
    template <class Load>
    Result<ClipId> open(std::string_view name, VoiceKind kind, Load&& load) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.kind != kind || entry.name != name) continue;
            if (!entry.payload) return Error{entry.error};
            return idAt(i);
        }
        Result<Payload> loaded = std::forward<Load>(load)(name);
        Entry entry{std::string(name), kind, std::nullopt, {}};
        if (loaded) {
            entry.payload.emplace(std::move(loaded).value());
        } else {
            entry.error = loaded.error();
            log_.warn(entry.error);
        }
        entries_.push_back(std::move(entry));
        if (!entries_.back().payload) return Error{entries_.back().error};
        return idAt(entries_.size() - 1);
    }

    // The loaded clip, or null for an unknown id or a failed load.
    [[nodiscard]] const Entry* find(ClipId id) const noexcept {
        if (id.isNull() || id.value > entries_.size()) return nullptr;
        const Entry& entry = entries_[id.value - 1];
        return entry.payload ? &entry : nullptr;
    }

    // Every clip that loaded, for a pass that changes payloads in place; ids stay as they are.
    template <class Visit>
    void forEachLoaded(Visit&& visit) {
        for (Entry& entry : entries_)
            if (entry.payload) visit(entry);
    }

    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }
    // Frees every clip; ids handed out before are dead afterwards.
    void clear() noexcept { entries_.clear(); }

private:
    static ClipId idAt(std::size_t index) { return ClipId{static_cast<std::uint32_t>(index + 1)}; }

    Log& log_;
    std::vector<Entry> entries_;
};

}  // namespace ck
