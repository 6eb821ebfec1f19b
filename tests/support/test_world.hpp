#pragma once
// A World for tests: content from tests/data first, then the game's content folder, and
// helpers to build objects from inline JSON and to run frames with a fixed frame time.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/content/object_builder.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/core/world.hpp"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

class TestWorld {
public:
    TestWorld() {
        world.assets().SetRoot(COMETSHOT_TEST_DATA_DIR);
        world.assets().AddRoot(COMETSHOT_CONTENT_DIR);
        world.assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
    }

    // Builds, reads fields and wakes one object description (a file named "inline.json").
    engine::GameObject& Build(const nlohmann::json& spec) {
        specs_.push_back(spec);
        engine::ObjectBuilder builder(world);
        engine::LoadContext& ctx = builder.NewContext("inline.json");
        engine::GameObject& root = builder.Add(specs_.back(), nullptr, ctx);
        builder.Finish({&root});
        return root;
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            world.RunFrame(dt);
    }
    // One frame with a press and release of the named button applied at its start, as the
    // runtime applies the frame's input events; the next frame starts with the button's edges gone.
    void PressAndRelease(const std::string& button, float dt = kFrame) {
        world.input().BeginFrame();
        world.input().Press(button);
        world.input().Release(button);
        Frames(1, dt);
        world.input().BeginFrame();
    }
    // Runs physics steps alone: each is every FixedUpdate, then the systems' FixedStep.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.RunFixedStep();
    }
    // Runs frames until at least the given game seconds have passed.
    void Seconds(double seconds, float dt = kFrame) {
        double end = world.time().time() + seconds - 1e-9;
        while (world.time().time() < end)
            world.RunFrame(dt);
    }

    engine::World world;

private:
    std::vector<nlohmann::json> specs_;
};

}  // namespace testing_support
