#pragma once
// Owns the mixer: opens the audio device (SDL_mixer) when first used, plays the sources'
// sounds on mixer channels (more are allocated as needed), and every frame applies each
// sound's volume and pan from its source and the listener at the main camera, and stops the
// sounds of sources that are gone. Without a device it warns once and stays silent: nothing
// plays and nothing is playing.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/spatial_mix.hpp"
#include "engine/core/world.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class AudioSource;
class ChunkCache;

class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    bool deviceOpen() const { return open_; }

    // Starts a clip on a source: its own clip (replacing the one playing) or a one-shot.
    void Start(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool ownClip);
    void Stop(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    void LateFrame() override;

private:
    struct Voice {
        int channel;
        Ref<AudioSource> source;
        float volumeScale;
        bool ownClip;
        int volume = -1;  // as last applied
        StereoGains pan;
    };
    std::optional<Vec2> ListenerPosition() const;
    void Apply(Voice& voice, const std::optional<Vec2>& listener) const;
    // A channel that is not playing, allocating more when all are busy; -1 when none is left.
    int FreeChannel();
    void StopWhere(const AudioSource& source, bool ownClipOnly);

    World& world_;
    bool open_ = false;
    int channels_ = 0;
    std::unique_ptr<ChunkCache> chunks_;
    std::vector<Voice> voices_;
};

}  // namespace engine
