// Picture decoders: PNG and JPEG through their libraries, BMP and TGA parsed
// here. Every size read from a header is checked against the bytes present
// before anything is read or allocated.
// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/decode.h"
#include "platform/decode/byte_reader.h"

namespace plat {

namespace {

// Larger pictures than this are refused, so a corrupt header cannot ask for
// gigabytes.
constexpr int MaxImageSide = 8192;

bool SaneSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

Pixels MakePixels(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.data.resize(static_cast<size_t>(width) * height);
    return p;
}

// ---------------------------------------------------------------- PNG
constexpr unsigned char PngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng's simplified reader stops after the pixel data, so a file cut short
// of its end chunk would pass; walk the chunks to see the file is whole.
bool PngComplete(const std::string& bytes) {
    const ByteReader in(bytes);
    constexpr size_t ChunkOverhead = 12;  // length, type, CRC
    size_t at = sizeof PngMagic;
    while (in.Has(at, ChunkOverhead)) {
        const size_t length = in.U32BE(at);
        if (!in.Has(at, ChunkOverhead + length)) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += ChunkOverhead + length;
    }
    return false;
}

std::optional<Pixels> DecodePng(const std::string& bytes) {
    if (!PngComplete(bytes)) return std::nullopt;
    // The simplified API reports every libpng error through its return value.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (!SaneSize(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels = MakePixels(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.data.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

// ---------------------------------------------------------------- JPEG
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Warnings (premature end of data, corrupt entropy data) are only counted, as
// the library's own handler would, without its printing to stderr.
void JpegCountWarning(j_common_ptr info, int level) {
    if (level < 0) info->err->num_warnings++;
}

// Everything with a destructor lives outside DecodeJpeg, whose setjmp must not
// be crossed by live C++ objects that a longjmp would skip.
bool DecodeJpegInto(const std::string& bytes, Pixels& pixels, std::vector<unsigned char>& row) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    error.mgr.emit_message = JpegCountWarning;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // CMYK pictures would need an inverse ink model; our art is never CMYK.
    const bool colourOk = info.jpeg_color_space == JCS_GRAYSCALE ||
                          info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB;
    if (!colourOk || !SaneSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.data.resize(static_cast<size_t>(pixels.width) * pixels.height);
    row.resize(static_cast<size_t>(pixels.width) * 3);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char* s = &row[static_cast<size_t>(x) * 3];
            pixels.At(x, y) = Rgba{s[0], s[1], s[2], 255};
        }
    }
    jpeg_finish_decompress(&info);
    // A cut-off file decodes to grey with a warning; treat it as the failure it is.
    const bool clean = error.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

std::optional<Pixels> DecodeJpeg(const std::string& bytes) {
    Pixels pixels;
    std::vector<unsigned char> row;
    if (!DecodeJpegInto(bytes, pixels, row)) return std::nullopt;
    return pixels;
}

// ---------------------------------------------------------------- BMP
constexpr size_t BmpFileHeaderSize = 14;
constexpr std::uint32_t BmpInfoHeaderSize = 40;
constexpr std::uint32_t BmpRgb = 0;
constexpr std::uint32_t BmpBitfields = 3;
constexpr std::uint32_t BmpAlphaBitfields = 6;

// One colour channel described by a bit mask (as BMP bitfields give them).
struct MaskChannel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    explicit MaskChannel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        max = mask >> shift;
    }
    std::uint8_t Get(std::uint32_t value, std::uint8_t absent) const {
        if (mask == 0) return absent;
        return static_cast<std::uint8_t>(std::uint64_t{(value & mask) >> shift} * 255u / max);
    }
};

