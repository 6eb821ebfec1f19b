#pragma once
// What the player sees and hears when the comet grabs something it will carry: the grab effect
// at the contact point, riding along as a child of the comet, and the grab sound (the first
// hard-hit clip of the carried object's collision sounds) on its audio source.

#include "engine/audio/audio_source.hpp"
#include "engine/content/instantiate.hpp"
#include "engine/core/world.hpp"
#include "game/effects/play_sound_on_collision.hpp"
#include "game/effects/pool_extension_methods.hpp"

namespace game {

inline void ShowGrab(engine::World& world, const engine::Template& effect, const engine::Vec3& at,
                     engine::GameObject& comet, engine::GameObject& grabbed) {
    if (effect)
        PoolExtensionMethods::PoolInstantiate(world, effect, at, engine::Quat(1, 0, 0, 0),
                                              &comet.transform());
    auto* source = grabbed.GetComponent<engine::AudioSource>();
    auto* sounds = grabbed.GetComponent<PlaySoundOnCollision>();
    if (source && sounds && !sounds->HardHit.empty()) source->PlayOneShot(sounds->HardHit.front());
}

}  // namespace game
