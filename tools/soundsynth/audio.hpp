#pragma once
// Rendered sound: interleaved float samples in [-1, 1] at the one sample rate every sound uses.

#include <cstddef>
#include <vector>

namespace soundsynth {

inline constexpr int kSampleRate = 44100;

struct Audio {
    int channels = 1;
    std::vector<float> samples;  // frame after frame, channel after channel

    Audio() = default;
    Audio(int channel_count, std::size_t frame_count)
        : channels(channel_count), samples(frame_count * static_cast<std::size_t>(channel_count)) {}

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    float& at(std::size_t frame, int channel) {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
    float at(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

// Seconds to whole frames, rounded to the nearest.
inline std::size_t Frames(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace soundsynth