std::optional<Pixels> DecodeBmp(const std::string& bytes) {
    ByteReader in(bytes);
    if (in.Size() < BmpFileHeaderSize + BmpInfoHeaderSize || bytes.compare(0, 2, "BM") != 0) {
        return std::nullopt;
    }
    const std::uint32_t dataOffset = in.U32(10);
    const std::uint32_t headerSize = in.U32(14);
    if (headerSize < BmpInfoHeaderSize || BmpFileHeaderSize + headerSize > in.Size()) {
        return std::nullopt;
    }
    const std::int64_t width = in.I32(18);
    std::int64_t height = in.I32(22);
    const int planes = in.U16(26);
    const int bits = in.U16(28);
    const std::uint32_t compression = in.U32(30);
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (planes != 1 || (bits != 24 && bits != 32) || !SaneSize(width, height)) return std::nullopt;

    // Default 32-bit layout is B, G, R, X; bitfields may say otherwise.
    std::uint32_t masks[4] = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
    bool alphaAlways = false;
    if (compression == BmpBitfields || compression == BmpAlphaBitfields) {
        if (bits != 32) return std::nullopt;
        // The masks follow a 40-byte header, or sit inside a longer one.
        const size_t at = BmpFileHeaderSize + BmpInfoHeaderSize;
        const int count = (compression == BmpAlphaBitfields || headerSize >= 56) ? 4 : 3;
        if (!in.Has(at, static_cast<size_t>(count) * 4)) return std::nullopt;
        for (int i = 0; i < count; ++i) masks[i] = in.U32(at + static_cast<size_t>(i) * 4);
        if (count == 3) masks[3] = 0;
        alphaAlways = true;
    } else if (compression != BmpRgb) {
        return std::nullopt;
    }

    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    if (!in.Has(dataOffset, stride * static_cast<size_t>(height))) return std::nullopt;

    const MaskChannel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
    Pixels pixels = MakePixels(static_cast<int>(width), static_cast<int>(height));
    bool anyAlpha = false;
    for (int y = 0; y < pixels.height; ++y) {
        const int row = topDown ? y : pixels.height - 1 - y;
        const size_t rowStart = dataOffset + stride * static_cast<size_t>(row);
        for (int x = 0; x < pixels.width; ++x) {
            Rgba& p = pixels.At(x, y);
            if (bits == 24) {
                const size_t at = rowStart + static_cast<size_t>(x) * 3;
                p = Rgba{in.U8(at + 2), in.U8(at + 1), in.U8(at), 255};
            } else {
                const std::uint32_t v = in.U32(rowStart + static_cast<size_t>(x) * 4);
                p = Rgba{r.Get(v, 0), g.Get(v, 0), b.Get(v, 0), a.Get(v, 255)};
                anyAlpha = anyAlpha || p.a != 0;
            }
        }
    }
    // Plain 32-bit BMPs usually leave the fourth byte zero: that means opaque,
    // not invisible. Pictures that do fill it keep their alpha.
    if (bits == 32 && !alphaAlways && !anyAlpha) {
        for (Rgba& p : pixels.data) p.a = 255;
    }
    return pixels;
}

// ---------------------------------------------------------------- TGA
constexpr size_t TgaHeaderSize = 18;
constexpr int TgaTrueColour = 2;
constexpr int TgaTrueColourRle = 10;
constexpr int TgaRightToLeft = 0x10;
constexpr int TgaTopDown = 0x20;
constexpr int TgaInterleaveBits = 0xc0;

struct TgaHeader {
    size_t idLength = 0;
    int type = 0;
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    int alphaBits = 0;
    int descriptor = 0;
    size_t DataStart() const { return TgaHeaderSize + idLength; }
    size_t PixelCount() const { return static_cast<size_t>(width) * height; }
};

// TGA has no magic number, so a header is only taken for TGA when every field is
// one we can decode and the data it announces is present.
std::optional<TgaHeader> ReadTgaHeader(const ByteReader& in) {
    if (in.Size() < TgaHeaderSize) return std::nullopt;
    TgaHeader h;
    h.idLength = in.U8(0);
    const int colourMapType = in.U8(1);
    h.type = in.U8(2);
    h.width = in.U16(12);
    h.height = in.U16(14);
    const int depth = in.U8(16);
    h.descriptor = in.U8(17);
    h.alphaBits = h.descriptor & 0x0f;
    if (colourMapType != 0 || (h.type != TgaTrueColour && h.type != TgaTrueColourRle)) {
        return std::nullopt;
    }
    if ((depth != 24 && depth != 32) || (h.descriptor & TgaInterleaveBits) != 0) {
        return std::nullopt;
    }
    if ((depth == 24 && h.alphaBits != 0) ||
        (depth == 32 && h.alphaBits != 0 && h.alphaBits != 8)) {
        return std::nullopt;
    }
    if (!SaneSize(h.width, h.height)) return std::nullopt;
    h.bytesPerPixel = depth / 8;
    if (h.type == TgaTrueColour) {
        if (!in.Has(h.DataStart(), h.PixelCount() * h.bytesPerPixel)) return std::nullopt;
    } else if (!in.Has(h.DataStart(), 1 + static_cast<size_t>(h.bytesPerPixel))) {
        // Run-length data needs at least one packet.
        return std::nullopt;
    }
    return h;
}

