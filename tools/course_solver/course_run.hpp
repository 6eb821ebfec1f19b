#pragma once
// Plays a course headless with a list of shots, exactly as the executable would with the
// equivalent input script, and reports what happened.

#include <string>
#include <vector>

#include "engine/input/input_script.hpp"
#include "engine/math/types.hpp"

namespace course_solver {

// One slingshot pull: press at the screen's centre, drag to the point `reach` (a fraction
// of the screen's height) away against `angleDegrees`, hold, release.
struct Shot {
    double at = 0;  // seconds of real time
    float angleDegrees = 0;
    float reach = 0.2f;
};

struct Outcome {
    bool cleared = false;     // OnCourseClear arrived
    bool secondStar = false;  // and the clear earned the course's second star
    double swallowedAt = -1;  // the camera was asked to zoom into the goal
    double clearedAt = -1;
    int shots = 0;                // the shot number when the course cleared, or when it stopped
    double launchedAt = -1;       // the last launch
    float launchForce = 0;        // its impulse
    double readyAt = -1;          // the comet was launchable again after the last shot
    double lastReadyAt = -1;      // the latest moment the comet became launchable
    engine::Vec2 restPosition{};  // of the comet at readyAt (or at the end)
    std::string planet;           // the planet it rests on there, if any
    float distanceToGoal = 0;
    // What the second star still asks for at the end: candy not yet collected (or the
    // suitcase not carried), and the distance from the comet to the nearest of it.
    int secondGoalsLeft = 0;
    float distanceToSecondGoal = 0;
};

// A clear with every star but par's: the course cleared with its second goal.
inline bool ClearedWithSecondStar(const Outcome& o) {
    return o.cleared && o.secondStar;
}

std::vector<engine::InputEvent> ShotEvents(const std::vector<Shot>& shots, float screenAspect);
Outcome Play(const std::string& scene, const std::vector<Shot>& shots, double maxSeconds);

}  // namespace course_solver
