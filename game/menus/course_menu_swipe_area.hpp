#pragma once
// A full-width touch area over the chapter map: a drag pulls the map a little along, and
// released at least SwipeDistance pixels from where it was pressed it moves to the previous
// chapter (dragged right) or the next (dragged left). An unconsumed press of "Left" or "Right"
// does the same while the course info dialog is closed. Needs a DragArea on its object.

#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/object/ref.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {
struct PointerEvent;
}

namespace game {

class ChapterList;
class CourseInfoMenu;

class CourseMenuSwipeArea : public engine::Component {
public:
    struct Constants {
        // Screen pixels between press and release that make a swipe.
        static constexpr float SwipeDistance = 50;
        // Screen pixels dragged per canvas unit the map follows (dragging left moves it right).
        static constexpr float DragDivisor = -10;
        // How fast the map springs back after a release, per second (no unit).
        static constexpr float ReleaseSpeed = 6;
    };

    engine::Ref<ChapterList> Chapters;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CourseMenuSwipeArea>& t) {
        t.Field("Chapters", &CourseMenuSwipeArea::Chapters);
    }

private:
    void DragArea_Dragged(const engine::PointerEvent& e);
    void DragArea_DragEnded(const engine::PointerEvent& e);
    void ReadArrowKeys();

    bool isSwiping = false;
    float cameraOffsetX = 0;
    float timeAfterRelease = 1;
    engine::Ref<CourseInfoMenu> courseInfo;
    engine::Subscription onDragged;
    engine::Subscription onDragEnded;
};

}  // namespace game
