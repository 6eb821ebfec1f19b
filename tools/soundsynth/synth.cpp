/*
 * Renders a recipe into named, finished sounds: one for a song or a plain effect, or one for each
 * variant. All of them pass through Master, which fades what does not loop and then sets the
 * loudness.
 */
#include "soundsynth/synth.hpp"

#include <algorithm>

#include "soundsynth/mastering.hpp"
#include "soundsynth/rng.hpp"

namespace soundsynth {

namespace {

constexpr double kFadeIn = 0.001;
constexpr double kLongestFadeOut = 0.1;

Audio Master(Audio audio, bool loop, double loudness) {
    // A loop is left unfaded, as a dip at its ends would be heard at every join.
    if (!loop) {
        double seconds = static_cast<double>(audio.frames()) / kSampleRate;
        // A sound of 0.2 seconds fades out over 0.05, and from 0.4 seconds up the limit of 0.1
        // applies.
        FadeEnds(audio, kFadeIn, std::min(kLongestFadeOut, seconds / 4));
    }
    Normalize(audio, loudness);
    return audio;
}

}  // namespace

std::vector<Sound> Render(const Recipe& recipe) {
    if (const Song* song = std::get_if<Song>(&recipe.sound))
        return {{recipe.name, Master(RenderSong(*song, recipe.seed), song->loop, recipe.loudness)}};
    const Effect& effect = std::get<Effect>(recipe.sound);
    if (recipe.variants.empty())
        return {{recipe.name, Master(RenderEffect(effect, recipe.seed), effect.loop, recipe.loudness)}};
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < recipe.variants.size(); ++i) {
        const Variant& variant = recipe.variants[i];
        // Mixing in the recipe's seed means that changing it gives every variant new random
        // numbers.
        Audio audio = RenderEffect(Vary(effect, variant), MixSeed(recipe.seed, variant.seed));
        sounds.push_back({recipe.name + "_" + std::to_string(i + 1),
                          Master(std::move(audio), effect.loop, recipe.loudness)});
    }
    return sounds;
}

}  // namespace soundsynth
