/*
 * Works on finished audio in place: closing a loop, fading the ends and setting the level.
 * FoldLoop measures how alike the two overlapping stretches are and shapes its crossfade to match.
 * Normalize takes its loudness and peak from the measuring functions and applies one gain to all
 * samples.
 */
#include "soundsynth/mastering.hpp"

#include <algorithm>
#include <cmath>

#include "soundsynth/measure.hpp"

namespace soundsynth {

namespace {

// Returns 1 for stretches of the same shape and 0 for unrelated, opposed or silent ones. The
// offsets a and b are in frames, and all channels count together.
double Correlation(const Audio& audio, std::size_t a, std::size_t b, std::size_t frames) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(audio.channels); ++i) {
        double x = audio.samples[a * audio.channels + i], y = audio.samples[b * audio.channels + i];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? std::clamp(ab / std::sqrt(aa * bb), 0.0, 1.0) : 0;
}

}  // namespace

// The audio must hold at least loop_frames frames, as the subtraction is unsigned.
void FoldLoop(Audio& audio, std::size_t loop_frames) {
    std::size_t blend = audio.frames() - loop_frames;
    double correlation = Correlation(audio, 0, loop_frames, blend);
    for (std::size_t i = 0; i < blend; ++i) {
        double in = (static_cast<double>(i) + 0.5) / static_cast<double>(blend), out = 1 - in;
        // With a correlation of 1 this is in + out, which is 1. With 0 it is about 0.707 at the
        // middle, so the mix is raised by about 1.41 to make up for the power lost.
        double norm = std::sqrt(in * in + out * out + 2 * correlation * in * out);
        for (int c = 0; c < audio.channels; ++c)
            audio.at(i, c) =
                static_cast<float>((audio.at(i, c) * in + audio.at(loop_frames + i, c) * out) / norm);
    }
    // The tail is cut only now, since the blend reads from it.
    audio.samples.resize(loop_frames * static_cast<std::size_t>(audio.channels));
}

// Both fades are capped at the sound's length; where they overlap, their gains multiply. A fade
// over 4 frames scales by 0, 0.25, 0.5 and 0.75, and a fade of no frames skips its loop and the
// division.
void FadeEnds(Audio& audio, double fade_in, double fade_out) {
    std::size_t frames = audio.frames();
    std::size_t in = std::min(frames, Frames(fade_in)), out = std::min(frames, Frames(fade_out));
    auto scale = [&](std::size_t frame, double gain) {
        for (int c = 0; c < audio.channels; ++c)
            audio.at(frame, c) *= static_cast<float>(gain);
    };
    for (std::size_t i = 0; i < in; ++i)
        scale(i, static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
        scale(frames - 1 - i, static_cast<double>(i) / static_cast<double>(out));
}

void Normalize(Audio& audio, double target) {
    double loudness = Loudness(audio), peak = PeakDb(audio);
    // Silence measures as minus infinity and is left as it is.
    if (!std::isfinite(loudness) || !std::isfinite(peak)) return;
    // With a target of -16, a loudness of -20 and a peak of -3, the loudness asks for 4 dB but the
    // ceiling allows 2, so the gain is 2 dB.
    double gain_db = std::min(target - loudness, kPeakCeilingDb - peak);
    float gain = static_cast<float>(std::pow(10, gain_db / 20));
    for (float& s : audio.samples)
        s *= gain;
}

}  // namespace soundsynth
