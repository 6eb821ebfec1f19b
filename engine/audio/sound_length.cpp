#include "engine/audio/sound_length.hpp"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

uint64_t LittleEndian(std::string_view bytes, size_t at, size_t count) {
    uint64_t v = 0;
    for (size_t i = 0; i < count; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

std::optional<float> WavLength(std::string_view file) {
    uint64_t byteRate = 0;
    // Chunks follow the 12-byte RIFF header: a 4-byte id, a 4-byte size, data padded to even.
    for (size_t at = 12; at + 8 <= file.size();) {
        std::string_view id = file.substr(at, 4);
        uint64_t size = LittleEndian(file, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size())
            byteRate = LittleEndian(file, body + 8, 4);
        if (id == "data") {
            if (byteRate == 0) return std::nullopt;
            uint64_t available =
                std::min<uint64_t>(size, file.size() - body);  // a cut file plays what it has
            return static_cast<float>(static_cast<double>(available) / static_cast<double>(byteRate));
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<float> OggVorbisLength(std::string_view file) {
    // The identification header: packet type 1, "vorbis", version (4), channels (1), rate (4).
    size_t id = file.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > file.size()) return std::nullopt;
    uint64_t rate = LittleEndian(file, id + 12, 4);
    // Each page starts "OggS", version, flags, then the 8-byte sample position so far.
    size_t last = file.rfind("OggS");
    if (rate == 0 || last + 14 > file.size()) return std::nullopt;
    uint64_t samples = LittleEndian(file, last + 6, 8);
    return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
}

}  // namespace

std::optional<float> SoundLengthSeconds(std::string_view file) {
    if (file.size() >= 12 && file.substr(0, 4) == "RIFF" && file.substr(8, 4) == "WAVE")
        return WavLength(file);
    if (file.substr(0, 4) == "OggS") return OggVorbisLength(file);
    return std::nullopt;
}

}  // namespace engine
