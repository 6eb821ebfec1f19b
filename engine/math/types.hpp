#pragma once
// Math vocabulary of the engine: single-precision GLM vectors, quaternions and RGBA colours.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// RGBA floats in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// Normalised copy, or the zero vector for a zero input.
template <class V>
V SafeNormalize(const V& v) {
    float len = glm::length(v);
    return len > 1e-12f ? v / len : V(0);
}

// Rotation about z by an angle in degrees (positive counter-clockwise).
inline Quat ZRotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

// The z angle in degrees of a rotation that turns within the play plane.
inline float ZAngle(const Quat& q) {
    Vec3 right = q * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.y, right.x));
}

}  // namespace engine
