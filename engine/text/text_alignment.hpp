#pragma once
// Where text (and a row of laid-out widgets) sits within its rectangle.

#include "engine/enums/named_enum.hpp"

namespace engine {

ENGINE_ENUM(HorizontalAlign, Left, Center, Right);
ENGINE_ENUM(VerticalAlign, Top, Middle, Bottom);

// 0 for left or bottom, 0.5 for the centre, 1 for right or top.
inline float AlignFactor(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Center ? 0.5f : 1.0f;
}
inline float AlignFactor(VerticalAlign a) {
    return a == VerticalAlign::Bottom ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace engine
