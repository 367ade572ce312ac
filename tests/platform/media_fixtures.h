// Small media files made in code for the decoder and audio tests: pictures in
// every format we read, and sounds as WAV and Ogg Vorbis.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <png.h>
#include <vorbis/vorbisenc.h>

#include "platform/platform.h"

namespace fixtures {

// Makes no check that data holds width * height colours; callers must supply that many.
inline plat::Pixels MakePicture(int width, int height, const std::vector<plat::Rgba>& data) {
    plat::Pixels p;
    p.width = width;
    p.height = height;
    p.data = data;
    return p;
}

// Three by two, every pixel different, one half transparent.
inline plat::Pixels SmallPicture() {
    return MakePicture(3, 2,
                       {{255, 0, 0, 255},
                        {0, 255, 0, 128},
                        {0, 0, 255, 255},
                        {255, 0, 255, 255},
                        {255, 255, 255, 255},
                        {10, 20, 30, 255}});
}

// Takes its argument by value and returns it with every alpha set to 255, which matches what
// formats without alpha, such as 24-bit BMP or JPEG, can hold.
inline plat::Pixels Opaque(plat::Pixels p) {
    for (plat::Rgba& c : p.data) c.a = 255;
    return p;
}

// Writes the low byte first; for example, value 54 with 4 bytes appends 0x36, 0, 0, 0.
inline void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// PNG through libpng's full writer, for the layouts the simple API cannot
// write: palette, 16 bits per sample, interlacing. rows holds packed samples.
inline std::string PngRaw(int width, int height, int colourType, int bitDepth, bool interlaced,
                          const std::vector<std::string>& rows,
                          const std::vector<png_color>& palette = {}) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::string out;
    // libpng hands the encoded bytes to this callback, which appends them to out through the io
    // pointer; no flush function is needed for a string.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette chunk is written only when entries are given, which palette colour types need.
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // The pointers borrow each row's buffer, so rows must outlive png_write_png, and each row must
    // already hold width samples packed at bitDepth.
    std::vector<png_bytep> pointers;
    for (const std::string& row : rows) {
        pointers.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(row.data())));
    }
    png_set_rows(png, info, pointers.data());
    // The identity transform writes the rows exactly as given.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Writes 8-bit RGBA, four bytes per pixel, row by row without interlacing.
inline std::string Png(const plat::Pixels& p) {
    std::vector<std::string> rows;
    for (int y = 0; y < p.height; ++y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) {
            const plat::Rgba& c = p.At(x, y);
            row += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b),
                    static_cast<char>(c.a)};
        }
        rows.push_back(row);
    }
    return PngRaw(p.width, p.height, PNG_COLOR_TYPE_RGBA, 8, false, rows);
}

