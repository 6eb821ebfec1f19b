/*
 * Handles a candy's collection and its expiry. A trigger contact by the comet or a projectile
 * plays the feedback, switches the candy off and counts it; turn events choose the art by the
 * turns left and start Disappear once the limit is past. Both endings set cannotBeCollected, so a
 * candy ends only one way.
 */
#include "game/objects/candy.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/svg_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/course/in_game_state_manager.hpp"
#include "game/effects/pool_extension_methods.hpp"

namespace game {

ENGINE_COMPONENT(Candy);

void Candy::Reflect(engine::TypeBuilder<Candy>& t) {
    t.Field("Color", &Candy::Color, engine::Limits::Between(0, 4))
        .Field("CollectEffect", &Candy::CollectEffect)
        .Field("CollectSound", &Candy::CollectSound)
        .Field("TimeLimit", &Candy::TimeLimit)
        .Field("TimeLimitSprites", &Candy::TimeLimitSprites);
}

void Candy::Start() {
    gameState = world().FindObjectOfType<InGameStateManager>();
    if (engine::GameObject* player = world().FindWithTag("Player"))
        playerAudio = player->GetComponent<engine::AudioSource>();
    if (engine::Transform* b = transform().Find("Body"))
        body = b->gameObject().GetComponent<engine::SvgRenderer>();
    if (body) body->SetFrameIndex(Color);
    // The course's first turn may have been announced before this candy started.
    if (TimeLimit > 0) UpdateAppearance(gameState && gameState->Shots > 0 ? gameState->Shots : 1);
    onTurnStart = GlobalEvents::OnTurnStart.SubscribeScoped(this, &Candy::GlobalEvents_OnTurnStart);
}

void Candy::OnTriggerEnter(engine::Collider2D& other) {
    if (cannotBeCollected) return;
    // The collider may sit on a child of the moving body, so the tag is read from the rigidbody's
    // object when there is one.
    engine::Rigidbody2D* otherBody = other.attachedRigidbody();
    const engine::GameObject& entering = otherBody ? otherBody->gameObject() : other.gameObject();
    if (entering.tag() != "Player" && entering.tag() != "Projectile") return;
    // Set before anything else, so that a second collider entering cannot count the same candy
    // again.
    cannotBeCollected = true;
    // On the comet's source, so that switching the candy off does not cut the sound short.
    if (CollectSound && playerAudio) playerAudio->PlayOneShot(CollectSound);
    if (CollectEffect)
        PoolExtensionMethods::PoolInstantiate(world(), CollectEffect, transform().position(),
                                              engine::Quat(1, 0, 0, 0));
    gameObject().SetActive(false);
    if (!gameState) return;
    // Raised before the broadcast, so that listeners receive the new total.
    gameState->Collectibles += 1;
    GlobalEvents::BroadcastPhotonCollectedEvent(gameState->Collectibles);
}

void Candy::GlobalEvents_OnTurnStart(int turn, Team team) {
    // The opponent's turns do not age candy.
    if (team == Team::AI || TimeLimit <= 0 || !gameObject().activeInHierarchy()) return;
    UpdateAppearance(turn);
    // With a TimeLimit of 3, the candy can still be collected in turn 3 and starts to go in turn
    // 4. The flag keeps a later turn from starting Disappear twice.
    if (TimeLimit < turn && !cannotBeCollected) StartSequence(Disappear());
}

void Candy::UpdateAppearance(int turn) {
    int n = static_cast<int>(TimeLimitSprites.size());
    if (n == 0 || !body) return;
    // Aligns the end of the list with expiry: turn TimeLimit + 1 gives n - 1, the last entry. With
    // 3 entries and a TimeLimit of 3, turns 1 to 4 give -1, 0, 1 and 2, and the clamp turns the -1
    // into 0.
    int entry = std::clamp(turn - TimeLimit + n - 2, 0, n - 1);
    if (TimeLimitSprites[static_cast<size_t>(entry)])
        body->SetArt(TimeLimitSprites[static_cast<size_t>(entry)]);
}

engine::Sequence Candy::Disappear() {
    // Contacts still reach a disabled component: the flag is what keeps it from being collected.
    SetEnabled(false);
    cannotBeCollected = true;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Gone", true);
    co_await engine::Seconds(Constants::DisappearTime);
    gameObject().SetActive(false);
}

}  // namespace game
