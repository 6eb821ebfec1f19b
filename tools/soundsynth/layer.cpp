/*
 * Adds one layer of sound to a buffer that may already hold others. RenderLayer scatters the
 * layer's grains in time, pitch and level, each with its own seed, and RenderGrain makes a grain
 * block by block: source, envelope, tremolo, drive, then filters. Oscillator phases, envelope
 * position, filter states and curve readers carry over between blocks, so a grain's blocks must be
 * made in time order.
 */
#include "soundsynth/layer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "soundsynth/audio.hpp"
#include "soundsynth/rng.hpp"

namespace soundsynth {

namespace {

constexpr double kFrameSeconds = 1.0 / kSampleRate;
// Layers are made a block of frames at a time; pitch, FM depth and cutoffs move once a
// block (0.7 ms: smooth to the ear, and far quicker than every frame).
constexpr std::size_t kBlockFrames = 32;
using Block = std::span<float>;

// The layer's own length wins over the note's gate; with neither, the note is held just long
// enough for attack and decay to finish.
double Gate(const Layer& layer, const Note& note) {
    return layer.length.value_or(note.gate.value_or(layer.amp.attack + layer.amp.decay));
}

// A sine over time, or nothing at all when it has no depth.
class Lfo {
public:
    explicit Lfo(const Modulation& modulation) : rate_(modulation.rate), depth_(modulation.depth) {}
    bool active() const { return depth_ != 0; }
    double At(double time) const { return depth_ * Sine(rate_ * time); }
    // From 1 down to 1 - depth and back, starting at 1.
    double DipAt(double time) const { return 1 - depth_ * 0.5 * (1 - Sine(rate_ * time + 0.25)); }

private:
    double rate_;
    double depth_;
};

// The oscillator (or noise source) of one layer: unison copies, phase modulated together.
class Source {
public:
    Source(const Layer& layer, uint64_t seed) : wave_(layer.wave), fm_ratio_(layer.fm.ratio), rng_(seed) {
        int voices = layer.wave == Wave::kNoise ? 1 : layer.unison.voices;
        for (int v = 0; v < voices; ++v) {
            // Spreads the copies evenly from -1 to 1: three voices with a detune of 10 cents sound
            // 10 cents flat, in tune and 10 cents sharp. A lone voice is handled apart, as it
            // would divide by zero.
            double spread = voices == 1 ? 0 : 2.0 * v / (voices - 1) - 1;
            ratios_.push_back(std::exp2(spread * layer.unison.detune / 1200));
            phases_.push_back(voices == 1 ? 0 : rng_.Uniform());
        }
        // Copies at unrelated phases add up in power rather than in level, so four voices are
        // scaled by 0.5 to stay about as loud as one.
        scale_ = static_cast<float>(1 / std::sqrt(voices));
    }

    // Fills `out` at `freq` Hz, modulated `fm_depth` cycles deep.
    void Fill(double freq, double fm_depth, Block out) {
        if (wave_ == Wave::kNoise) {
            for (float& x : out)
                x = rng_.Bipolar();
            return;
        }
        // Shared by all the copies, and left at zero when there is no modulation. `out` must not
        // be longer than kBlockFrames.
        std::array<double, kBlockFrames> offsets{};
        if (fm_depth != 0) {
            double step = freq * fm_ratio_ * kFrameSeconds;
            for (std::size_t i = 0; i < out.size(); ++i) {
                offsets[i] = fm_depth * Sine(fm_phase_);
                fm_phase_ = Wrap(fm_phase_ + step);
            }
        }
        std::fill(out.begin(), out.end(), 0.0f);
        for (std::size_t v = 0; v < phases_.size(); ++v) {
            // Holds the pitch below half the sample rate, at about 21.6 kHz.
            double step = std::min(0.49, freq * ratios_[v] * kFrameSeconds);
            phases_[v] = AddWave(wave_, phases_[v], step, std::span(offsets).first(out.size()), out);
        }
        for (float& x : out)
            x *= scale_;
    }

private:
    Wave wave_;
    double fm_ratio_;
    double fm_phase_ = 0;
    Rng rng_;
    std::vector<double> ratios_;
    std::vector<double> phases_;
    float scale_;
};

// The filters of one layer in series, their cutoffs following their curves.
class FilterChain {
public:
    explicit FilterChain(const std::vector<FilterSpec>& specs) {
        for (const FilterSpec& spec : specs) {
            filters_.emplace_back(spec.type, spec.q);
            cutoffs_.emplace_back(spec.cutoff);
            sweeping_.push_back(!spec.cutoff.IsConstant());
            filters_.back().SetCutoff(std::exp2(spec.cutoff.At(0)));
        }
    }