inline std::string Jpeg(const plat::Pixels& p, bool grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows buffer itself; it is copied into out and released with free once
    // compression is finished.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    // A grey picture takes only the red channel of each pixel as its one sample.
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // jpeg_set_defaults resets the sampling factors, so the quality and sampling changes must come
    // after it.
    jpeg_set_quality(&info, 95, TRUE);
    // No chroma subsampling, so flat colours stay close to their values.
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    // Sized for three samples per pixel; a grey picture fills only the first width bytes.
    std::vector<unsigned char> row(static_cast<size_t>(p.width) * 3);
    // next_scanline advances by one with each jpeg_write_scanlines call, so the loop writes every
    // row once, top to bottom.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < p.width; ++x) {
            const plat::Rgba& c = p.At(x, y);
            if (grey) {
                row[x] = c.r;
            } else {
                row[x * 3] = c.r;
                row[x * 3 + 1] = c.g;
                row[x * 3 + 2] = c.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Uncompressed BMP, 24 or 32 bits, stored bottom-up unless topDown.
inline std::string Bmp(const plat::Pixels& p, int bits, bool topDown) {
    // Rows are padded to a multiple of 4 bytes; for example, width 3 at 24 bits gives (72 + 31) /
    // 32 * 4 = 12 bytes, which is 9 bytes of pixels and 3 of padding.
    const int stride = (p.width * bits + 31) / 32 * 4;
    const int dataSize = stride * p.height;
    std::string out = "BM";
    // The file size is the 54-byte header (14-byte file header plus 40-byte info header) plus the
    // pixel data.
    PutLE(out, 54 + dataSize, 4);
    PutLE(out, 0, 4);
    // The pixel data starts straight after the header, at byte 54.
    PutLE(out, 54, 4);
    PutLE(out, 40, 4);
    PutLE(out, p.width, 4);
    // A negative height marks a top-down file; the cast stores its two's complement bytes.
    PutLE(out, static_cast<std::uint32_t>(topDown ? -p.height : p.height), 4);
    // One colour plane, then the bits per pixel.
    PutLE(out, 1, 2);
    PutLE(out, bits, 2);
    PutLE(out, 0, 4);  // no compression
    PutLE(out, dataSize, 4);
    // These are the horizontal and vertical resolution fields.
    PutLE(out, 2835, 4);
    PutLE(out, 2835, 4);
    // Colours used and important colours are both 0.
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    for (int row = 0; row < p.height; ++row) {
        // A bottom-up file stores the last picture row first.
        const int y = topDown ? row : p.height - 1 - row;
        std::string line;
        for (int x = 0; x < p.width; ++x) {
            const plat::Rgba& c = p.At(x, y);
            // BMP stores blue, green, red; only 32-bit files also carry alpha.
            line += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
            if (bits == 32) line.push_back(static_cast<char>(c.a));
        }
        // Zero bytes pad each line to the stride.
        line.resize(stride, '\0');
        out += line;
    }
    return out;
}

// True-colour TGA; rle packs runs of equal pixels. topDown sets the origin bit.
inline std::string Tga(const plat::Pixels& p, int bits, bool rle, bool topDown) {
    std::string out;
    // The 3-byte id field is filled by "id!" after the header, so a reader has to skip it to reach
    // the pixels.
    out.push_back(3);  // image id length
    out.push_back(0);  // no colour map
    // Image type 10 is run-length true colour and 2 is uncompressed true colour.
    out.push_back(rle ? 10 : 2);
    out.append(5, '\0');  // colour map fields
    PutLE(out, 0, 2);
    PutLE(out, 0, 2);
    PutLE(out, p.width, 2);
    PutLE(out, p.height, 2);
    out.push_back(static_cast<char>(bits));
    // The low bits of the descriptor give 8 alpha bits for 32-bit pictures; 0x20 puts the origin
    // at the top.
    out.push_back(static_cast<char>((bits == 32 ? 8 : 0) | (topDown ? 0x20 : 0)));
    out += "id!";
    // Pixels are gathered in file order first, so one routine serves both the raw and the
    // run-length output.
    std::vector<plat::Rgba> order;
    for (int row = 0; row < p.height; ++row) {
        const int y = topDown ? row : p.height - 1 - row;
        for (int x = 0; x < p.width; ++x) order.push_back(p.At(x, y));
    }
    auto put = [&](const plat::Rgba& c) {
        out += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
        if (bits == 32) out.push_back(static_cast<char>(c.a));
    };
    if (!rle) {
        for (const plat::Rgba& c : order) put(c);
        return out;
    }
    // A run packet's header is 0x80 | (run - 1), and the cap of 128 keeps the count within 7 bits;
    // for example, pixels A A A B become 0x82 A and then 0x00 B.
    for (size_t i = 0; i < order.size();) {
        size_t run = 1;
        while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
        if (run > 1) {
            out.push_back(static_cast<char>(0x80 | (run - 1)));
            put(order[i]);
        } else {
            // A raw packet of one pixel keeps the writer simple.
            out.push_back(0);
            put(order[i]);
        }
        i += run;
    }
    return out;
}

// Interleaved 16-bit samples: a quiet sine per channel.
inline std::vector<std::int16_t> Tone(int channels, int frames) {
    // Samples are frame-major, with channels interleaved; channel c advances 0.05 * (c + 1)
    // radians per frame, so each channel has its own pitch, and the peak is 8000.
    std::vector<std::int16_t> s;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s.push_back(static_cast<std::int16_t>(8000 * std::sin(f * 0.05 * (c + 1))));
    return s;
}

// RIFF WAV holding PCM at 8 or 16 bits; an extra chunk before "data" checks the
// chunk walk.
inline std::string Wav(const std::vector<std::int16_t>& samples, int channels, int rate, int bits) {
    std::string data;
    for (std::int16_t v : samples) {
        if (bits == 8) {
            // 8-bit WAV is unsigned: the high byte is shifted up by 128, so -8000 gives -32 + 128
            // = 96.
            data.push_back(static_cast<char>((v >> 8) + 128));
        } else {
            PutLE(data, static_cast<std::uint16_t>(v), 2);
        }
    }
    std::string body = "WAVE";
    body += "fmt ";
    PutLE(body, 16, 4);
    // The fmt chunk is 16 bytes long; format code 1 is PCM.
    PutLE(body, 1, 2);
    PutLE(body, channels, 2);
    PutLE(body, rate, 4);
    // Byte rate and block align; for example, 44100 Hz stereo at 16 bits gives 176400 and 4.
    PutLE(body, rate * channels * bits / 8, 4);
    PutLE(body, channels * bits / 8, 2);
    PutLE(body, bits, 2);
    body += "LIST";
    // The LIST chunk declares 3 bytes and is followed by one pad byte, so a reader must round odd
    // chunk sizes up to find "data".
    PutLE(body, 3, 4);
    body += std::string("abc") + '\0';  // odd size, padded
    body += "data";
    PutLE(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::string out = "RIFF";
    // The RIFF size counts everything after the size field, starting with "WAVE".
    PutLE(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

// Ogg Vorbis made with libvorbisenc.
inline std::string Ogg(const std::vector<std::int16_t>& samples, int channels, int rate) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // VBR at quality 0.3.
    vorbis_encode_init_vbr(&vi, channels, rate, 0.3f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // 1234 is the stream serial number.
    ogg_stream_init(&os, 1234);
    std::string out;
    ogg_page page;
    auto putPage = [&] {
        out.append(reinterpret_cast<char*>(page.header), page.header_len);
        out.append(reinterpret_cast<char*>(page.body), page.body_len);
    };
    ogg_packet header, comment, code;
    // The three header packets go in first, and flushing ends their pages so the audio packets
    // start on a new page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &page)) putPage();
    // Pulls every block that is ready, analyses it, passes it through the bitrate manager and
    // queues the packets; pageout emits only full pages, so partial pages wait for the final
    // flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) putPage();
            }
        }
    };
    // A trailing partial frame, if there is one, is dropped.
    const int frames = static_cast<int>(samples.size()) / channels;
    constexpr int Chunk = 1024;
    for (int start = 0; start < frames; start += Chunk) {
        const int n = std::min(Chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int f = 0; f < n; ++f)
            for (int c = 0; c < channels; ++c)
                buffer[c][f] = samples[static_cast<size_t>(start + f) * channels + c] / 32768.0f;
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing zero frames marks the end of the stream, so the drain that follows yields the last
    // packets.
    vorbis_analysis_wrote(&vd, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&os, &page)) putPage();
    // State is cleared in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace fixtures
