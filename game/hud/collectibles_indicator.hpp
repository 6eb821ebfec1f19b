#pragma once
// The row of icons for the course's second star: one per candy or astronaut, or a single one
// for the suitcase, the race or the satellites. An icon's animator bool "IsFull" turns on when
// its goal is met; filled icons are regrouped behind the ones still to get. The icons are the
// only children of this element.

#include <vector>

#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "game/course/course_properties.hpp"

namespace engine {
class Animator;
}

namespace game {

class InGameStateManager;

// A candy as the indicator sees it: one with a turn limit above 0 gets the ice-cream icon.
class CollectibleWithTimeLimit {
public:
    virtual ~CollectibleWithTimeLimit() = default;
    virtual int TurnLimit() const = 0;
};

class CollectiblesIndicator : public engine::Component {
public:
    engine::Template CandyPrefab;
    engine::Template IceCreamPrefab;
    engine::Template SuitcasePrefab;
    engine::Template AstronautPrefab;
    engine::Template RaceIndicatorPrefab;
    engine::Template SatellitePrefab;

    void Initialize(StarOptions mode);
    // Empties every active icon.
    void Reset();
    // Fills the icons whose objects have gone, then sorts.
    void UpdateIndicators();
    void SortIndicators();

    void Start() override;
    void Update() override;
    void GlobalEvents_OnPhotonCollected(int count);

    static void Reflect(engine::TypeBuilder<CollectiblesIndicator>& t);

private:
    struct Icon {
        engine::Ref<engine::GameObject> icon;
        // What the icon stands for; none for the satellites, which the turn state tracks.
        engine::Ref<engine::GameObject> collectible;
        bool standsForObject = false;
        // Game time at which the icon was filled; 0 while it is not.
        float collectionTime = 0;
    };

    void AddIcon(const engine::Template& prefab, engine::GameObject* collectible);
    static void SetFull(engine::GameObject& icon, bool full);

    StarOptions mode = StarOptions::Candy;
    // In creation order.
    std::vector<Icon> icons;
    // The single icon's animator (suitcase, race, satellites).
    engine::Ref<engine::Animator> firstIndicator;
    engine::Ref<InGameStateManager> state;
    engine::Subscription onPhotonCollected;
};

}  // namespace game
