/*
 * Builds a small map from a minimap file and keeps it in step with the running course.
 * LoadMinimapFile parses the file into storedData, and Refresh derives the scale and origin from
 * it, then creates the markers and ties some of them to scene objects. Update rebuilds the map
 * when the camera's pixel rectangle changes and otherwise moves or hides the tied markers. World
 * positions become map positions through MapPoint, so the scale and origin must be set before a
 * marker is placed.
 */
#include "game/menus/course_minimap.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/course/course_properties.hpp"

namespace game {

ENGINE_COMPONENT(CourseMinimap);

void CourseMinimap::Reflect(engine::TypeBuilder<CourseMinimap>& t) {
    t.Field("IsStatic", &CourseMinimap::IsStatic)
        .Field("AutoResize", &CourseMinimap::AutoResize)
        .Field("MinimapFile", &CourseMinimap::MinimapFile)
        .Field("PlanetPrefab", &CourseMinimap::PlanetPrefab)
        .Field("WallPrefab", &CourseMinimap::WallPrefab)
        .Field("PhotonPrefab", &CourseMinimap::PhotonPrefab)
        .Field("ProjectilePrefab", &CourseMinimap::ProjectilePrefab)
        .Field("TriggerPrefab", &CourseMinimap::TriggerPrefab)
        .Field("ElectricWallPrefab", &CourseMinimap::ElectricWallPrefab)
        .Field("TeleportPrefab", &CourseMinimap::TeleportPrefab);
}

namespace {

engine::GameObject* Child(const engine::GameObject& object, const char* name) {
    engine::Transform* child = object.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

// The limit is a squared distance, so two points match when they lie less than 0.00001 world units
// apart.
bool SamePoint(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d) < CourseMinimap::Constants::SamePointDistanceSquared;
}

// The nearest canvas above the object, not counting its own.
const engine::Canvas* EnclosingCanvas(const engine::GameObject& object) {
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

// Places a marker in the map's space. A rectangle is laid out first, so that layout takes the
// move as a new anchored position instead of putting the marker back.
void Place(engine::GameObject& marker, const engine::Vec3& local) {
    if (auto* rect = marker.GetComponent<engine::RectTransform>()) rect->LayOutTree();
    marker.transform().SetLocalPosition(local);
}

}  // namespace

// Runs its search once, from Awake or from the first LoadMinimapFile, whichever comes first. Scene
// objects and child markers that appear later are not picked up.
void CourseMinimap::FindPartners() {
    if (partnersFound) return;
    partnersFound = true;
    player = world().FindWithTag("Player");
    rocky = world().FindWithTag("AI");
    if (const engine::Camera* camera = engine::Camera::main(world())) screenRect = camera->pixelRect();
    playerMarker = Child(gameObject(), "Player");
    goalMarker = Child(gameObject(), "Goal");
    rockyMarker = Child(gameObject(), "AI");
    // A course without an opponent shows no opponent marker; ShowFixedMarkers keeps to the same
    // rule.
    if (!rocky && rockyMarker) rockyMarker->SetActive(false);
    planetsContainer = Child(gameObject(), "Planets");
    wallsContainer = Child(gameObject(), "Walls");
    photonsContainer = Child(gameObject(), "Photons");
    projectilesContainer = Child(gameObject(), "Projectiles");
    triggersContainer = Child(gameObject(), "Triggers");
}

void CourseMinimap::Awake() {
    FindPartners();
    // A caller may have loaded a file before Awake ran, and that choice must not be replaced by
    // the default one.
    if (fileChosen) return;
    if (MinimapFile) {
        LoadMinimapFile(MinimapFile);
    } else if (const CourseProperties* course = world().FindObjectOfType<CourseProperties>()) {
        LoadMinimapFile(course->Map);
    }
}

void CourseMinimap::LoadMinimapFile(std::shared_ptr<const engine::TextAsset> asset) {
    fileChosen = true;
    FindPartners();
    if (!asset) {
        // Only the object is hidden; the previous data and markers stay as they are until another
        // file is loaded.
        gameObject().SetActive(false);
        return;
    }
    // Undoes the hiding done by an earlier call without a file.
    gameObject().SetActive(true);
    MinimapFileReading reading = ReadMinimapFile(asset->text);
    if (!reading.file) {
        engine::Log::Error("The minimap file \"" + asset->path + "\" cannot be read: " + reading.problem +
                               "; the map stays empty",
                           this);
        // With storedData empty, Refresh and the following of scene objects do nothing, so the map
        // stays blank until a readable file is loaded.
        storedData.reset();
        ClearMarkers();
        ShowFixedMarkers(false);
        return;
    }
    storedData = std::move(reading.file);
    ShowFixedMarkers(true);
    Refresh();
}

void CourseMinimap::ShowFixedMarkers(bool shown) {
    if (playerMarker) playerMarker->SetActive(shown);
    if (goalMarker) goalMarker->SetActive(shown);
    if (rockyMarker) rockyMarker->SetActive(shown && rocky);
}

void CourseMinimap::ClearMarkers() {
    for (const auto& container :
         {wallsContainer, projectilesContainer, planetsContainer, photonsContainer, triggersContainer})
        if (container) {
            // The loop runs over its own copy of the child list, so destroying markers cannot
            // disturb the iteration.
            const std::vector<engine::Transform*> markers = container->transform().children();
            for (engine::Transform* marker : markers)
                world().Destroy(marker->gameObject());
        }
    // The mappings refer to the markers just destroyed, so they go with them; Refresh fills both
    // lists again.
    collectibleMap.clear();
    movingObjectsMap.clear();
}

// Starts from nothing each time, so it can be called repeatedly without doubling markers. Without
// loaded data it returns before clearing.
void CourseMinimap::Refresh() {
    if (!storedData) return;
    ClearMarkers();
    auto* rect = GetComponent<engine::RectTransform>();
    // Without a rectangle the view size is zero in both directions.
    const engine::Vec2 view = rect ? rect->size() : engine::Vec2(0);
    const engine::Rect area = GetMapArea(storedData->Walls);
    const MinimapMapping mapping = FitMapArea(area, view);
    // Both values must be stored before the steps below, because AddLine reads the scale and
    // MapPoint reads both.
    gameScale = mapping.Scale;
    gameOrigin = mapping.Origin;
    if (AutoResize) ResizeParent(area, view);
    AddWalls(area);
    // These are the recorded positions. On a live map FollowMappings then replaces the player's
    // with the actual one.
    if (playerMarker) Place(*playerMarker, MapPoint(storedData->Player.Position));
    if (goalMarker) Place(*goalMarker, MapPoint(storedData->Goal.Position));
    AddObjects(area);
    // Comes after the markers are created, so that their renderers are included; the same holds
    // for switching off the animators below.
    DrawAboveCanvas();
    if (IsStatic)
        for (engine::Animator* animator : gameObject().GetComponentsInChildren<engine::Animator>(true))
            animator->SetEnabled(false);
}

// Changes one side of the parent only: the height for a map wider than tall, the width for a tall
// or square one. A parent without a rectangle is left alone.
void CourseMinimap::ResizeParent(const engine::Rect& area, const engine::Vec2& view) {
    engine::Transform* parent = transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect) return;
    const engine::Vec2 size = AutoResizedSize(area, view);
    if (area.size.x > area.size.y)
        parentRect->SetHeight(size.y);
    else
        parentRect->SetWidth(size.x);
}

// Returns null when the prefab or the walls container is absent. A prefab without a line renderer
// still yields its marker, with no points set.
engine::GameObject* CourseMinimap::AddLine(const engine::Template& prefab, const MinimapWall& wall,
                                           const engine::Rect& area, bool closable) {
    if (!prefab || !wallsContainer) return nullptr;
    engine::GameObject& marker = engine::Instantiate(world(), *prefab, &wallsContainer->transform());
    marker.SetLayer(wallsContainer->layer());
    auto* line = marker.GetComponentInChildren<engine::LineRenderer>(true);
    if (!line) return &marker;
    // NormalizePoints scaled back by the larger side and by the map's scale.
    const float toMap = std::max(area.size.x, area.size.y) * gameScale;
    std::vector<engine::Vec3> points;
    for (const engine::Vec3& p : NormalizePoints(wall.Vertices, area))
        points.push_back(p * toMap);
    // A wall whose last vertex repeats its first is drawn as a closed loop. The size test comes
    // first because front and back need a vertex, and a single vertex would always match itself.
    line->Loop =
        closable && wall.Vertices.size() > 1 && SamePoint(wall.Vertices.front(), wall.Vertices.back());
    line->SetPositions(std::move(points));
    return &marker;
}

void CourseMinimap::AddWalls(const engine::Rect& area) {
    for (const MinimapWall& wall : storedData->Walls)
        AddLine(WallPrefab, wall, area, true);
}

// A side of 0 keeps the size the prefab has. The size is set before Place, which lays the
// rectangle out and then moves it.
engine::GameObject* CourseMinimap::AddMarker(const engine::Template& prefab, engine::GameObject* container,
                                             const engine::Vec3& worldPosition, float side) {
    if (!prefab || !container) return nullptr;
    engine::GameObject& marker = engine::Instantiate(world(), *prefab, &container->transform());
    if (auto* rect = marker.GetComponent<engine::RectTransform>(); rect && side > 0) {
        rect->SetWidth(side);
        rect->SetHeight(side);
    }
    Place(marker, MapPoint(worldPosition));
    return &marker;
}

// Matching is by position at the moment of the call. A marker without a match is still drawn but
// gets no mapping, so it stays where the file puts it; if several scene objects stand on the same
// spot, the marker gets a mapping for each.
void CourseMinimap::AddFollowers(const engine::Template& prefab, engine::GameObject* container,
                                 const std::vector<MinimapObject>& objects, const char* tag,
                                 const ObjectMapping& updates, std::vector<ObjectMapping>& mappings) {
    const std::vector<engine::GameObject*> tagged = world().FindGameObjectsWithTag(tag);
    for (const MinimapObject& object : objects)
        if (engine::GameObject* marker = AddMarker(prefab, container, object.Position))
            for (engine::GameObject* inGame : tagged)
                if (inGame->activeInHierarchy() &&
                    SamePoint(inGame->transform().position(), object.Position)) {
                    ObjectMapping mapping = updates;
                    mapping.Marker = marker;
                    mapping.InGame = inGame;
                    mappings.push_back(std::move(mapping));
                }
}

void CourseMinimap::AddObjects(const engine::Rect& area) {
    // A planet of radius 2 at a scale of 5 gets a marker 2 * 5 * 1.5 = 15 wide and high.
    for (const MinimapObject& planet : storedData->Planets)
        AddMarker(PlanetPrefab, planetsContainer.get(), planet.Position,
                  planet.Radius * gameScale * Constants::PlanetMarkerScale);

    // No update flags are needed here: FollowMappings hides a collectible's marker by checking
    // whether its scene object is still active.
    AddFollowers(PhotonPrefab, photonsContainer.get(), storedData->Collectibles, "Photon",
                 {{}, {}, false, false, false, {}}, collectibleMap);
    // The one flag set is UpdatePosition, so these markers move with their objects but do not
    // turn.
    AddFollowers(ProjectilePrefab, projectilesContainer.get(), storedData->Projectiles, "Projectile",
                 {{}, {}, false, true, false, {}}, movingObjectsMap);

    for (const MinimapObject& trigger : storedData->Triggers)
        AddMarker(TriggerPrefab, triggersContainer.get(), trigger.Position);

    // Electric fences are drawn from the file alone: no scene object of the game is one yet,
    // so none follows a fence.
    for (const MinimapWall& fence : storedData->ElectricWalls)
        AddLine(ElectricWallPrefab, fence, area, false);

    for (const MinimapObject& teleport : storedData->Teleports)
        AddMarker(TeleportPrefab, planetsContainer.get(), teleport.Position);
}

void CourseMinimap::DrawAboveCanvas() {
    const engine::Canvas* canvas = EnclosingCanvas(gameObject());
    if (!canvas) return;
    // Entries whose renderer no longer exists are dropped first, since a rebuild replaces the
    // markers and the list would otherwise keep growing.
    std::erase_if(authoredOrders, [](const auto& entry) { return !entry.first; });
    for (engine::Renderer* renderer : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
        auto known = std::find_if(authoredOrders.begin(), authoredOrders.end(),
                                  [&](const auto& entry) { return entry.first.get() == renderer; });
        // The order is remembered before it is first overwritten. With a canvas order of 5 and an
        // authored order of 2 the result is 5 + 100 + 2 = 107 on every rebuild; reading the
        // renderer again would give 212 the second time.
        if (known == authoredOrders.end())
            known = authoredOrders.insert(authoredOrders.end(), {renderer, renderer->SortingOrder});
        renderer->SortingLayer = canvas->SortingLayer;
        renderer->SortingOrder = canvas->SortingOrder + Constants::OrderAboveCanvas + known->second;
    }
}

void CourseMinimap::Update() {
    // This check precedes the static test, so thumbnails are laid out again too when the screen
    // changes.
    if (const engine::Camera* camera = engine::Camera::main(world());
        camera && !(camera->pixelRect() == screenRect)) {
        screenRect = camera->pixelRect();
        Refresh();
    }
    if (IsStatic || !storedData) return;
    FollowMappings();
}

void CourseMinimap::FollowMappings() {
    if (player && playerMarker) {
        Place(*playerMarker, MapPoint(player->transform().position()));
        playerMarker->transform().SetRotation(player->transform().rotation());
    }
    if (rocky && rockyMarker && rockyMarker->activeSelf())
        Place(*rockyMarker, MapPoint(rocky->transform().position()));
    // Hiding is one-way: nothing here shows the marker again, even if its scene object becomes
    // active later. A destroyed object counts as collected as well.
    for (const ObjectMapping& mapping : collectibleMap)
        if (mapping.Marker && mapping.Marker->activeSelf() &&
            !(mapping.InGame && mapping.InGame->activeInHierarchy()))
            mapping.Marker->SetActive(false);
    for (const ObjectMapping& mapping : movingObjectsMap) {
        // Unlike a collectible's, the marker of a moving object that is gone stays at its last
        // position.
        if (!mapping.Marker || !mapping.InGame) continue;
        // An empty GetIsVisible leaves the marker's visibility alone, since calling an empty
        // std::function would throw.
        if (mapping.UpdateVisibility && mapping.GetIsVisible)
            mapping.Marker->SetActive(mapping.GetIsVisible());
        if (mapping.UpdatePosition) Place(*mapping.Marker, MapPoint(mapping.InGame->transform().position()));
        if (mapping.UpdateRotation)
            mapping.Marker->transform().SetRotation(mapping.InGame->transform().rotation());
    }
}

}  // namespace game
