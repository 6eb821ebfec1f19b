#pragma once
// A sweet the comet (or a body it knocks along) collects by flying through its trigger area;
// candy courses count them for their second star. A timed candy can be collected during its
// first TimeLimit player turns: it shows how much time is left and goes once it is past.

#include "engine/audio/audio_clip.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/component.hpp"
#include "engine/core/subscription.hpp"
#include "engine/reflect/registry.hpp"
#include "engine/render/svg_asset.hpp"
#include "game/core/team.hpp"
#include "game/hud/collectibles_indicator.hpp"

namespace engine {
class AudioSource;
class SvgRenderer;
}  // namespace engine

namespace game {

class InGameStateManager;

class Candy : public engine::Component, public CollectibleWithTimeLimit {
public:
    struct Constants {
        // Seconds of the "Gone" animation before an expired candy is switched off.
        static constexpr float DisappearTime = 1;
    };

    // The frame of the body's art, 0 to 4.
    int Color = 0;
    engine::Template CollectEffect;
    engine::AudioClipRef CollectSound;
    // Player turns during which the candy can be collected; 0 or less: no limit.
    int TimeLimit = 0;
    // The body's art by time left; the last one is shown as the candy expires.
    std::vector<engine::Svg> TimeLimitSprites;

    // Shows the entry of TimeLimitSprites for the turn.
    void UpdateAppearance(int turn);
    engine::Sequence Disappear();

    int TurnLimit() const override { return TimeLimit; }

    void Start() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void GlobalEvents_OnTurnStart(int turn, Team team);

    static void Reflect(engine::TypeBuilder<Candy>& t);

private:
    engine::Ref<engine::AudioSource> playerAudio;
    engine::Ref<InGameStateManager> gameState;
    engine::Ref<engine::SvgRenderer> body;
    bool cannotBeCollected = false;
    engine::Subscription onTurnStart;
};

}  // namespace game
