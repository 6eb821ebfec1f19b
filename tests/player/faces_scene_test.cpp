// The faces' test scene: the comet lands on its planet with a living face, and the camera's
// intro tours the objects the scene marks as worth showing, then the goal.

#include <gtest/gtest.h>

#include <set>

#include "engine/content/scene_manager.hpp"
#include "game/camera/gameplay_camera_controller.hpp"
#include "game/player/facial_expressions.hpp"
#include "game/player/object_of_interest.hpp"
#include "support/test_world.hpp"

namespace {

TEST(FacesSceneTest, TheIntroShowsEveryObjectOfInterestAndTheCometsFaceLives) {
    testing_support::TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Test-Faces");
    auto* director = t.world.FindObjectOfType<game::GameplayCameraController>();
    ASSERT_NE(director, nullptr);
    std::set<engine::Transform*> marked;
    for (auto* marker : t.world.FindObjectsOfType<game::ObjectOfInterest>())
        marked.insert(&marker->transform());
    ASSERT_EQ(marked.size(), 2u);

    auto* face = t.world.FindWithTag("Player")->GetComponentInChildren<game::FacialExpressions>();
    ASSERT_NE(face, nullptr);
    int changes = 0;
    std::set<engine::Transform*> shown;
    while (director->IsPlayingIntro() && t.world.time().time() < 30) {
        game::ExpressionType before = face->CurrentExpression();
        t.Frames(1);
        changes += face->CurrentExpression() != before;
        if (director->Mode() == game::CameraMode::ShowObjectOfInterest)
            shown.insert(director->ObjectOfInterest());
    }
    EXPECT_EQ(shown, marked);
    EXPECT_GE(changes, 4) << "the resting comet blinks every four seconds";
}

}  // namespace
