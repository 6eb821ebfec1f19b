#include "soundsynth/layer.hpp"

#include <cmath>
#include <numbers>

#include "soundsynth/audio.hpp"
#include "soundsynth/rng.hpp"

namespace soundsynth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double Gate(const Layer& layer, const Note& note) {
    return layer.length.value_or(note.gate.value_or(layer.amp.attack + layer.amp.decay));
}

// The oscillator (or noise source) of one layer, unison copies included.
class Source {
public:
    Source(const Layer& layer, Rng& rng) : wave_(layer.wave), rng_(rng) {
        int voices = layer.wave == Wave::kNoise ? 1 : layer.unison.voices;
        for (int v = 0; v < voices; ++v) {
            double spread = voices == 1 ? 0 : 2.0 * v / (voices - 1) - 1;
            ratios_.push_back(std::exp2(spread * layer.unison.detune / 1200));
            phases_.push_back(voices == 1 ? 0 : rng.Uniform());
        }
        scale_ = static_cast<float>(1 / std::sqrt(voices));
    }

    // The next sample at `freq` Hz, its phase pushed `offset` cycles (phase modulation).
    float Next(double freq, double offset) {
        if (wave_ == Wave::kNoise) return rng_.Bipolar();
        float sum = 0;
        for (std::size_t v = 0; v < phases_.size(); ++v) {
            double step = freq * ratios_[v] / kSampleRate;
            double phase = phases_[v] + offset;
            sum += WaveSample(wave_, phase - std::floor(phase), step);
            phases_[v] += step;
            phases_[v] -= std::floor(phases_[v]);
        }
        return sum * scale_;
    }

private:
    Wave wave_;
    Rng& rng_;
    std::vector<double> ratios_;
    std::vector<double> phases_;
    float scale_;
};

// The filters of one layer in series, their cutoffs following their curves.
class FilterChain {
public:
    FilterChain(const std::vector<FilterSpec>& specs) {
        for (const FilterSpec& spec : specs) {
            filters_.emplace_back(spec.type, spec.q);
            cutoffs_.emplace_back(spec.cutoff);
            filters_.back().SetCutoff(std::exp2(spec.cutoff.At(0)));
            sweeping_.push_back(!spec.cutoff.IsConstant());
        }
    }

    float Process(float x, double time) {
        for (std::size_t i = 0; i < filters_.size(); ++i) {
            if (sweeping_[i]) filters_[i].SetCutoff(std::exp2(cutoffs_[i].At(time)));
            x = filters_[i].Process(x);
        }
        return x;
    }

private:
    std::vector<Filter> filters_;
    std::vector<CurveReader> cutoffs_;
    std::vector<bool> sweeping_;
};

void RenderGrain(const Layer& layer, double freq, double gate, float gain, uint64_t seed,
                 std::span<float> out) {
    Rng rng(seed);
    Source source(layer, rng);
    FilterChain filters(layer.filters);
    Envelope envelope(layer.amp, gate);
    CurveReader pitch(layer.pitch);
    CurveReader fm_index(layer.fm.index);
    bool fm = !(layer.fm.index.IsConstant() && layer.fm.index.At(0) == 0);
    double fm_phase = 0;
    float drive_scale = static_cast<float>(1 / std::tanh(layer.drive));
    std::size_t frames = std::min(out.size(), Frames(EnvelopeLength(layer.amp, gate)));
    for (std::size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double semitones =
            pitch.At(t) + layer.vibrato.depth / 100 * std::sin(kTwoPi * layer.vibrato.rate * t);
        double f = freq * std::exp2(semitones / 12);
        double offset = 0;
        if (fm) {
            offset = fm_index.At(t) * std::sin(kTwoPi * fm_phase) / kTwoPi;
            fm_phase += f * layer.fm.ratio / kSampleRate;
            fm_phase -= std::floor(fm_phase);
        }
        double tremolo = 1 - layer.tremolo.depth * 0.5 * (1 - std::cos(kTwoPi * layer.tremolo.rate * t));
        float x = source.Next(f, offset) * envelope.Next() * static_cast<float>(tremolo);
        if (layer.drive != 1) x = std::tanh(static_cast<float>(layer.drive) * x) * drive_scale;
        out[i] += filters.Process(x, t) * gain;
    }
}

}  // namespace

double LayerLength(const Layer& layer, const Note& note) {
    return layer.start + layer.grains.within + EnvelopeLength(layer.amp, Gate(layer, note));
}

void RenderLayer(const Layer& layer, const Note& note, std::span<float> out) {
    double gate = Gate(layer, note);
    for (int g = 0; g < layer.grains.count; ++g) {
        uint64_t seed = MixSeed(note.seed, static_cast<uint64_t>(g));
        Rng scatter(MixSeed(seed, 0xC0FFEE));
        std::size_t start = Frames(layer.start + scatter.Range(0, layer.grains.within));
        double semitones = scatter.Range(-layer.grains.pitch, layer.grains.pitch);
        double decibels = scatter.Range(-layer.grains.gain, 0);
        if (start >= out.size()) continue;
        RenderGrain(layer, layer.freq * note.freq_scale * std::exp2(semitones / 12), gate,
                    static_cast<float>(layer.gain * note.gain * std::pow(10, decibels / 20)), seed,
                    out.subspan(start));
    }
}

}  // namespace soundsynth
