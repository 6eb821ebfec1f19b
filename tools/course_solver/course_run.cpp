/*
 * Turns slingshot pulls into timed pointer events and runs a course frame by frame until it
 * clears, the comet is ready after the last shot, or time runs out. While the frames run, a
 * Watcher subscribed to the game's events writes their times into the Outcome; after the loop,
 * Play reads stars, positions and distances from the world as it then stands. The event times, the
 * shots' times and the time limit are all compared on the world's unscaled clock.
 */
#include "course_run.hpp"

#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/assets/assets.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/files/files.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/course_properties.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/physics/gravity_source.hpp"

namespace course_solver {

namespace {
// Seconds the pointer is held before release, letting the camera's zoom settle.
constexpr double kHold = 0.9;
constexpr float kFrame = 1.0f / 60.0f;
// A comet this close to a planet's surface (world units) rests on it.
constexpr float kTouching = 0.1f;

class Watcher : public engine::Component {
public:
    Outcome* outcome = nullptr;
    // Set by a launch and cleared by the next ready event, so readyAt is the first ready moment
    // after a launch, while lastReadyAt follows every one.
    bool waitingForReady = false;
    void OnCourseClear() {
        outcome->cleared = true;
        outcome->clearedAt = time().unscaledTime();
    }
    void OnCamera(game::CameraMode mode, engine::Transform*, bool) {
        // Only the first zoom counts; a negative time means none yet.
        if (mode == game::CameraMode::ZoomIntoGoal && outcome->swallowedAt < 0)
            outcome->swallowedAt = time().unscaledTime();
    }
    void OnLaunch(engine::Vec3, float force) {
        waitingForReady = true;
        outcome->launchedAt = time().unscaledTime();
        outcome->launchForce = force;
    }
    void OnReady() {
        outcome->lastReadyAt = time().unscaledTime();
        if (waitingForReady) {
            waitingForReady = false;
            outcome->readyAt = time().unscaledTime();
        }
    }
    // Events raised before this runs go unrecorded.
    void Start() override {
        onCourseClear = game::GlobalEvents::OnCourseClear.SubscribeScoped(this, &Watcher::OnCourseClear);
        onCamera = game::GlobalEvents::OnChangeCameraMode.SubscribeScoped(this, &Watcher::OnCamera);
        onLaunch = game::GlobalEvents::OnLaunch.SubscribeScoped(this, &Watcher::OnLaunch);
        onReady = game::GlobalEvents::OnReadyToLaunch.SubscribeScoped(this, &Watcher::OnReady);
    }

private:
    engine::Subscription onCourseClear, onCamera, onLaunch, onReady;
};
}  // namespace

std::vector<engine::InputEvent> ShotEvents(const std::vector<Shot>& shots, float screenAspect) {
    std::vector<engine::InputEvent> events;
    for (const Shot& s : shots) {
        // At 0 degrees, reach 0.2 and aspect 16:9 the drag ends at x = 0.5 - 0.2 / 1.778 = 0.3875,
        // y = 0.5.
        float a = s.angleDegrees * 3.14159265f / 180.0f;
        // Dragging away from the launch direction; x is a fraction of the width.
        engine::Vec2 end(0.5f - std::cos(a) * s.reach / screenAspect, 0.5f - std::sin(a) * s.reach);
        engine::Vec2 middle = (end + engine::Vec2(0.5f)) * 0.5f;
        // Events are appended without sorting, so shots must come in time order and more than
        // kHold apart.
        events.push_back({s.at, engine::Vec2(0.5f, 0.5f), "Tap", ""});
        events.push_back({s.at + 0.1, middle, "", ""});
        events.push_back({s.at + 0.2, end, "", ""});
        events.push_back({s.at + kHold, end, "", "Tap"});
    }
    return events;
}

Outcome Play(const std::string& scene, const std::vector<Shot>& shots, double maxSeconds) {
    engine::RuntimeOptions options;
    options.headless = true;
    options.contentDir = COMETSHOT_CONTENT_DIR;
    // The process id keeps solver workers that run at the same time out of each other's data.
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("course_solver_" + std::to_string(getpid()))).string();
    engine::Runtime runtime(options);
    engine::World& world = runtime.world();
    world.assets().AddRoot(COMETSHOT_GENERATED_CONTENT_DIR);
    engine::Scenes(world).LoadSceneList();
    engine::Scenes(world).LoadSceneNow(scene);
    engine::Size screen = runtime.platform().display().size();
    runtime.SetInputScript(engine::InputScript::FromEvents(
        ShotEvents(shots, static_cast<float>(screen.width) / static_cast<float>(screen.height))));

