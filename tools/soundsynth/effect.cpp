/*
 * Renders a sound effect and derives varied takes of it. Vary rescales a copy of the recipe;
 * RenderEffect sizes the buffer with EffectLength, mixes the layers into it, folds a loop's end,
 * and adds reverb last.
 */
#include "soundsynth/effect.hpp"

#include <algorithm>
#include <cmath>

#include "soundsynth/frame_pass.hpp"
#include "soundsynth/mastering.hpp"
#include "soundsynth/rng.hpp"

namespace soundsynth {

namespace {

void Stretch(Adsr& amp, double factor) {
    amp.attack *= factor;
    amp.decay *= factor;
    amp.release *= factor;
}

void Vary(Layer& layer, double octaves, double stretch) {
    layer.freq *= std::exp2(octaves);
    layer.pitch = layer.pitch.Transformed(stretch, 0);
    layer.fm.index = layer.fm.index.Transformed(stretch, 0);
    // Rates count cycles per second, so they divide where times multiply: at a stretch of 2, a 6
    // Hz vibrato becomes 3 Hz and keeps its number of cycles.
    layer.vibrato.rate /= stretch;
    layer.tremolo.rate /= stretch;
    Stretch(layer.amp, stretch);
    layer.start *= stretch;
    if (layer.length) *layer.length *= stretch;
    layer.grains.within *= stretch;
    for (FilterSpec& filter : layer.filters)
        filter.cutoff = filter.cutoff.Transformed(stretch, octaves);
}

}  // namespace

Effect Vary(Effect effect, const Variant& variant) {
    for (Layer& layer : effect.layers)
        Vary(layer, variant.transpose / 12, variant.stretch);
    if (effect.length) *effect.length *= variant.stretch;
    effect.crossfade *= variant.stretch;
    return effect;
}

double EffectLength(const Effect& effect) {
    if (effect.length) return *effect.length;
    double end = 0;
    for (const Layer& layer : effect.layers)
        end = std::max(end, LayerLength(layer, Note{}));
    return end + (effect.reverb ? effect.reverb->decay : 0);
}

Audio RenderEffect(const Effect& effect, uint64_t seed) {
    std::size_t frames = Frames(EffectLength(effect));
    // A loop is rendered longer by its crossfade, which gives FoldLoop sound from beyond the loop
    // point to blend.
    Audio audio(1, frames + (effect.loop ? Frames(effect.crossfade) : 0));
    for (std::size_t i = 0; i < effect.layers.size(); ++i) {
        Note note;
        // Mixing in the index gives two identical layers different random numbers.
        note.seed = MixSeed(seed, i);
        RenderLayer(effect.layers[i], note, audio.samples);
    }
    if (effect.loop) FoldLoop(audio, frames);
    if (!effect.reverb) return audio;
    Reverb reverb(*effect.reverb);
    // The reverb reads a dry copy, because a loop's frames are read on both passes.
    std::vector<float> dry = audio.samples;
    ForEachFrame(frames, effect.loop, [&](std::size_t i, bool keep) {
        float wet = reverb.Process(dry[i]).first;
        if (keep) audio.samples[i] += wet;
    });
    return audio;
}

}  // namespace soundsynth
