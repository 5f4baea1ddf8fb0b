// Small value types for 2D scenes: vectors, a z-rotation quaternion and a 2D affine matrix.
// Design units: x grows to the right, y grows downward (rows of the board grow along +y).
#pragma once

#include <cmath>

namespace ck {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

// Stored exactly as given, never normalised; only the rotation about z is applied.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    [[nodiscard]] float angleRadians() const { return 2.0f * std::atan2(z, w); }
    [[nodiscard]] static Quat fromAngle(float radians) {
        return {0, 0, std::sin(radians / 2), std::cos(radians / 2)};
    }
    friend constexpr bool operator==(Quat, Quat) = default;
};

// Column-major 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    [[nodiscard]] static Affine2 compose(Vec2 translation, float radians, Vec2 scale) {
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] Affine2 inverse() const {
        const float det = a * d - b * c;
        const float inv = det != 0 ? 1.0f / det : 0.0f;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    [[nodiscard]] float rotationRadians() const { return std::atan2(b, a); }
    [[nodiscard]] Vec2 scale() const {
        const float sx = std::sqrt(a * a + b * b);
        const float det = a * d - b * c;
        return {sx, sx != 0 ? det / sx : 0.0f};
    }
};

}  // namespace ck