    void Process(double time, Block block) {
        for (std::size_t i = 0; i < filters_.size(); ++i) {
            // A constant cutoff was already set in the constructor, so only moving ones are worked
            // out again for each block.
            if (sweeping_[i]) filters_[i].SetCutoff(std::exp2(cutoffs_[i].At(time)));
            filters_[i].Process(block);
        }
    }

private:
    std::vector<Filter> filters_;
    // These refer to the layer's own curves, so the layer must outlive the chain.
    std::vector<CurveReader> cutoffs_;
    std::vector<bool> sweeping_;
};

void RenderGrain(const Layer& layer, double freq, double gate, float gain, uint64_t seed,
                 std::span<float> out) {
    Source source(layer, seed);
    FilterChain filters(layer.filters);
    Envelope envelope(layer.amp, gate);
    CurveReader pitch(layer.pitch), fm_index(layer.fm.index);
    Lfo vibrato(layer.vibrato), tremolo(layer.tremolo);
    // Dividing by tanh(drive) brings a full-scale sample back to 1 after shaping.
    float drive = static_cast<float>(layer.drive), drive_scale = 1 / std::tanh(drive);
    std::size_t frames = std::min(out.size(), Frames(EnvelopeLength(layer.amp, gate)));
    std::array<float, kBlockFrames> buffer;
    for (std::size_t start = 0; start < frames; start += kBlockFrames) {
        Block block(buffer.data(), std::min(kBlockFrames, frames - start));
        double t = static_cast<double>(start) * kFrameSeconds;
        // Vibrato is in cents and pitch in semitones: a 50-cent swing adds 0.5 semitones, raising
        // the frequency by a factor of about 1.029.
        double f = freq * std::exp2((pitch.At(t) + vibrato.At(t) / 100) / 12);
        source.Fill(f, fm_index.At(t) / (2 * std::numbers::pi), block);
        envelope.Apply(block);
        if (tremolo.active()) {
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] *= static_cast<float>(tremolo.DipAt(t + static_cast<double>(i) * kFrameSeconds));
        }
        // Drive follows the envelope, so a sound distorts less as it fades, and the filters after
        // it can tame the harmonics it adds.
        if (drive != 1) {
            for (float& x : block)
                x = std::tanh(drive * x) * drive_scale;
        }
        filters.Process(t, block);
        for (std::size_t i = 0; i < block.size(); ++i)
            out[start + i] += block[i] * gain;
    }
}

}  // namespace

// Allows for a grain that starts at the very end of the scatter window.
double LayerLength(const Layer& layer, const Note& note) {
    return layer.start + layer.grains.within + EnvelopeLength(layer.amp, Gate(layer, note));
}

void RenderLayer(const Layer& layer, const Note& note, std::span<float> out) {
    double gate = Gate(layer, note);
    for (int g = 0; g < layer.grains.count; ++g) {
        uint64_t seed = MixSeed(note.seed, static_cast<uint64_t>(g));
        // Scatter draws from a stream of its own, so that placement does not reuse the numbers
        // that Source draws from `seed`.
        Rng scatter(MixSeed(seed, 0xC0FFEE));
        std::size_t start = Frames(layer.start + scatter.Range(0, layer.grains.within));
        double semitones = scatter.Range(-layer.grains.pitch, layer.grains.pitch);
        // Grains are only ever made quieter: a setting of 6 gives levels from about half to full.
        double decibels = scatter.Range(-layer.grains.gain, 0);
        // Every grain has its own seed, so skipping one that starts past the end leaves the others
        // unchanged.
        if (start >= out.size()) continue;
        RenderGrain(layer, layer.freq * note.freq_scale * std::exp2(semitones / 12), gate,
                    static_cast<float>(layer.gain * note.gain * std::pow(10, decibels / 20)), seed,
                    out.subspan(start));
    }
}

}  // namespace soundsynth