std::optional<Pixels> DecodeTga(const std::string& bytes) {
    const ByteReader in(bytes);
    const auto header = ReadTgaHeader(in);
    if (!header) return std::nullopt;
    const TgaHeader& h = *header;
    const auto bpp = static_cast<size_t>(h.bytesPerPixel);
    const bool useAlpha = h.bytesPerPixel == 4 && h.alphaBits == 8;
    auto pixelAt = [&](size_t at) {
        return Rgba{in.U8(at + 2), in.U8(at + 1), in.U8(at),
                    useAlpha ? in.U8(at + 3) : std::uint8_t{255}};
    };

    // Pixels in file order first; placed by the origin bits afterwards.
    std::vector<Rgba> stored(h.PixelCount());
    size_t at = h.DataStart();
    if (h.type == TgaTrueColour) {
        for (Rgba& p : stored) {
            p = pixelAt(at);
            at += bpp;
        }
    } else {
        size_t done = 0;
        while (done < stored.size()) {
            if (!in.Has(at, 1)) return std::nullopt;
            const int packet = in.U8(at++);
            const size_t count = static_cast<size_t>(packet & 0x7f) + 1;
            if (count > stored.size() - done) return std::nullopt;
            if (packet & 0x80) {
                if (!in.Has(at, bpp)) return std::nullopt;
                const Rgba p = pixelAt(at);
                at += bpp;
                for (size_t i = 0; i < count; ++i) stored[done++] = p;
            } else {
                if (!in.Has(at, count * bpp)) return std::nullopt;
                for (size_t i = 0; i < count; ++i, at += bpp) stored[done++] = pixelAt(at);
            }
        }
    }

    Pixels pixels = MakePixels(h.width, h.height);
    const bool topDown = (h.descriptor & TgaTopDown) != 0;
    const bool rightToLeft = (h.descriptor & TgaRightToLeft) != 0;
    for (int row = 0; row < h.height; ++row) {
        const int y = topDown ? row : h.height - 1 - row;
        for (int col = 0; col < h.width; ++col) {
            const int x = rightToLeft ? h.width - 1 - col : col;
            pixels.At(x, y) = stored[static_cast<size_t>(row) * h.width + col];
        }
    }
    return pixels;
}

}  // namespace

ImageFormat SniffImage(const std::string& bytes) {
    if (bytes.size() >= sizeof PngMagic &&
        std::memcmp(bytes.data(), PngMagic, sizeof PngMagic) == 0) {
        return ImageFormat::Png;
    }
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
        static_cast<unsigned char>(bytes[1]) == 0xd8 &&
        static_cast<unsigned char>(bytes[2]) == 0xff) {
        return ImageFormat::Jpeg;
    }
    if (bytes.size() >= BmpFileHeaderSize && bytes.compare(0, 2, "BM") == 0)
        return ImageFormat::Bmp;
    if (ReadTgaHeader(ByteReader(bytes))) return ImageFormat::Tga;
    return ImageFormat::Unknown;
}

std::optional<Pixels> DecodeImage(const std::string& bytes) {
    switch (SniffImage(bytes)) {
        case ImageFormat::Png:
            return DecodePng(bytes);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes);
        case ImageFormat::Bmp:
            return DecodeBmp(bytes);
        case ImageFormat::Tga:
            return DecodeTga(bytes);
        case ImageFormat::Unknown:
            break;
    }
    return std::nullopt;
}

}  // namespace plat
