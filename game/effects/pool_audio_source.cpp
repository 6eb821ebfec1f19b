/*
 * Plays one-shot sounds on objects that are reused by switching them off and on again. The public
 * calls all go through Play, which takes a source from the world's pool, gives it its settings,
 * starts it and books its return. LateFrame switches off the objects whose time has come, and that
 * alone makes them free for a later Take. The pool grows by one object when Take finds none free,
 * and it sets no upper limit.
 */
#include "game/effects/pool_audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"

namespace game {

namespace {

// The one-shot pool, made on first use: objects with an audio source, free when inactive.
class OneShotAudioPool : public engine::WorldSystem {
public:
    explicit OneShotAudioPool(engine::World& world) : world_(world) {}

    engine::AudioSource& Take(const engine::Vec3& position) {
        // Empty references go first, because the loop below dereferences each entry without a
        // test.
        sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](auto& s) { return !s; }),
                       sources_.end());
        for (auto& s : sources_) {
            // There is no separate list of free entries: an active object is taken to be in use,
            // an inactive one can be handed out.
            if (s->gameObject().activeSelf()) continue;
            s->transform().SetPosition(position);
            s->gameObject().SetActive(true);
            return *s;
        }
        engine::GameObject& go = world_.CreateObject("One shot audio");
        go.transform().SetPosition(position);
        auto& source = go.AddComponent<engine::AudioSource>();
        sources_.emplace_back(&source);
        return source;
    }

    void ReturnAfter(engine::AudioSource& source, double seconds) {
        // The due time is absolute game time: a return booked at 12 s for 0.5 s is due at 12.5 s.
        returns_.push_back({engine::Ref<engine::AudioSource>(&source), world_.time().time() + seconds});
    }

    void LateFrame() override {
        double now = world_.time().time();
        for (auto it = returns_.begin(); it != returns_.end();) {
            // An entry whose source is gone is dropped without waiting for its time. Since erase
            // gives back the following entry, the iterator is only advanced in the other branch.
            if (!it->source || it->due <= now) {
                if (it->source) it->source->gameObject().SetActive(false);
                it = returns_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Return {
        engine::Ref<engine::AudioSource> source;
        double due;
    };
    engine::World& world_;
    std::vector<engine::Ref<engine::AudioSource>> sources_;
    std::vector<Return> returns_;
};

// The source returned is on loan: once its return is due the object is switched off, and a later
// Take may give it to another sound.
engine::AudioSource& Play(engine::World& world, const engine::AudioClipRef& clip,
                          const engine::Vec3& position, float volume, float pitch, float spatialBlend) {
    auto& pool = world.system<OneShotAudioPool>();
    engine::AudioSource& source = pool.Take(position);
    // Clip, blend, pitch and volume are all written each time, since a reused source may still
    // hold those of its last sound.
    source.Clip = clip;
    source.SpatialBlend = spatialBlend;
    source.Pitch = pitch;
    source.Volume = volume;
    source.Play();
    // Game time stands still while paused: scale the clip's real length into game time.
    float length = clip ? clip->length : 0;
    // A 2 s clip at time scale 0.5 is due after 1 s of game time, which is 2 s of real time. At
    // scale 0 the first term is 0 and the second keeps 0.02 s. Without a clip both are 0, so the
    // next LateFrame takes the source back.
    pool.ReturnAfter(source, std::max(length * world.time().timeScale(),
                                      PoolAudioSource::Constants::MinimumReturnShare * length));
    return source;
}

// Gives back a reference into the list, or to a shared empty clip when the list is empty, so the
// result must not outlive the list. An empty list still leads to a pooled source, because the
// callers return a reference and have no null to give.
const engine::AudioClipRef& Pick(engine::World& world, const std::vector<engine::AudioClipRef>& clips) {
    static const engine::AudioClipRef none;
    if (clips.empty()) return none;
    return clips[static_cast<size_t>(world.random().Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

engine::AudioSource& PoolAudioSource::PlayClipAtPoint(engine::World& world, const engine::AudioClipRef& clip,
                                                      const engine::Vec3& position, float volume,
                                                      float pitch) {
    // The last argument is the spatial blend: 1 here for full 3D, 0 in the 2D pair below.
    return Play(world, clip, position, volume, pitch, 1);
}

engine::AudioSource& PoolAudioSource::PlayClipAtPoint(engine::World& world,
                                                      const std::vector<engine::AudioClipRef>& clips,
                                                      const engine::Vec3& position, float volume,
                                                      float pitch) {
    return Play(world, Pick(world, clips), position, volume, pitch, 1);
}

engine::AudioSource& PoolAudioSource::PlayClipAtPoint2D(engine::World& world,
                                                        const engine::AudioClipRef& clip,
                                                        const engine::Vec3& position, float volume,
                                                        float pitch) {
    return Play(world, clip, position, volume, pitch, 0);
}

engine::AudioSource& PoolAudioSource::PlayClipAtPoint2D(engine::World& world,
                                                        const std::vector<engine::AudioClipRef>& clips,
                                                        const engine::Vec3& position, float volume,
                                                        float pitch) {
    return Play(world, Pick(world, clips), position, volume, pitch, 0);
}

}  // namespace game
