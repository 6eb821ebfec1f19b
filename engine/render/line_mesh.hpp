#pragma once
// Triangles of a wide polyline in output pixels: a quad per segment, round joins on the
// outer side of each turn (the inner side meets at the offset lines' crossing, so nothing is
// drawn twice), round caps at the ends of an open line. Colours are given per point and
// blend along the segments. The buffers are kept between builds: no allocation once they
// have grown.

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/math/types.hpp"

namespace engine {

class LineMesh {
public:
    // A line thinner than this many pixels is drawn this wide, so that it never vanishes.
    static constexpr float MinimumHalfWidth = 0.5f;

    void Build(std::span<const Vec2> points, std::span<const SDL_Color> colors, float halfWidth, bool loop);
    void Draw(SDL_Renderer* renderer, SDL_BlendMode blend) const;

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    int Vertex(Vec2 position, SDL_Color color);
    void Triangle(int a, int b, int c);
    // Fan around `centre` over the arc of radius r about `pivot` from `from` to `to`, turning
    // the short way.
    void Arc(int centre, Vec2 pivot, Vec2 from, Vec2 to, float radius, SDL_Color color);
    void Dot(Vec2 centre, float radius, SDL_Color color);
    // The vertices where the segment before a point ends and the one after it starts.
    struct Joint {
        int endLeft, endRight, startLeft, startRight;
    };
    Joint Cap(Vec2 p, Vec2 along, float hw, SDL_Color c, bool start);
    Joint Join(Vec2 p, Vec2 d0, Vec2 d1, float hw, float shorterSegment, SDL_Color c);

    std::vector<Vec2> points_;
    std::vector<SDL_Color> colors_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Joint> joints_;
};

}  // namespace engine
