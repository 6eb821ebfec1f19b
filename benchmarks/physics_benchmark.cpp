// What the physics layer and the game's gravity cost on top of Box2D. A course-like world (a
// walled box, 8 gravity sources, 1 to 200 free bodies) is stepped for 1,000 physics steps
// twice: through the engine with AffectedByGravity on every body, and on plain Box2D with the
// same shapes and the same gravity rules in a plain loop. After the usual report a table
// gives both times and their ratio (the goal: at most 1.15 from 10 bodies up). Both sides
// simulate alike (every fixture with the engine's restitution threshold): the "asleep"
// counters of a body count must agree, or the benchmark fails (exit code 1).
//
//   build/benchmarks/physics_benchmark --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/object_builder.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/time/time.hpp"
#include "game/physics/affected_by_gravity.hpp"

namespace {

using nlohmann::json;
using Rules = game::AffectedByGravity::Constants;

constexpr int kSteps = 1000;
constexpr float kBodyRadius = 0.3f;
constexpr float kFriction = 0.4f;
constexpr float kBounciness = 0.1f;
constexpr float kAngularDamping = 0.05f;

struct Source {
    b2Vec2 at;
    float radius, mass, range;
};

// The course: a 60 by 30 box, two rows of four planets, bodies on a lattice between them
// thrown in all directions.
struct Course {
    std::vector<b2Vec2> wall{{-30, -15}, {30, -15}, {30, 15}, {-30, 15}, {-30, -15}};
    std::vector<Source> sources;
    std::vector<b2Vec2> positions, velocities;

    explicit Course(int bodies) {
        for (int k = 0; k < 8; ++k)
            sources.push_back({{-22.5f + 15.0f * static_cast<float>(k % 4), k < 4 ? -7.5f : 7.5f},
                               1.5f + 0.25f * static_cast<float>(k % 3),
                               6.0f + static_cast<float>(k),
                               9});
        for (int i = 0; static_cast<int>(positions.size()) < bodies; ++i) {
            b2Vec2 p{-28.5f + 2.8f * static_cast<float>(i % 20), -13.5f + 2.6f * static_cast<float>(i / 20)};
            bool clear = true;
            for (const Source& s : sources)
                clear = clear && b2Distance(p, s.at) > s.radius + 2 * kBodyRadius;
            if (!clear) continue;
            float n = static_cast<float>(positions.size());
            positions.push_back(p);
            velocities.push_back({6 * std::sin(1.3f * n), 6 * std::cos(0.7f * n)});
        }
    }
};

// --- Plain Box2D, the gravity rules in a plain loop ---

struct PlainBody {
    b2Body* body;
    float stationaryTime = Rules::InitialStationaryTime;
};

// The same sums, in the same order, as PhysicsHelper::CalculateGravitationalForce.
b2Vec2 Pull(b2Vec2 body, const Source& s) {
    b2Vec2 d = s.at - body;
    float d2 = d.LengthSquared();
    float length = std::sqrt(d2);
    float magnitude = s.mass * Rules::GravitationalConstant /
                      (std::max(d2, Rules::MinimumDistanceSquared) + Rules::DistanceSquaredOffset);
    return {d.x / length * magnitude, d.y / length * magnitude};
}

// Angular velocities pass through degrees per second, as the engine's bodies give and take
// them, so that both sides round alike.
float Spin(const b2Body* body) {
    return glm::degrees(body->GetAngularVelocity());
}
void SetSpin(b2Body* body, float degreesPerSecond) {
    body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

bool Touching(b2Body* body, b2Body* source) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other == source && e->contact->IsTouching()) return true;
    return false;
}

