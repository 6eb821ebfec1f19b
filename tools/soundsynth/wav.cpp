/*
 * Builds the whole WAV image in memory: a 44-byte header whose sizes are computed up front from
 * the sample count, then the samples in their stored order.
 */
#include "soundsynth/wav.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace soundsynth {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kBitsPerSample = 16;

class Writer {
public:
    void Text(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
    // Shifts put the low byte first whatever the host's byte order; U32 relies on this.
    void U16(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value & 0xFFFF));
        U16(static_cast<uint16_t>(value >> 16));
    }

    std::vector<uint8_t> bytes;
};

}  // namespace

std::vector<uint8_t> EncodeWav(const Audio& audio) {
    uint16_t channels = static_cast<uint16_t>(audio.channels);
    uint16_t block = static_cast<uint16_t>(channels * kBitsPerSample / 8);
    uint32_t data_bytes = static_cast<uint32_t>(audio.samples.size() * kBitsPerSample / 8);
    Writer w;
    w.bytes.reserve(44 + data_bytes);
    w.Text("RIFF");
    // Counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header.
    w.U32(36 + data_bytes);
    w.Text("WAVE");
    w.Text("fmt ");
    w.U32(16);
    w.U16(kPcm);
    w.U16(channels);
    w.U32(kSampleRate);
    w.U32(kSampleRate * block);
    w.U16(block);
    w.U16(kBitsPerSample);
    w.Text("data");
    w.U32(data_bytes);
    for (float sample : audio.samples) {
        float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends symmetric: -1.0 gives -32767, stored as bytes 01 80.
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return w.bytes;
}

}  // namespace soundsynth
