#pragma once
// Draws a course's minimap file as a small map inside its user-interface rectangle: the
// walls' bounding box is scaled and centred into the rectangle, and each object of the file
// gets a marker. Live (in a course) the comet's and the opponent's markers and pushed objects
// follow their scene objects every frame and collected candy disappears; static (a thumbnail)
// the map shows the recorded positions only and its animators are off. Electric walls are
// drawn as the file has them.
//
// Children it expects: the markers "Player", "Goal" and "AI" and the containers "Planets"
// (teleports too), "Walls" (electric walls too), "Photons", "Projectiles" and "Triggers". The
// rectangle's pivot is the map's centre.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/math/types.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_geometry.hpp"
#include "game/menus/minimap_file.hpp"
#include "game/menus/minimap_layout.hpp"

namespace engine {
class Renderer;
}

namespace game {

class CourseMinimap : public engine::Component {
public:
    struct Constants {
        // Squared world distance under which two points are the same place.
        static constexpr float SamePointDistanceSquared = 1e-10f;
        // A planet's marker is this many times its radius, scaled to the map, on each side
        // (no unit).
        static constexpr float PlanetMarkerScale = 1.5f;
        // Sorting orders the map's renderers are drawn above their canvas by.
        static constexpr int OrderAboveCanvas = 100;
    };

    // Ties a marker to a scene object, which it follows.
    struct ObjectMapping {
        engine::Ref<engine::GameObject> Marker;
        engine::Ref<engine::GameObject> InGame;
        bool UpdateRotation = false;
        bool UpdatePosition = false;
        bool UpdateVisibility = false;
        // Whether the marker shows, when UpdateVisibility; may be empty.
        std::function<bool()> GetIsVisible;
    };

    bool IsStatic = false;
    // Fit the parent rectangle to the map's aspect ratio at every layout.
    bool AutoResize = false;
    // The file shown; when empty, the course's CourseProperties.Map.
    std::shared_ptr<const engine::TextAsset> MinimapFile;
    engine::Template PlanetPrefab;
    engine::Template WallPrefab;
    engine::Template PhotonPrefab;
    engine::Template ProjectilePrefab;
    engine::Template TriggerPrefab;
    engine::Template ElectricWallPrefab;
    engine::Template TeleportPrefab;

    // Shows a file: none hides the whole minimap; one that cannot be read is logged as an
    // error and leaves the map empty.
    void LoadMinimapFile(std::shared_ptr<const engine::TextAsset> asset);
    // Rebuilds every marker from the loaded file.
    void Refresh();
    // The loaded file, or null when none is.
    const game::MinimapFile* DataFile() const { return storedData ? &*storedData : nullptr; }

    // The mapping from world to the rectangle's local space, as of the last layout.
    float GameScale() const { return gameScale; }
    const engine::Vec3& GameOrigin() const { return gameOrigin; }
    engine::Vec3 MapPoint(const engine::Vec3& world) const { return gameOrigin + world * gameScale; }
    const std::vector<ObjectMapping>& CollectibleMap() const { return collectibleMap; }
    const std::vector<ObjectMapping>& MovingObjectsMap() const { return movingObjectsMap; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CourseMinimap>& t);

private:
    void FindPartners();
    void ClearMarkers();
    void ShowFixedMarkers(bool shown);
    void ResizeParent(const engine::Rect& area, const engine::Vec2& view);
    engine::GameObject* AddLine(const engine::Template& prefab, const MinimapWall& wall,
                                const engine::Rect& area, bool closable);
    void AddWalls(const engine::Rect& area);
    void AddObjects(const engine::Rect& area);
    engine::GameObject* AddMarker(const engine::Template& prefab, engine::GameObject* container,
                                  const engine::Vec3& worldPosition, float side = 0);
    // A marker per object, each mapped (with the updates given) to the active scene objects of
    // the tag standing where the file has it.
    void AddFollowers(const engine::Template& prefab, engine::GameObject* container,
                      const std::vector<MinimapObject>& objects, const char* tag,
                      const ObjectMapping& updates, std::vector<ObjectMapping>& mappings);
    void DrawAboveCanvas();
    void FollowMappings();

    float gameScale = 1;
    engine::Vec3 gameOrigin{0, 0, 0};
    engine::Ref<engine::GameObject> playerMarker, goalMarker, rockyMarker;
    engine::Ref<engine::GameObject> planetsContainer, wallsContainer, photonsContainer, projectilesContainer,
        triggersContainer;
    std::vector<ObjectMapping> collectibleMap;
    std::vector<ObjectMapping> movingObjectsMap;
    engine::Ref<engine::GameObject> player, rocky;
    engine::ScreenRect screenRect;
    std::optional<game::MinimapFile> storedData;
    bool partnersFound = false;
    // A file has been asked for (by Awake or a caller), so Awake asks for none.
    bool fileChosen = false;
    // Each renderer's sorting order as its template had it, kept while it lives.
    std::vector<std::pair<engine::Ref<engine::Renderer>, int>> authoredOrders;
};

}  // namespace game