void ApplyRules(PlainBody& b, const Course& course, const std::vector<b2Body*>& sourceBodies) {
    b2Body* body = b.body;
    float v = body->GetLinearVelocity().Length();
    b.stationaryTime =
        v < Rules::StationaryVelocityThreshold ? b.stationaryTime + engine::Time::FixedDeltaTime : 0;
    bool stationary = b.stationaryTime > Rules::StationaryTimeRequirement;
    for (size_t i = 0; i < course.sources.size(); ++i) {
        const Source& s = course.sources[i];
        float d2 = b2DistanceSquared(body->GetPosition(), s.at);
        if (d2 > s.range * s.range) continue;
        if (Touching(body, sourceBodies[i])) {
            if (body->GetLinearVelocity().Length() < Rules::SleepVelocity) {
                body->SetAwake(false);
                break;
            }
            body->ApplyForceToCenter(Rules::TouchingForceFactor * Pull(body->GetPosition(), s), true);
        } else if (d2 < Rules::CloseDistanceSquared) {
            SetSpin(body, Spin(body) * Rules::CloseDamping);
            body->SetLinearVelocity(Rules::CloseDamping * body->GetLinearVelocity());
        } else {
            body->ApplyForceToCenter(Pull(body->GetPosition(), s), true);
        }
    }
    float spin = Spin(body);
    if (v < Rules::SlowVelocity && spin < Rules::SlowAngularVelocity)
        SetSpin(body, spin * (spin < Rules::SlowSpinThreshold ? Rules::SlowSpinDamping : Rules::SpinDamping));
    if (stationary) {
        body->SetLinearVelocity(Rules::StationaryDamping * body->GetLinearVelocity());
        SetSpin(body, Spin(body) * Rules::StationaryDamping);
    }
}

// Out of line so that a profile shows what a plain step costs beside World::RunFixedStep.
[[gnu::noinline]] void StepPlain(b2World& world, std::vector<PlainBody>& bodies, const Course& course,
                                 const std::vector<b2Body*>& sourceBodies) {
    for (PlainBody& b : bodies)
        ApplyRules(b, course, sourceBodies);
    world.Step(engine::Time::FixedDeltaTime, engine::PhysicsWorld::VelocityIterations,
               engine::PhysicsWorld::PositionIterations);
}

// A fixture as the engine makes one: density 1, the friction, the bounciness and the
// engine's restitution threshold (Box2D takes the lower of two fixtures' thresholds).
void AddFixture(b2Body* body, const b2Shape& shape, float bounciness) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1;
    fixture.friction = kFriction;
    fixture.restitution = bounciness;
    fixture.restitutionThreshold = engine::PhysicsWorld::RestitutionThreshold;
    body->CreateFixture(&fixture);
}

void BM_PlainBox2D(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b2World world({0, 0});
        b2BodyDef wallDef;
        b2Body* wall = world.CreateBody(&wallDef);
        for (size_t i = 1; i < course.wall.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(course.wall[i - 1], course.wall[i]);
            AddFixture(wall, edge, 0);
        }
        std::vector<b2Body*> sourceBodies;
        for (const Source& s : course.sources) {
            b2BodyDef def;
            def.position = s.at;
            b2CircleShape circle;
            circle.m_radius = s.radius;
            sourceBodies.push_back(world.CreateBody(&def));
            AddFixture(sourceBodies.back(), circle, 0);
        }
        std::vector<PlainBody> bodies;
        for (size_t i = 0; i < course.positions.size(); ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = course.positions[i];
            def.angularDamping = kAngularDamping;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kBodyRadius;
            AddFixture(body, circle, kBounciness);
            b2MassData mass;  // mass 1, as authored in the engine's bodies
            body->GetMassData(&mass);
            mass.I *= 1 / mass.mass;
            mass.mass = 1;
            body->SetMassData(&mass);
            body->SetLinearVelocity(course.velocities[i]);
            bodies.push_back({body});
        }
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            StepPlain(world, bodies, course, sourceBodies);
        state.PauseTiming();
        asleep = 0;
        for (const PlainBody& b : bodies)
            asleep += b.body->IsAwake() ? 0 : 1;
        state.ResumeTiming();
    }
    state.counters["asleep"] = asleep;
}

// --- The engine with the game's gravity ---

json Vector(b2Vec2 v) {
    return {v.x, v.y};
}

