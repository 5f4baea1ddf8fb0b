// Slot tables with generational handles (objects, tweens): a released slot is reused before the
// table grows, so indices stay small and the table never has holes for long.
#pragma once

#include <cstdint>
#include <vector>

namespace ck {

// The index of a slot to fill: the most recently released one, else a new default one at the end.
template <class Slot>
[[nodiscard]] std::uint32_t takeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& released) {
    if (!released.empty()) {
        const std::uint32_t index = released.back();
        released.pop_back();
        return index;
    }
    slots.emplace_back();
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace ck
