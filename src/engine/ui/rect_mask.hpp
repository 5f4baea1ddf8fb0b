// Clips the drawing and the pointer hits of an object's descendants to the object's rectangle
// (scroll views). Descendants entirely outside it are not drawn at all.
#pragma once

#include "engine/core/component.hpp"

namespace ck {

class RectMask final : public ComponentOf<RectMask> {};

}  // namespace ck
