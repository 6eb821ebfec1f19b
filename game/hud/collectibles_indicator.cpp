/*
 * Shows a row of icons for what counts towards the course's second star and marks them full as it
 * is achieved. Initialize picks the prefab and the objects by mode and records each icon with its
 * object. Icons with an object are checked against it when a photon event arrives, while Update
 * sets the luggage and satellite icons from the InGameStateManager. SortIndicators then arranges
 * the icons by changing their order as siblings.
 */
#include "game/hud/collectibles_indicator.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/course/stranded_astronaut.hpp"

namespace game {

ENGINE_COMPONENT(CollectiblesIndicator);

void CollectiblesIndicator::Reflect(engine::TypeBuilder<CollectiblesIndicator>& t) {
    t.Field("CandyPrefab", &CollectiblesIndicator::CandyPrefab)
        .Field("IceCreamPrefab", &CollectiblesIndicator::IceCreamPrefab)
        .Field("SuitcasePrefab", &CollectiblesIndicator::SuitcasePrefab)
        .Field("AstronautPrefab", &CollectiblesIndicator::AstronautPrefab)
        .Field("RaceIndicatorPrefab", &CollectiblesIndicator::RaceIndicatorPrefab)
        .Field("SatellitePrefab", &CollectiblesIndicator::SatellitePrefab);
}

void CollectiblesIndicator::Start() {
    state = world().FindObjectOfType<InGameStateManager>();
    const CourseProperties* course = world().FindObjectOfType<CourseProperties>();
    Initialize(course ? course->SecondStar : StarOptions::Candy);
    // Subscribed after Initialize, so the handler finds the icons already built.
    onPhotonCollected = GlobalEvents::OnPhotonCollected.SubscribeScoped(
        this, &CollectiblesIndicator::GlobalEvents_OnPhotonCollected);
}

void CollectiblesIndicator::Initialize(StarOptions newMode) {
    mode = newMode;
    icons.clear();
    firstIndicator = nullptr;
    switch (mode) {
        case StarOptions::Luggage:
            AddIcon(SuitcasePrefab, world().FindWithTag("Suitcase"));
            break;
        case StarOptions::Astronauts:
            for (StrandedAstronaut* astronaut : world().FindObjectsOfType<StrandedAstronaut>())
                AddIcon(AstronautPrefab, &astronaut->gameObject());
            break;
        case StarOptions::Race:
            AddIcon(RaceIndicatorPrefab, world().FindWithTag("AI"));
            break;
        case StarOptions::Satellites:
            // The turn state tells whether a satellite is lost; the icon stands for no object.
            AddIcon(SatellitePrefab, nullptr);
            break;
        // Candy and any mode not named above end up here.
        default: {
            std::vector<CollectibleWithTimeLimit*> candy =
                world().FindObjectsOfType<CollectibleWithTimeLimit>();
            // The longest turn limit comes first, and equal limits keep the order in which they
            // were found: 0, 5, 3 becomes 5, 3, 0. SortIndicators turns the row round, so among
            // icons of equal depth that are still empty, those without a limit stand first.
            std::stable_sort(candy.begin(), candy.end(),
                             [](auto* a, auto* b) { return a->TurnLimit() > b->TurnLimit(); });
            for (CollectibleWithTimeLimit* c : candy)
                if (auto* component = dynamic_cast<engine::Component*>(c))
                    AddIcon(c->TurnLimit() > 0 ? IceCreamPrefab : CandyPrefab, &component->gameObject());
            break;
        }
    }
    // These modes make at most one icon, so its animator is kept for Update. It stays null when
    // the prefab is not set, and Update then does nothing.
    if (mode == StarOptions::Luggage || mode == StarOptions::Race || mode == StarOptions::Satellites)
        if (!icons.empty() && icons.front().icon)
            firstIndicator = icons.front().icon->GetComponent<engine::Animator>();
    Reset();
    SortIndicators();
}

void CollectiblesIndicator::AddIcon(const engine::Template& prefab, engine::GameObject* collectible) {
    if (!prefab) return;
    engine::GameObject& icon = engine::Instantiate(world(), *prefab, &transform());
    // The third value remembers that there was an object to begin with. A reference found empty
    // later then means collected, while an icon made without an object is never filled by
    // UpdateIndicators.
    icons.push_back({&icon, collectible, collectible != nullptr, 0});
}

void CollectiblesIndicator::SetFull(engine::GameObject& icon, bool full) {
    if (auto* animator = icon.GetComponent<engine::Animator>()) animator->SetBool("IsFull", full);
}

// Goes through the children and not the icons list, so any other active child with an animator is
// set to empty too.
void CollectiblesIndicator::Reset() {
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->gameObject().activeSelf()) SetFull((*it)->gameObject(), false);
}

void CollectiblesIndicator::Update() {
    if (!state || !firstIndicator) return;
    // Works the other way round from collecting: the icon is full from the start and empties when
    // a satellite is lost.
    if (mode == StarOptions::Satellites) firstIndicator->SetBool("IsFull", !state->SatelliteDestroyed);
    // Follows the state both ways, so the icon empties again when the suitcase is no longer
    // carried.
    if (mode == StarOptions::Luggage) firstIndicator->SetBool("IsFull", state->IsCarryingSuitcase);
}

// The event's number is not used; the state of each object decides which icons fill.
void CollectiblesIndicator::GlobalEvents_OnPhotonCollected(int) {
    UpdateIndicators();
}

void CollectiblesIndicator::UpdateIndicators() {
    for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
        if (!it->icon || !it->standsForObject) continue;
        // An object that still exists and is active has not been collected; one that is gone or
        // switched off has.
        if (it->collectible && it->collectible->activeInHierarchy()) continue;
        // An icon that is already full keeps its first time, which the sorting depends on.
        if (it->collectionTime > 0) continue;
        // Above 0 even at the very start of the course, since 0 means not filled.
        it->collectionTime = std::max(static_cast<float>(time().time()), 1e-6f);
        SetFull(*it->icon, true);
    }
    SortIndicators();
}

void CollectiblesIndicator::SortIndicators() {
    std::vector<const Icon*> order;
    for (const Icon& icon : icons)
        if (icon.icon) order.push_back(&icon);
    // Smaller z goes first, then full before empty, then the earlier collection. The sort is
    // stable, so icons that tie on all three keep their order in the list.
    std::stable_sort(order.begin(), order.end(), [](const Icon* a, const Icon* b) {
        float wa = a->icon->transform().position().z, wb = b->icon->transform().position().z;
        if (wa != wb) return wa < wb;
        bool fa = a->collectionTime > 0, fb = b->collectionTime > 0;
        if (fa != fb) return fa;
        return a->collectionTime < b->collectionTime;
    });
    // Each icon is moved to the front in turn, so the row ends up reversed. At equal depth, A
    // filled at 3 s, B at 8 s and C empty are sorted A, B, C and stand as C, B, A.
    for (const Icon* icon : order)
        icon->icon->transform().SetAsFirstSibling();
}

}  // namespace game
