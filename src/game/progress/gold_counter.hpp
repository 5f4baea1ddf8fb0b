// The counting animation of a gold text: when gold changes, the text counts from the amount it
// showed to the new amount instead of jumping.
//
// countGold(owner, myScore, text, to):
//  - Before calling, the caller has set myScore (its counter state, a field of owner) to the amount
//    shown before the change, and has written the new saved gold.
//  - An integer tween owned by owner's object runs from myScore to `to` over kGoldCountSeconds with
//    the tween library's default ease. On every update it stores the current whole number in
//    myScore and writes it in plain decimal into text's Text; the last update is exactly `to`.
//  - The tween dies with owner's object, so myScore is never written after its owner is gone.
//    A text that is missing or destroyed is skipped; the count (and myScore) still runs.
//  - Counts on one owner run side by side, each writing myScore; the one that ends last leaves its
//    value on the text. Counts on different owners never touch each other.
// The returned handle may be ignored.
#pragma once

#include <cstdint>

#include "engine/core/handle.hpp"
#include "engine/tween/tween_handle.hpp"

namespace ck {

class Component;

inline constexpr float kGoldCountSeconds = 1.0f;

TweenHandle countGold(Component& owner, std::int32_t& myScore, ObjectId text, std::int32_t to);

}  // namespace ck