// The course as content: one object description per object.
json Objects(const Course& course) {
    json wall = json::array();
    for (b2Vec2 p : course.wall)
        wall.push_back(Vector(p));
    json objects = json::array();
    objects.push_back(
        {{"name", "Wall"},
         {"components", {{{"type", "EdgeCollider2D"}, {"Points", wall}, {"Friction", kFriction}}}}});
    for (const Source& s : course.sources)
        objects.push_back({{"name", "Planet"},
                           {"position", Vector(s.at)},
                           {"components",
                            {{{"type", "CircleCollider2D"}, {"Radius", s.radius}, {"Friction", kFriction}},
                             {{"type", "GravitySource"}, {"Mass", s.mass}, {"MaxRange", s.range}}}}});
    for (b2Vec2 p : course.positions)
        objects.push_back({{"name", "Body"},
                           {"position", Vector(p)},
                           {"components",
                            {{{"type", "Rigidbody2D"}, {"Mass", 1}, {"AngularDamping", kAngularDamping}},
                             {{"type", "CircleCollider2D"},
                              {"Radius", kBodyRadius},
                              {"Friction", kFriction},
                              {"Bounciness", kBounciness}},
                             {{"type", "AffectedByGravity"}, {"Mass", 1}}}}});
    return objects;
}

void BM_EngineAndGameGravity(benchmark::State& state) {
    Course course(static_cast<int>(state.range(0)));
    const json objects = Objects(course);
    int asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::ObjectBuilder builder(*world);
        engine::LoadContext& ctx = builder.NewContext("benchmark");
        std::vector<engine::GameObject*> roots;
        for (const json& o : objects)
            roots.push_back(&builder.Add(o, nullptr, ctx));
        builder.Finish(roots);
        std::vector<engine::Rigidbody2D*> bodies = world->FindObjectsOfType<engine::Rigidbody2D>();
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->SetVelocity({course.velocities[i].x, course.velocities[i].y});
        world->RunPendingStarts();  // part of loading the scene
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
            world->RunFixedStep();
        state.PauseTiming();
        asleep = 0;
        for (const engine::Rigidbody2D* b : bodies)
            asleep += b->IsSleeping() ? 1 : 0;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["asleep"] = asleep;
}

BENCHMARK(BM_PlainBox2D)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineAndGameGravity)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

// The console report, then the two kinds side by side (the medians when the runs are
// repeated, as with --benchmark_repetitions=5 on a busy machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration)) continue;
            Kinds& kinds = runs_[std::stoi(run.run_name.args)];
            kinds.times[run.run_name.function_name] = run.GetAdjustedRealTime();
            auto asleep = run.counters.find("asleep");
            if (asleep != run.counters.end())
                kinds.asleep[run.run_name.function_name] = static_cast<int>(asleep->second.value);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%8s %14s %22s %8s %14s\n", "bodies", "plain Box2D", "engine + game gravity", "ratio",
                    "asleep");
        for (auto& [bodies, kinds] : runs_) {
            double plain = kinds.times["BM_PlainBox2D"], engine = kinds.times["BM_EngineAndGameGravity"];
            int plainAsleep = kinds.asleep["BM_PlainBox2D"],
                engineAsleep = kinds.asleep["BM_EngineAndGameGravity"];
            std::printf("%8d %11.2f ms %19.2f ms %8.2f %6d vs %-6d\n", bodies, plain, engine, engine / plain,
                        plainAsleep, engineAsleep);
            if (plainAsleep != engineAsleep) {
                std::printf("  the two sides simulate differently with %d bodies\n", bodies);
                differ_ = true;
            }
        }
    }
    bool simulationsDiffer() const { return differ_; }

private:
    struct Kinds {
        std::map<std::string, double> times;  // by benchmark, milliseconds
        std::map<std::string, int> asleep;    // by benchmark
    };
    std::map<int, Kinds> runs_;  // by body count
    bool differ_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.simulationsDiffer() ? 1 : 0;
}
