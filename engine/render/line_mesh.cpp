/*
 * Turns a polyline into indexed triangles for SDL_RenderGeometry. Build merges coinciding points,
 * makes one joint per remaining point (a cap at an open end, a join elsewhere), then links
 * neighbouring joints with two triangles per segment. Joints hold indices of vertices already in
 * the shared buffer, so the segments add no vertices. Each Build starts by clearing the buffers,
 * and Draw sends whatever the last one left.
 */
#include "engine/render/line_mesh.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How far an arc's chords may fall inside the true circle, in pixels.
constexpr float kArcTolerance = 0.3f;
constexpr int kMaxArcSteps = 32;
// Points closer than this many pixels are merged.
constexpr float kSamePoint = 1e-3f;

Vec2 LeftNormal(Vec2 d) {
    return {-d.y, d.x};
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

int LineMesh::Vertex(Vec2 position, SDL_Color color) {
    vertices_.push_back({{position.x, position.y}, color, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

void LineMesh::Triangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void LineMesh::Arc(int centre, Vec2 pivot, Vec2 from, Vec2 to, float radius, SDL_Color color) {
    float start = std::atan2(from.y - pivot.y, from.x - pivot.x);
    float sweep = std::atan2(to.y - pivot.y, to.x - pivot.x) - start;
    // Brings the sweep into the half turn either way: from 170 to -170 degrees gives -340, which
    // becomes 20.
    if (sweep > glm::pi<float>()) sweep -= glm::two_pi<float>();
    if (sweep < -glm::pi<float>()) sweep += glm::two_pi<float>();
    // A chord spanning angle s dips radius * (1 - cos(s / 2)) inside the circle; this solves for s
    // at the tolerance. Radius 10 gives about 0.49 radians, so a quarter arc takes 4 steps. The
    // radius test also keeps acos within its domain.
    float stepAngle = radius > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / radius) : glm::pi<float>();
    int steps = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / stepAngle)), 1, kMaxArcSteps);
    int previous = Vertex(from, color);
    for (int k = 1; k <= steps; ++k) {
        float a = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
        // The last vertex is `to` itself, not a recomputed point, so rounding leaves no gap beside
        // the next piece.
        int next =
            k == steps ? Vertex(to, color) : Vertex(pivot + radius * Vec2(std::cos(a), std::sin(a)), color);
        Triangle(centre, previous, next);
        previous = next;
    }
}

void LineMesh::Dot(Vec2 centre, float radius, SDL_Color color) {
    int middle = Vertex(centre, color);
    // Quarters, because an arc from a point to itself has zero sweep and would draw nothing.
    Vec2 quarter[] = {{radius, 0}, {0, radius}, {-radius, 0}, {0, -radius}};
    for (int k = 0; k < 4; ++k)
        Arc(middle, centre, centre + quarter[k], centre + quarter[(k + 1) % 4], radius, color);
}

LineMesh::Joint LineMesh::Cap(Vec2 p, Vec2 along, float hw, SDL_Color c, bool start) {
    // Half a disc beyond the end, as two quarter arcs so that each turns the short way.
    Vec2 normal = LeftNormal(along) * hw, tip = p + (start ? -along : along) * hw;
    int centre = Vertex(p, c);
    int left = Vertex(p + normal, c), right = Vertex(p - normal, c);
    Arc(centre, p, p + normal, tip, hw, c);
    Arc(centre, p, tip, p - normal, hw, c);
    // Both sides of the joint get the same pair, so Build can read a cap as a segment's start or
    // its end.
    return {left, right, left, right};
}

