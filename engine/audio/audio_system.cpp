/*
 * Plays sources' sounds on mixer channels and keeps one voice per sound, linking its channel to
 * its source. Start gets a chunk from the cache, claims a channel, sets volume and pan and then
 * plays; LateFrame refreshes the voices and drops finished or orphaned ones. If the device did not
 * open, Start adds no voices, so the other calls find nothing to do.
 */
#include "engine/audio/audio_system.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/chunk_cache.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // frames per mix: about 23 ms
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: there is no audio device (") + SDL_GetError() + ")");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // The device's format is fixed (SDL converts if it must), so that pitch resampling knows
    // what it reads: 16-bit stereo.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkSize, nullptr, 0) != 0) {
        Log::Warning(std::string("No sound: the audio device could not be opened (") + Mix_GetError() + ")");
        // The destructor returns early while open_ is false, so the audio subsystem is released
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kInitialChannels);
    chunks_ = std::make_unique<ChunkCache>();
}

AudioSystem::~AudioSystem() {
    if (!open_) return;
    // The order matters: channels read the chunks' memory, so they are halted before the cache
    // frees it, and the cache frees its chunks while the mixer is still open.
    Mix_HaltChannel(-1);
    chunks_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioSystem::FreeChannel() {
    for (int c = 0; c < channels_; ++c)
        if (!Mix_Playing(c)) return c;
    if (channels_ >= kMaxChannels) return -1;
    // The old count is the index of the first new channel: with all 32 busy, the mixer grows to 64
    // and channel 32 is returned. Doubling ends at 256; if no channel was added, the answer is -1.
    int first = channels_;
    channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
    return first < channels_ ? first : -1;
}

void AudioSystem::Start(AudioSource& source, const AudioClipRef& clip, float volumeScale, bool ownClip) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = chunks_->Get(clip, source.Pitch);
    if (!chunk) return;
    // Done after the chunk is known to exist, so a clip that cannot be decoded leaves the old one
    // playing, and before the channel search, so the freed channel can be reused.
    if (ownClip) StopWhere(source, true);
    int channel = FreeChannel();
    if (channel < 0) return;
    // A finished voice stays listed until LateFrame. Left here, it would share the channel with
    // the new sound and could change its volume or halt it.
    std::erase_if(voices_, [&](const Voice& v) { return v.channel == channel; });  // it has finished
    // No mixer volume equals -1, so the first Apply sets the channel's volume whatever an earlier
    // sound left there.
    Voice& voice = voices_.emplace_back(Voice{channel, &source, volumeScale, ownClip, -1, {}});
    // Volume and pan are set before the sound starts, so its first samples are right.
    Apply(voice, ListenerPosition());
    // -1 repeats without end and 0 plays once; one-shots do not loop even when the source does.
    Mix_PlayChannel(channel, chunk, ownClip && source.Loop ? -1 : 0);
}

void AudioSystem::StopWhere(const AudioSource& source, bool ownClipOnly) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source || (ownClipOnly && !v.ownClip)) return false;
        Mix_HaltChannel(v.channel);
        return true;
    });
}

void AudioSystem::Stop(const AudioSource& source) {
    StopWhere(source, false);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source && Mix_Playing(v.channel); });
}

std::optional<Vec2> AudioSystem::ListenerPosition() const {
    GameObject* camera = world_.FindWithTag("MainCamera");
    if (!camera) return std::nullopt;
    return Vec2(camera->transform().position());
}

void AudioSystem::Apply(Voice& voice, const std::optional<Vec2>& listener) const {
    // The source must be alive: Start has just been given it, and LateFrame checks before calling.
    const AudioSource& source = *voice.source;
    SpatialMix mix;
    // Without a main camera, or with a blend of 0, the mix keeps its default gain and pan.
    if (listener && source.SpatialBlend > 0)
        mix = Spatialize(Vec2(source.transform().position()) - *listener, source.SpatialBlend,
                         source.MinDistance, source.MaxDistance);
    float listenerVolume = source.IgnoreListenerVolume ? 1.0f : AudioListener::volume;
    float volume = Clamp01(source.Volume * voice.volumeScale * listenerVolume * mix.gain);
    // The mixer's scale ends at 128, so a volume of 0.5 becomes 64. Comparing these whole steps
    // skips mixer calls for changes too small to matter.
    int mixerVolume = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    if (mixerVolume != voice.volume) {
        voice.volume = mixerVolume;
        Mix_Volume(voice.channel, mixerVolume);
    }
    StereoGains pan = PanGains(mix.pan);
    if (!(pan == voice.pan)) {
        voice.pan = pan;
        Mix_SetPanning(voice.channel, pan.left, pan.right);
    }
}

void AudioSystem::LateFrame() {
    if (voices_.empty()) return;
    std::optional<Vec2> listener = ListenerPosition();
    std::erase_if(voices_, [&](Voice& v) {
        if (!v.source) {
            Mix_HaltChannel(v.channel);
            return true;
        }
        if (!Mix_Playing(v.channel)) return true;
        Apply(v, listener);
        return false;
    });
}

}  // namespace engine
