/*
 * Renders a song by playing every track's notes into a Mixer, then running the collected sends
 * through the echo and the reverb and adding their output to the dry mix. The effects come after
 * all the tracks because each is shared by the whole song. Positions are in beats until PlayTrack
 * turns them into seconds and frames. Seeds are derived step by step, from song to track to note
 * to layer, so one song seed settles every random choice.
 */
#include "soundsynth/song.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/frame_pass.hpp"
#include "soundsynth/rng.hpp"

namespace soundsynth {

namespace {

// The dry stereo mix and the sends to the echo and the reverb. Past the end, a loop wraps
// around to its start; a one-shot drops what falls off.
class Mixer {
public:
    Mixer(std::size_t frames, bool loop)
        : dry(2, frames), reverb_send(frames, 0.0f), delay_send(frames, 0.0f), loop_(loop) {}

    void Add(const Track& track, std::size_t start, const std::vector<float>& voice) {
        // Constant-power panning: the squares of the two gains add up to 1. Pan -1 gives 1 and 0,
        // and the centre gives about 0.707 on both sides.
        double angle = (track.pan + 1) * std::numbers::pi / 4;
        float left = static_cast<float>(std::cos(angle)), right = static_cast<float>(std::sin(angle));
        std::size_t frames = dry.frames();
        for (std::size_t i = 0; i < voice.size(); ++i) {
            std::size_t at = start + i;
            if (at >= frames) {
                if (!loop_) break;
                // A remainder rather than one subtraction, since a voice may outlast the whole
                // loop: with 100 frames, sample 250 lands on 50.
                at %= frames;
            }
            dry.at(at, 0) += voice[i] * left;
            dry.at(at, 1) += voice[i] * right;
            reverb_send[at] += voice[i] * static_cast<float>(track.reverb);
            delay_send[at] += voice[i] * static_cast<float>(track.delay);
        }
    }

    Audio dry;
    std::vector<float> reverb_send;
    std::vector<float> delay_send;

private:
    bool loop_;
};

// The degree sounding at a beat, with the progression repeated as often as needed. With degree 1
// for 2 bars, degree 6 for 2 bars and 4 beats a bar, beat 26 is bar 6.5, which is 2.5 into the
// cycle and so degree 6. The progression must not be empty.
int ChordAt(const Song& song, double beat) {
    double cycle = 0;
    for (const ProgressionChord& chord : song.progression)
        cycle += chord.bars;
    double bar = std::fmod(beat / song.meter, cycle);
    for (const ProgressionChord& chord : song.progression) {
        if (bar < chord.bars) return chord.degree;
        bar -= chord.bars;
    }
    // Reached only if rounding leaves `bar` at or just past the end of the last chord.
    return song.progression.back().degree;
}

// The frequencies a pattern note starts, none for a rest. Chords are looked up at the note's first
// beat, so a note held across a chord change keeps the chord it began with. `pitch.value` is a
// scale step, the index of a chord tone or the number of tones in a chord, depending on the kind.
std::vector<double> Frequencies(const Song& song, const Track& track, const Pitch& pitch, double beat) {
    int octave = track.octave + pitch.octave;
    switch (pitch.kind) {
        case Pitch::Kind::kRest:
            return {};
        case Pitch::Kind::kStep:
            return {StepFrequency(song.key, octave, pitch.value)};
        case Pitch::Kind::kChordTone:
            return {StepFrequency(song.key, octave, ChordStep(ChordAt(song, beat), pitch.value))};
        case Pitch::Kind::kChord: {
            std::vector<double> chord;
            for (int tone = 0; tone < pitch.value; ++tone)
                chord.push_back(StepFrequency(song.key, octave, ChordStep(ChordAt(song, beat), tone)));
            return chord;
        }
    }
    return {};
}

std::vector<float> RenderVoice(const Instrument& instrument, const Note& note) {
    double length = 0;
    for (const Layer& layer : instrument.layers)
        length = std::max(length, LayerLength(layer, note));
    // Long enough for the longest layer, since all the layers share this buffer.
    std::vector<float> voice(Frames(length), 0.0f);
    for (std::size_t i = 0; i < instrument.layers.size(); ++i) {
        Note layer_note = note;
        // Mixed with the layer's index so that layers do not repeat one another's random numbers.
        layer_note.seed = MixSeed(note.seed, i);
        RenderLayer(instrument.layers[i], layer_note, voice);
    }
    return voice;
}

void PlayTrack(const Song& song, const Track& track, uint64_t seed, Mixer& mixer) {
    double beat_seconds = 60 / song.tempo;
    Rng rng(seed);
    std::vector<BarRange> ranges = track.bars;
    if (ranges.empty()) ranges.push_back({0, song.bars});
    for (const BarRange& range : ranges) {
        // The pattern's length must be above zero or this would never end. ReadTrack and ReadBars
        // ensure it through Divides.
        for (double from = range.from * song.meter; from < range.to * song.meter;
             from += track.pattern.beats) {
            for (const PatternNote& pattern_note : track.pattern.notes) {
                double beat = from + pattern_note.beat;
                for (double freq : Frequencies(song, track, pattern_note.pitch, beat)) {
                    // Initializers run in order, so the gain draws before the seed, and swapping
                    // them would change how existing songs sound. The draw is made even when
                    // humanize is 0, so altering humanize leaves the note seeds alone. A draw of
                    // -6 dB scales the gain by about 0.501.
                    Note note{.freq_scale = freq,
                              .gate = pattern_note.beats * beat_seconds,
                              .gain = track.gain * std::pow(10, rng.Range(-track.humanize, 0) / 20),
                              .seed = rng.Next()};
                    mixer.Add(track, Frames(beat * beat_seconds), RenderVoice(track.instrument, note));
                }
            }
        }
    }
}

}  // namespace

double SongLength(const Song& song) {
    // 16 bars of 4 beats at tempo 100 last 38.4 seconds. The tail is added only to a song that
    // does not loop.
    return song.bars * song.meter * 60 / song.tempo + (song.loop ? 0 : song.tail);
}

Audio RenderSong(const Song& song, uint64_t seed) {
    std::size_t frames = Frames(SongLength(song));
    Mixer mixer(frames, song.loop);
    for (std::size_t t = 0; t < song.tracks.size(); ++t)
        PlayTrack(song, song.tracks[t], MixSeed(seed, t), mixer);

    Audio mix = mixer.dry;
    auto add = [&mix](std::size_t frame, std::pair<float, float> wet) {
        mix.at(frame, 0) += wet.first;
        mix.at(frame, 1) += wet.second;
    };
    if (song.delay) {
        PingPongDelay delay(song.delay->beats * 60 / song.tempo, song.delay->feedback, song.delay->mix);
        ForEachFrame(frames, song.loop, [&](std::size_t i, bool keep) {
            // Every frame feeds the delay, and only the output is dropped when `keep` is false.
            // That lets echoes build up before the frames that count.
            auto wet = delay.Process(mixer.delay_send[i]);
            if (keep) add(i, wet);
        });
    }
    if (song.reverb) {
        Reverb reverb(*song.reverb);
        ForEachFrame(frames, song.loop, [&](std::size_t i, bool keep) {
            auto wet = reverb.Process(mixer.reverb_send[i]);
            if (keep) add(i, wet);
        });
    }
    if (song.channels == 2) return mix;
    Audio mono(1, frames);
    // Averaging instead of summing keeps the mono peak no higher than the louder channel's.
    for (std::size_t i = 0; i < frames; ++i)
        mono.at(i, 0) = (mix.at(i, 0) + mix.at(i, 1)) / 2;
    return mono;
}

}  // namespace soundsynth
