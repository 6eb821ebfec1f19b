// The game's enumerations keep the numbers of their data model: content may give a value by
// its number, and a reordered name list would change what that content means.

#include <gtest/gtest.h>

#include <string>

#include "game/core/camera_mode.hpp"
#include "game/core/team.hpp"
#include "game/course/course_properties.hpp"
#include "game/physics/collision_strength.hpp"

namespace {

// Turns plain numbers into enumerators and compares the names that EnumName reports with a fixed
// table. Starting from the number, not from the enumerator, is what makes a reordering visible: if
// Player and AI changed places in Team, number 1 would report "AI" and fail.
template <class E>
std::string NameOf(int number) {
    return engine::EnumName(static_cast<E>(number));
}

TEST(EnumNumbersTest, EveryNameHasTheNumberOfTheDataModel) {
    struct Expected {
        std::string actual;
        const char* name;
    };
    // The numbers are written out because content may rely on them. An enumerator added to one of
    // these enumerations gets a row of its own here, and the existing rows stay as they are.
    const Expected cases[] = {
        {NameOf<game::Team>(0), "None"},
        {NameOf<game::Team>(1), "Player"},
        {NameOf<game::Team>(2), "AI"},
        {NameOf<game::ModalDialogType>(0), "GamePaused"},
        {NameOf<game::ModalDialogType>(1), "CourseClear"},
        {NameOf<game::StarOptions>(0), "Candy"},
        {NameOf<game::StarOptions>(1), "Luggage"},
        {NameOf<game::StarOptions>(2), "Astronauts"},
        {NameOf<game::StarOptions>(3), "Race"},
        {NameOf<game::StarOptions>(4), "Satellites"},
        {NameOf<game::CollisionStrength>(0), "None"},
        {NameOf<game::CollisionStrength>(1), "Soft"},
        {NameOf<game::CollisionStrength>(2), "Normal"},
        {NameOf<game::CollisionStrength>(3), "Hard"},
        {NameOf<game::CameraMode>(0), "Auto"},
        {NameOf<game::CameraMode>(1), "ShowPlayer"},
        {NameOf<game::CameraMode>(2), "FollowPlayer"},
        {NameOf<game::CameraMode>(3), "ProximityAlert"},
        {NameOf<game::CameraMode>(4), "ShowCourse"},
        {NameOf<game::CameraMode>(5), "GoalProximity"},
        {NameOf<game::CameraMode>(6), "ZoomIntoGoal"},
        {NameOf<game::CameraMode>(7), "ShowGoal"},
        {NameOf<game::CameraMode>(8), "PlayerCloseUp"},
        {NameOf<game::CameraMode>(9), "ShowObjectOfInterest"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows the full
    // extent of a shift.
    for (const Expected& c : cases)
        EXPECT_EQ(c.actual, c.name);
}

}  // namespace
