#pragma once
// Where text (and a row of laid-out widgets) sits within its rectangle.

#include "engine/reflect/enum_traits.hpp"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// 0 for left or bottom, 0.5 for the centre, 1 for right or top.
inline float AlignFactor(HorizontalAlign a) {
    return a == HorizontalAlign::Left ? 0.0f : a == HorizontalAlign::Center ? 0.5f : 1.0f;
}
inline float AlignFactor(VerticalAlign a) {
    return a == VerticalAlign::Bottom ? 0.0f : a == VerticalAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace engine

ENGINE_ENUM(engine::HorizontalAlign, {"Left", engine::HorizontalAlign::Left},
            {"Center", engine::HorizontalAlign::Center}, {"Right", engine::HorizontalAlign::Right});
ENGINE_ENUM(engine::VerticalAlign, {"Top", engine::VerticalAlign::Top},
            {"Middle", engine::VerticalAlign::Middle}, {"Bottom", engine::VerticalAlign::Bottom});
