/*
 * Turns drags and arrow keys into chapter changes and a camera offset. The drag handlers record
 * the offset and the release, and a long enough swipe changes the chapter at once; Update then
 * decides which offset the chapter list gets: zero while it moves, the dragged one during a drag,
 * a shrinking one after the release.
 */
#include "game/menus/course_menu_swipe_area.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/drag_area.hpp"
#include "game/menus/chapter_list.hpp"
#include "game/menus/course_info_menu.hpp"

namespace game {

ENGINE_COMPONENT(CourseMenuSwipeArea);

void CourseMenuSwipeArea::Start() {
    courseInfo = world().FindObjectOfType<CourseInfoMenu>();
    if (auto* area = GetComponent<engine::DragArea>()) {
        onDragged = area->Dragged.SubscribeScoped(this, &CourseMenuSwipeArea::DragArea_Dragged);
        onDragEnded = area->DragEnded.SubscribeScoped(this, &CourseMenuSwipeArea::DragArea_DragEnded);
    }
}

void CourseMenuSwipeArea::DragArea_Dragged(const engine::PointerEvent& e) {
    isSwiping = true;
    // A drag of 100 pixels to the right gives 100 / -10 = -10.
    cameraOffsetX = (e.position.x - e.pressPosition.x) / Constants::DragDivisor;
}

void CourseMenuSwipeArea::DragArea_DragEnded(const engine::PointerEvent& e) {
    isSwiping = false;
    timeAfterRelease = 0;
    // The release is already recorded above, so a drag too short to count still springs back.
    if (!Chapters || glm::distance(e.pressPosition, e.position) < Constants::SwipeDistance ||
        Chapters->IsMoving())
        return;
    if (e.position.x > e.pressPosition.x)
        Chapters->PreviousChapter();
    else
        Chapters->NextChapter();
}

// Uses Chapters unchecked; Update tests it before calling.
void CourseMenuSwipeArea::ReadArrowKeys() {
    if (courseInfo && courseInfo->IsOpen()) return;
    if (input().GetButtonDown("Left"))
        Chapters->PreviousChapter();
    else if (input().GetButtonDown("Right"))
        Chapters->NextChapter();
}

void CourseMenuSwipeArea::Update() {
    if (!Chapters) return;
    ReadArrowKeys();
    if (Chapters->IsMoving()) {
        // Clearing the stored offset too leaves nothing to spring back from once the move ends.
        cameraOffsetX = 0;
        Chapters->CameraOffsetX = 0;
    } else if (isSwiping) {
        Chapters->CameraOffsetX = cameraOffsetX;
    } else if (timeAfterRelease < 1) {
        // At speed 6 the return takes a sixth of a second; halfway through, an offset of -10 has
        // become -5.
        timeAfterRelease += time().deltaTime() * Constants::ReleaseSpeed;
        Chapters->CameraOffsetX =
            cameraOffsetX + (0 - cameraOffsetX) * std::clamp(timeAfterRelease, 0.0f, 1.0f);
    } else {
        Chapters->CameraOffsetX = 0;
    }
}

}  // namespace game
