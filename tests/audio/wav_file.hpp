#pragma once
// Reads back a 16-bit PCM WAV file for the tests, independently of the encoder: the header
// fields as they are in the bytes, and the samples.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "soundsynth/audio.hpp"

namespace audio_test {

struct WavFile {
    std::string riff, wave, fmt, data;  // the chunk tags
    uint32_t riff_size = 0, fmt_size = 0, sample_rate = 0, byte_rate = 0, data_size = 0;
    uint16_t format = 0, channels = 0, block_align = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Empty when the file cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Nothing when the bytes are too short for the header they announce.
inline std::optional<WavFile> ParseWav(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 44) return std::nullopt;
    auto u16 = [&](std::size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
    auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    WavFile wav{tag(0),  tag(8),  tag(12), tag(36), u32(4),  u32(16), u32(24),
                u32(28), u32(40), u16(20), u16(22), u16(32), u16(34), {}};
    if (bytes.size() < 44 + std::size_t{wav.data_size}) return std::nullopt;
    static_assert(std::endian::native == std::endian::little,
                  "WAV samples are little-endian, like this machine");
    wav.samples.resize(wav.data_size / 2);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 2);
    return wav;
}

inline soundsynth::Audio ToAudio(const WavFile& wav) {
    soundsynth::Audio audio(wav.channels, wav.samples.size() / std::max<std::size_t>(1, wav.channels));
    const int16_t* in = wav.samples.data();
    for (float& sample : audio.samples)
        sample = static_cast<float>(*in++) / 32767.0f;
    return audio;
}

}  // namespace audio_test
