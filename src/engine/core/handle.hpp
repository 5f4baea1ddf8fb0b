// Generational handle to a scene object: stays safe to hold across frames and reads as
// null once the object is destroyed (the slot's generation moves on).
#pragma once

#include <cstdint>
#include <functional>

namespace ck {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = null handle

    [[nodiscard]] constexpr bool isNull() const noexcept { return generation == 0; }
    constexpr explicit operator bool() const noexcept { return generation != 0; }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace ck

template <>
struct std::hash<ck::ObjectId> {
    std::size_t operator()(ck::ObjectId id) const noexcept {
        return (static_cast<std::size_t>(id.index) << 32) ^ id.generation;
    }
};
