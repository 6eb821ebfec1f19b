/*
 * Reads a polygon as a plain point list, then runs the convex split only to learn whether it
 * reports a problem.
 */
#include "engine/physics/polygon_2d.hpp"

#include "engine/physics/convex_decomposition.hpp"

namespace engine {

void FieldCodec<Polygon2D>::Read(Polygon2D& out, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<std::vector<Vec2>>::Read(out, j, ctx);
    ConvexDecomposition decomposition = DecomposeIntoConvex(out);
    if (!decomposition.problem.empty()) ctx.Fail(decomposition.problem);
}

}  // namespace engine
