// The voices of a sound device in numbered slots: VoiceId = slot index + 1, a closed voice's slot
// is reused by the next voice opened, and a stale or null id finds nothing.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace ck {

template <class Voice>
class VoiceSlots {
public:
    VoiceId add(Voice voice) {
        auto freeSlot = std::find_if(slots_.begin(), slots_.end(), [](const auto& v) { return !v.has_value(); });
        const auto index = static_cast<std::size_t>(freeSlot - slots_.begin());
        if (freeSlot == slots_.end()) {
            slots_.emplace_back(std::move(voice));
        } else {
            *freeSlot = std::move(voice);
        }
        return VoiceId{static_cast<std::uint32_t>(index + 1)};
    }

    [[nodiscard]] Voice* find(VoiceId voice) {
        if (voice.isNull() || voice.value > slots_.size()) return nullptr;
        auto& slot = slots_[voice.value - 1];
        return slot ? &*slot : nullptr;
    }
    [[nodiscard]] const Voice* find(VoiceId voice) const { return const_cast<VoiceSlots*>(this)->find(voice); }

    void remove(VoiceId voice) {
        if (find(voice) != nullptr) slots_[voice.value - 1].reset();
    }

    // Every slot, open or not, for passes over all voices.
    auto begin() { return slots_.begin(); }
    auto end() { return slots_.end(); }
    [[nodiscard]] auto begin() const { return slots_.begin(); }
    [[nodiscard]] auto end() const { return slots_.end(); }

private:
    std::vector<std::optional<Voice>> slots_;
};

}  // namespace ck