LineMesh::Joint LineMesh::Join(Vec2 p, Vec2 d0, Vec2 d1, float hw, float shorterSegment, SDL_Color c) {
    Vec2 n0 = LeftNormal(d0), n1 = LeftNormal(d1);
    float turn = Cross(d0, d1);
    // A reversal also has a cross product near zero; the dot product keeps it out of this straight
    // case.
    if (std::abs(turn) < 1e-4f && glm::dot(d0, d1) > 0) {
        int left = Vertex(p + n0 * hw, c), right = Vertex(p - n0 * hw, c);
        return {left, right, left, right};
    }
    // The offset lines on the inner side of the turn cross at the miter point (kept within
    // reach of the shorter segment); the outer side gets a round join around it.
    float inner = turn > 0 ? 1.0f : -1.0f;
    Vec2 bisector = SafeNormalize(n0 + n1);
    if (bisector == Vec2(0)) bisector = d0;  // a full reversal
    // At a right angle the dot product is 0.707, so half width 2 puts the crossing 2.83 pixels
    // from the point. The floor avoids a division by zero on a reversal, and the next line cuts
    // the huge result down: with a shorter segment of 1 the limit is 2.24.
    float miter = hw / std::max(glm::dot(bisector, n0), 1e-3f);
    miter = std::min(miter, std::sqrt(hw * hw + shorterSegment * shorterSegment));
    int innerVertex = Vertex(p + inner * bisector * miter, c);
    Vec2 outer0 = p - inner * n0 * hw, outer1 = p - inner * n1 * hw;
    int outerEnd = Vertex(outer0, c), outerStart = Vertex(outer1, c);
    Arc(innerVertex, p, outer0, outer1, hw, c);
    // A positive turn bends towards the left normal, so the left side shares the inner vertex and
    // the right side has the two ends of the arc.
    if (inner > 0) return {innerVertex, outerEnd, innerVertex, outerStart};
    return {outerEnd, innerVertex, outerStart, innerVertex};
}

void LineMesh::Build(std::span<const Vec2> points, std::span<const SDL_Color> colors, float halfWidth,
                     bool loop) {
    vertices_.clear();
    indices_.clear();
    points_.clear();
    colors_.clear();
    joints_.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Compares with the last point kept, so no segment is too short to normalize. The first
        // point of a merged run supplies the colour.
        if (!points_.empty() && glm::distance(points_.back(), points[i]) < kSamePoint) continue;
        points_.push_back(points[i]);
        colors_.push_back(colors[i]);
    }
    // A loop that repeats its first point at the end would otherwise close with a segment of no
    // length.
    if (loop && points_.size() > 2 && glm::distance(points_.front(), points_.back()) < kSamePoint) {
        points_.pop_back();
        colors_.pop_back();
    }
    if (points_.empty()) return;
    float hw = std::max(halfWidth, MinimumHalfWidth);
    size_t n = points_.size();
    if (n == 1) {
        Dot(points_[0], hw, colors_[0]);
        return;
    }
    // Two points cannot enclose anything: A, B, A loses its last point above and is drawn as an
    // open line with caps.
    loop = loop && n > 2;
    auto next = [&](size_t i) { return (i + 1) % n; };
    auto direction = [&](size_t from) { return glm::normalize(points_[next(from)] - points_[from]); };
    auto length = [&](size_t from) { return glm::distance(points_[next(from)], points_[from]); };
    for (size_t i = 0; i < n; ++i) {
        bool first = !loop && i == 0, last = !loop && i + 1 == n;
        if (first || last) {
            // The last point has no segment after it, so its cap takes the direction of the one
            // before.
            joints_.push_back(Cap(points_[i], direction(first ? i : i - 1), hw, colors_[i], first));
        } else {
            size_t before = (i + n - 1) % n;
            joints_.push_back(Join(points_[i], direction(before), direction(i), hw,
                                   std::min(length(before), length(i)), colors_[i]));
        }
    }
    // The joints must all exist by now, since a loop's closing segment ends at joint 0.
    size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Joint& a = joints_[i];
        const Joint& b = joints_[next(i)];
        Triangle(a.startLeft, a.startRight, b.endLeft);
        Triangle(a.startRight, b.endRight, b.endLeft);
    }
}

void LineMesh::Draw(SDL_Renderer* renderer, SDL_BlendMode blend) const {
    if (indices_.empty()) return;
    // An opaque line blends like a plain copy, and the software renderer fills triangles
    // three times faster without blending.
    bool opaque =
        std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer, opaque && blend == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : blend);
    SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
