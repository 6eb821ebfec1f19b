#pragma once
// Authored values of particle emitters: numbers and colours drawn per particle (constant, or
// uniformly between two), colour gradients over a particle's life, bursts and shapes.
// Content forms:
//   random float:  2            or [1, 3]
//   random colour: "#ffcc00"    or ["#ffcc00", "#ff6600"]
//   gradient:      [[0, "#ffffff"], [1, "#ffffff00"]]   (time 0..1 of the particle's life)
//   burst:         {"Time": 0, "Count": 20}
//   shape:         {"Type": "Cone", "Radius": 0, "Angle": 25}

#include <vector>

#include "engine/math/types.hpp"
#include "engine/random/random.hpp"
#include "engine/reflect/field_codec.hpp"

namespace engine {

struct RandomFloat {
    float min = 0, max = 0;
    float Sample(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct RandomColor {
    Color min = Color::White(), max = Color::White();
    Color Sample(Random& random) const { return min == max ? min : Lerp(min, max, random.Value()); }
};

struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;  // in time order; none means white throughout
    Color Evaluate(float t) const;
};

struct Burst {
    float Time = 0;  // seconds into the emitter's cycle
    int Count = 10;
    static void Reflect(RecordBuilder<Burst>& r) {
        r.Field("Time", &Burst::Time).Field("Count", &Burst::Count, Limits::Between(0, kMaxListItems));
    }
};

// Where particles start and which way they fly, in the emitter's frame: its right axis (x)
// is the main direction.
ENGINE_ENUM(EmitterShape,
            Point,   // from the origin, in every direction
            Circle,  // anywhere within Radius of the origin, outwards
            Cone,    // from a line across the right axis (±Radius), within ±Angle degrees of it
            Edge);   // from a line across the right axis (±Radius), straight along it

struct ShapeSettings {
    EmitterShape Type = EmitterShape::Cone;
    float Radius = 0;
    float Angle = 25;
    static void Reflect(RecordBuilder<ShapeSettings>& r) {
        r.Field("Type", &ShapeSettings::Type)
            .Field("Radius", &ShapeSettings::Radius)
            .Field("Angle", &ShapeSettings::Angle);
    }
};

template <>
struct FieldCodec<RandomFloat> {
    static void Read(RandomFloat& out, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<RandomColor> {
    static void Read(RandomColor& out, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<ColorGradient> {
    static void Read(ColorGradient& out, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
