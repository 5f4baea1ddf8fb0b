// The window shapes the scene tests lay every screen out at: the design shape, a tall and a small
// phone, a laptop and an ultra-wide monitor.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.hpp"

namespace ck::test {

struct WindowShape {
    const char* name;
    Vec2 window;
};

inline const auto kWindowShapes =
    ::testing::Values(WindowShape{"design", {720, 1280}}, WindowShape{"tallPhone", {1080, 2340}},
                      WindowShape{"laptop", {1600, 900}}, WindowShape{"ultraWide", {2560, 1080}},
                      WindowShape{"smallPhone", {540, 960}});

inline std::string windowShapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    return info.param.name;
}

}  // namespace ck::test
