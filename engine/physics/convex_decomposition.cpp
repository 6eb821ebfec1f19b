/*
 * Cuts an outline into convex pieces in a fixed chain: clean the points, reject crossing edges,
 * make the order counter-clockwise, clip ears into triangles, merge neighbours. Until the last
 * step a piece is a list of indices into the cleaned points, so shared edges are found by
 * comparing integers instead of coordinates. Each stage relies on the one before it, and a failure
 * returns a reason with no pieces.
 */
#include "engine/physics/convex_decomposition.hpp"

#include <box2d/b2_settings.h>

#include <algorithm>

namespace engine {

namespace {

using Indices = std::vector<size_t>;

// Positive when b is counter-clockwise from a: (1, 0) and (0, 1) give 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Positive when c lies to the left of the line from a to b.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - b);
}

// Drops repeated points (also a last point equal to the first) and points on the line
// through their neighbours.
std::vector<Vec2> Clean(std::span<const Vec2> polygon) {
    constexpr float epsilon = 1e-6f;
    std::vector<Vec2> points;
    // Compares with the last point kept, not the last one read, so a run of tiny steps cannot slip
    // through whole.
    for (Vec2 p : polygon)
        if (points.empty() || glm::distance(points.back(), p) > epsilon) points.push_back(p);
    while (points.size() > 1 && glm::distance(points.front(), points.back()) <= epsilon)
        points.pop_back();
    for (size_t i = 0; points.size() >= 3 && i < points.size();) {
        Vec2 prev = points[(i + points.size() - 1) % points.size()], next = points[(i + 1) % points.size()];
        float scale = glm::distance(prev, points[i]) * glm::distance(points[i], next);
        // The turn equals both edge lengths times the sine of the angle between them, so scaling
        // epsilon by the lengths makes the test independent of the polygon's size. A spike that
        // folds straight back is dropped too.
        if (std::abs(Turn(prev, points[i], next)) <= epsilon * scale) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            // The removed point's neighbours now have new neighbours themselves, so the check
            // starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    return points;
}

// Touching counts as meeting, not just crossing.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    auto side = [](float v) { return (v > 0) - (v < 0); };
    int d1 = side(Turn(a, b, c)), d2 = side(Turn(a, b, d)), d3 = side(Turn(c, d, a)),
        d4 = side(Turn(c, d, b));
    // Covers a proper crossing and an end resting on the other segment: (0,0)-(2,0) against
    // (1,0)-(1,1) gives sides 0, 1 and 1, -1.
    if (d1 != d2 && d3 != d4) return true;
    auto within = [](Vec2 p, Vec2 q, Vec2 r) {  // r on the segment pq, known to be on its line
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) || (d3 == 0 && within(c, d, a)) ||
           (d4 == 0 && within(c, d, b));
}

bool IsSimple(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and would always meet; the first and last edges
            // share point 0. In a triangle all pairs are adjacent, so it passes.
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (!adjacent && SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Needs a, b, c counter-clockwise. The border counts as inside, so a vertex lying on the cut
// blocks the ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Triangles of a counter-clockwise simple polygon; empty if no ear can be found.
std::vector<Indices> EarClip(const std::vector<Vec2>& p) {
    Indices left(p.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::vector<Indices> triangles;
    // Each round cuts off one vertex, so five points give two ears plus the remaining triangle.
    while (left.size() > 3) {
        size_t m = left.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            size_t a = left[(k + m - 1) % m], b = left[k], c = left[(k + 1) % m];
            if (Turn(p[a], p[b], p[c]) <= 0) continue;  // reflex
            bool empty = std::none_of(left.begin(), left.end(), [&](size_t v) {
                return v != a && v != b && v != c && InTriangle(p[v], p[a], p[b], p[c]);
            });
            if (!empty) continue;
            // Keeping polygon order makes each triangle counter-clockwise, which Join needs to
            // find the shared edge running opposite ways.
            triangles.push_back({a, b, c});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        if (!clipped) return {};
    }
    triangles.push_back(left);
    return triangles;
}

// Straight corners are allowed. An empty piece also passes, so Merge must test for that first.
bool IsConvex(const Indices& piece, const std::vector<Vec2>& p) {
    size_t n = piece.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < 0) return false;
    return true;
}

// The union of two counter-clockwise pieces that share an edge (u to v in a, v to u in b),
// or empty when they share none.
Indices Join(const Indices& a, const Indices& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        size_t u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            Indices joined;
            // Example: {0,1,2} and {0,2,3} share the edge 2 to 0. This loop adds 0, 1, 2 and the
            // next adds 3, giving {0,1,2,3}: both sizes together less the two shared points.
            for (size_t k = 0; k < a.size(); ++k)  // v, ..., u around a
                joined.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k)  // after u, before v around b
                joined.push_back(b[(j + k) % b.size()]);
            return joined;
        }
    }
    return {};
}

void Merge(std::vector<Indices>& pieces, const std::vector<Vec2>& p) {
    // The scan restarts after each merge because the grown piece may now fit ones it was refused
    // before. Each merge removes a piece, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                Indices joined = Join(pieces[i], pieces[j]);
                if (joined.empty() || joined.size() > b2_maxPolygonVertices || !IsConvex(joined, p)) continue;
                pieces[i] = std::move(joined);
                // Since j is greater than i, erasing it leaves the merged piece in its place.
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

}  // namespace

ConvexDecomposition DecomposeIntoConvex(std::span<const Vec2> polygon) {
    std::vector<Vec2> p = Clean(polygon);
    if (p.size() < 3) return {{}, "a polygon needs at least three points that are not on one line"};
    if (!IsSimple(p)) return {{}, "the polygon's edges cross each other"};
    float twiceArea = 0;
    // The sum's sign gives the winding: a clockwise unit square gives -2 and is reversed, because
    // EarClip takes right turns for reflex corners.
    for (size_t i = 0; i < p.size(); ++i)
        twiceArea += Cross(p[i], p[(i + 1) % p.size()]);
    if (twiceArea < 0) std::reverse(p.begin(), p.end());
    std::vector<Indices> pieces = EarClip(p);
    if (pieces.empty()) return {{}, "the polygon could not be split into convex pieces"};
    Merge(pieces, p);
    ConvexDecomposition result;
    for (const Indices& piece : pieces) {
        auto& points = result.pieces.emplace_back();
        for (size_t i : piece)
            points.push_back(p[i]);
    }
    return result;
}

}  // namespace engine
