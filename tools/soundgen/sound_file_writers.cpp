/*
 * Converts sample buffers to file bytes and writes them to disk. EncodeOggVorbis sends the Vorbis
 * headers to an Ogg stream, then feeds the audio in chunks and appends each finished page to one
 * string. EncodeWav16 builds a 44-byte RIFF header and then the 16-bit samples. WriteFileReplacing
 * puts the finished bytes in place through a temporary file.
 */
#include "sound_file_writers.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace soundgen {

namespace {

// The number of frames given to the encoder in each pass. The last chunk can be shorter.
constexpr int EncodeChunkFrames = 4096;

void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Writes the low byte first (little-endian). For example, 36 written as 4 bytes gives 24 00 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<const Mono*>& channels, float quality, int serial,
                            const std::string& title) {
    const int channelCount = static_cast<int>(channels.size());
    // The first channel sets the frame count, so there must be at least one channel and every
    // channel must be at least that long.
    const long frames = static_cast<long>(channels.front()->size());

    vorbis_info info;
    vorbis_info_init(&info);
    // If the encoder rejects the settings, it frees info and returns an empty string.
    if (vorbis_encode_init_vbr(&info, channelCount, SampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ARTIST", "Pimsy & Narla");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_page page;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Takes each block the encoder has ready, analyses it, passes it through the bitrate manager,
    // and appends every full page made from the resulting packets.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
    };
    for (long start = 0; start < frames; start += EncodeChunkFrames) {
        // For example, 10000 frames are fed as 4096, 4096 and 1808.
        const int n = static_cast<int>(std::min<long>(EncodeChunkFrames, frames - start));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        for (int c = 0; c < channelCount; ++c)
            std::copy_n(channels[c]->data() + start, n, buffer[c]);
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // A zero-length write marks the end of the stream, so the last drain releases the final
    // packets. The flush that follows emits the last, partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // Frees the state in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::string EncodeWav16(const Mono& samples) {
    constexpr int Channels = 1;
    constexpr int BytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample * Channels);
    std::string out;
    out += "RIFF";
    // 36 is the header size after this field: "WAVE" (4), the fmt chunk header (8) and body (16),
    // and the data chunk header (8).
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);  // size of the format chunk
    PutLe(out, 1, 2);   // PCM
    PutLe(out, Channels, 2);
    PutLe(out, SampleRate, 4);
    PutLe(out, SampleRate * BytesPerSample * Channels, 4);
    PutLe(out, BytesPerSample * Channels, 2);
    PutLe(out, 8 * BytesPerSample, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float v : samples) {
        // Clamps, then scales. For example, 0.5 gives 16383.5, which rounds to 16384, and -1 gives
        // -32767. The cast to int16 and the mask keep the two's-complement bit pattern.
        long q = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        PutLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
    }
    return out;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Errors here are ignored; a missing directory makes the open below fail.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f.flush()) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace soundgen
