/*
 * Encodes audio to an Ogg Vorbis file in memory. Samples go into the Vorbis analysis, come out as
 * blocks, are turned into packets and gathered into Ogg pages, whose bytes are appended to one
 * vector. The Encoder must be used in order: construct it, call WriteHeaders, then call Write
 * once, since that ends the stream.
 */
#include "soundsynth/ogg_vorbis.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace soundsynth {

namespace {

constexpr int kSerialNumber = 1;  // one stream a file: any number, fixed so that builds repeat
// Long sounds are fed in pieces, so the encoder's input buffer needn't hold the whole sound.
constexpr std::size_t kFramesPerWrite = 4096;

// The encoder's state, from the headers to the last page.
class Encoder {
public:
    Encoder(int channels, float quality) {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
        if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) {
            // A constructor that throws gets no destructor call, so what was set up so far is
            // cleared by hand. The later members are not yet initialised and must not be touched.
            vorbis_comment_clear(&comment_);
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(channels) +
                                     " channels at quality " + std::to_string(quality));
        }
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kSerialNumber);
    }
    // The library's structs point to one another and own memory, so a copy would share it and free
    // it twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // Clears in the reverse order of setup, because the later structs refer to the earlier ones.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    // The three headers, alone on the first pages as the format asks.
    void WriteHeaders() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        ogg_page page;
        // Flush hands out a page even if it isn't full. That closes the header pages, so the first
        // audio packet starts on a new one.
        while (ogg_stream_flush(&stream_, &page) != 0)
            Append(page);
    }

    void Write(const Audio& audio) {
        for (std::size_t from = 0; from < audio.frames(); from += kFramesPerWrite) {
            std::size_t count = std::min(kFramesPerWrite, audio.frames() - from);
            // The library wants one array per channel, so the loop below splits the frames by
            // channel. Values are clamped to the range from -1 to 1 on the way.
            float** channels = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < audio.channels; ++c)
                    channels[c][i] = std::clamp(audio.at(from + i, c), -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            Drain();
        }
        vorbis_analysis_wrote(&dsp_, 0);  // the end: the last page carries the exact length
        Drain();
        ogg_page page;
        // Drain hands out pages only once they are ready, so what is left in the stream is flushed
        // here.
        while (ogg_stream_flush(&stream_, &page) != 0)
            Append(page);
    }

    std::vector<uint8_t> bytes;

private:
    // Moves all that is ready from the analysis to the output. It runs after each piece, and once
    // more after the end mark to collect the last blocks.
    void Drain() {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is passed because the bitrate stage supplies the packets in the loop
            // below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    Append(page);
            }
        }
    }
    // A page points into memory owned by the stream, which later calls reuse, so its header and
    // body are copied at once.
    void Append(const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Audio& audio, float quality) {
    Encoder encoder(audio.channels, quality);
    encoder.WriteHeaders();
    encoder.Write(audio);
    // A member of a local object is not moved by itself on return; without std::move the whole
    // file would be copied.
    return std::move(encoder.bytes);
}

}  // namespace soundsynth
