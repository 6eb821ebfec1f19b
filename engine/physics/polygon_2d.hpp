#pragma once
// The points of a simple polygon (no two edges cross), in order, either winding. Read from
// content as a list of [x, y]; a polygon that is not simple, or has fewer than three points
// off one line, is a content error.

#include <vector>

#include "engine/math/types.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

struct Polygon2D : std::vector<Vec2> {
    using std::vector<Vec2>::vector;
};

template <>
struct FieldCodec<Polygon2D> {
    static void Read(Polygon2D& out, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