    Outcome outcome;
    Watcher& watcher = world.CreateObject("Watcher").AddComponent<Watcher>();
    // Must be set before the first frame, as the handlers write through it unchecked.
    watcher.outcome = &outcome;
    world.DontDestroyOnLoad(watcher.gameObject());
    // Without shots only a clear or maxSeconds ends the run, which lets callers read lastReadyAt
    // after the intro.
    double lastShot = shots.empty() ? 0 : shots.back().at;
    while (world.time().unscaledTime() < maxSeconds) {
        runtime.RunFrame(kFrame);
        if (outcome.cleared) break;
        // A launch does not reset readyAt, so it may still hold an earlier shot's value. With the
        // last shot at 9.0, only a ready time after its release at 9.9 ends the run. Once the
        // goal's zoom has begun, the loop waits for the clear instead.
        if (!shots.empty() && outcome.readyAt > lastShot + kHold && outcome.swallowedAt < 0) break;
    }
    auto* state = world.FindObjectOfType<game::InGameStateManager>();
    outcome.shots = state ? state->Shots : 0;
    engine::GameObject* comet = world.FindWithTag("Player");
    engine::GameObject* goal = world.FindWithTag("Finish");
    auto* course = world.FindObjectOfType<game::CourseProperties>();
    // Worked out whether or not the course cleared, so callers pair it with `cleared`.
    if (state && course)
        outcome.secondStar = (state->EarnedStars(course->SecondStar) &
                              game::Achievements::Star_Collectibles) != game::Achievements::Nothing;
    if (comet && goal) {
        engine::Vec3 c = comet->transform().position(), g = goal->transform().position();
        outcome.restPosition = {c.x, c.y};
        outcome.distanceToGoal = std::hypot(c.x - g.x, c.y - g.y);
        std::vector<engine::GameObject*> wanted = world.FindGameObjectsWithTag("Photon");
        // On a Luggage course the suitcase takes the place of the Photon objects until it is
        // carried.
        if (course && state && course->SecondStar == game::StarOptions::Luggage && !state->IsCarryingSuitcase)
            wanted = world.FindGameObjectsWithTag("Suitcase");
        outcome.secondGoalsLeft = static_cast<int>(wanted.size());
        // Stays at the maximum when nothing is left, so read secondGoalsLeft first.
        outcome.distanceToSecondGoal = std::numeric_limits<float>::max();
        for (engine::GameObject* object : wanted) {
            engine::Vec3 p = object->transform().position();
            outcome.distanceToSecondGoal =
                std::min(outcome.distanceToSecondGoal, std::hypot(c.x - p.x, c.y - p.y));
        }
        auto* cometCircle = comet->GetComponent<engine::CircleCollider2D>();
        float cometRadius = cometCircle ? cometCircle->radius() : 0;
        // Centres closer than both radii plus kTouching count as resting: with radii 3 and 0.5,
        // anything under 3.6. Sources without a circle are skipped, and if several match, the last
        // one found is named.
        for (auto* source : world.FindObjectsOfType<game::GravitySource>()) {
            auto* circle = source->GetComponent<engine::CircleCollider2D>();
            engine::Vec3 p = source->transform().position();
            if (circle && std::hypot(c.x - p.x, c.y - p.y) < circle->radius() + cometRadius + kTouching)
                outcome.planet = source->gameObject().name();
        }
    }
    return outcome;
}

}  // namespace course_solver
