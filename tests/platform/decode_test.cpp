/*
 * Checks the image and sound decoders on files built in memory by the fixtures. For each format it
 * checks the sniffed type and the decoded pixels or samples, that every truncation is rejected,
 * and that flipped bytes or absurd headers are survived. ImageCases and SoundCases rebuild their
 * cases on each call and feed several tests each. LoadImageFile goes through the headless platform
 * and temporary files, showing that content and not the name picks the format, that the mask
 * colour turns clear, and that strips are cut into frames. The last test checks that the Ogg
 * stream used for music matches whole decoding.
 */
#include "platform/decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "media_fixtures.h"
#include "platform/headless/headless_backend.h"

namespace {

using plat::ImageFormat;
using plat::Pixels;
using plat::Rgba;

// Five by two with runs of equal pixels, so run-length packets get used.
Pixels RunPicture() {
    // a, c and d each repeat three times in a row. Alpha varies from 255 through 40 down to 0, so
    // a zero alpha must come through the decoder unchanged.
    const Rgba a{200, 10, 10, 255}, b{10, 200, 10, 40}, c{10, 10, 200, 255}, d{1, 2, 3, 0};
    return fixtures::MakePicture(5, 2, {a, a, a, b, c, c, c, d, d, d});
}

// Nine by nine gradient: enough rows and columns for every interlace pass.
Pixels Gradient() {
    // Red is 28x, green 28y, blue x·y and alpha 255 − x. All of these fit in a byte (at most 224,
    // 224, 64 and 255), and each pixel is distinct from the pixels beside it.
    std::vector<Rgba> data;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            data.push_back(Rgba{static_cast<std::uint8_t>(x * 28),
                                static_cast<std::uint8_t>(y * 28), static_cast<std::uint8_t>(x * y),
                                static_cast<std::uint8_t>(255 - x)});
    return fixtures::MakePicture(9, 9, data);
}

// Sixteen by sixteen in four flat quadrants, kind to JPEG's blocks.
Pixels Quadrants(Rgba tl, Rgba tr, Rgba bl, Rgba br) {
    // Each quadrant is a flat 8 by 8 square, one whole JPEG block each, which keeps lossy error
    // small.
    std::vector<Rgba> data;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) data.push_back(y < 8 ? (x < 8 ? tl : tr) : (x < 8 ? bl : br));
    return fixtures::MakePicture(16, 16, data);
}

// Packs three or four bytes per pixel in row order, the raw row layout that PngRaw takes.
std::string PackedRows(const Pixels& p, bool withAlpha) {
    std::string s;
    for (const Rgba& c : p.data) {
        s += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        if (withAlpha) s.push_back(static_cast<char>(c.a));
    }
    return s;
}

// Assumes the length divides evenly by height. A 9 by 9 RGBA picture gives 36 bytes per row.
std::vector<std::string> SplitRows(const std::string& packed, int height) {
    std::vector<std::string> rows;
    const size_t len = packed.size() / height;
    for (int y = 0; y < height; ++y) rows.push_back(packed.substr(y * len, len));
    return rows;
}

struct ImageCase {
    const char* name;
    std::string bytes;
    ImageFormat format;
    Pixels expected;
    int tolerance;  // per channel; lossy JPEG only
};

// The 24-bit BMP and TGA cases compare against Opaque of the source, while the 32-bit cases keep
// the source's alpha. Only the JPEG cases have a non-zero tolerance.
std::vector<ImageCase> ImageCases() {
    using fixtures::Opaque;
    const Pixels small = fixtures::SmallPicture();
    const Pixels grad = Gradient();
    std::vector<ImageCase> cases;
    cases.push_back({"png rgba", fixtures::Png(small), ImageFormat::Png, small, 0});
    cases.push_back(
        {"png interlaced",
         fixtures::PngRaw(9, 9, PNG_COLOR_TYPE_RGBA, 8, true, SplitRows(PackedRows(grad, true), 9)),
         ImageFormat::Png, grad, 0});
    cases.push_back(
        {"png grey",
         fixtures::PngRaw(3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {std::string("\x00\x80\xff", 3)}),
         ImageFormat::Png,
         fixtures::MakePicture(3, 1, {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}),
         0});
    cases.push_back(
        {"png palette",
         fixtures::PngRaw(3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {std::string("\x02\x00\x01", 3)},
                          {{255, 0, 255}, {1, 2, 3}, {40, 50, 60}}),
         ImageFormat::Png,
         fixtures::MakePicture(3, 1, {{40, 50, 60, 255}, {255, 0, 255, 255}, {1, 2, 3, 255}}), 0});
    cases.push_back(
        {"png 16-bit",
         fixtures::PngRaw(2, 1, PNG_COLOR_TYPE_RGB, 16, false,
                          {std::string("\xff\xff\x00\x00\xff\xff\x00\x00\x00\x00\xff\xff", 12)}),
         ImageFormat::Png, fixtures::MakePicture(2, 1, {{255, 0, 255, 255}, {0, 0, 255, 255}}), 0});
    const Pixels colour =
        Quadrants({255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255});
    const Pixels grey =
        Quadrants({50, 50, 50, 255}, {200, 200, 200, 255}, {0, 0, 0, 255}, {255, 255, 255, 255});
    cases.push_back({"jpeg colour", fixtures::Jpeg(colour, false), ImageFormat::Jpeg, colour, 24});
    cases.push_back({"jpeg grey", fixtures::Jpeg(grey, true), ImageFormat::Jpeg, grey, 8});
    cases.push_back(
        {"bmp 24 bottom-up", fixtures::Bmp(small, 24, false), ImageFormat::Bmp, Opaque(small), 0});
    cases.push_back(
        {"bmp 24 top-down", fixtures::Bmp(small, 24, true), ImageFormat::Bmp, Opaque(small), 0});
    cases.push_back(
        {"bmp 32 with alpha", fixtures::Bmp(small, 32, false), ImageFormat::Bmp, small, 0});
    const Pixels runs = RunPicture();
    cases.push_back(
        {"tga 24", fixtures::Tga(small, 24, false, false), ImageFormat::Tga, Opaque(small), 0});
    cases.push_back(
        {"tga 32 top-down", fixtures::Tga(small, 32, false, true), ImageFormat::Tga, small, 0});
    cases.push_back(
        {"tga 32 rle", fixtures::Tga(runs, 32, true, false), ImageFormat::Tga, runs, 0});
    cases.push_back({"tga 24 rle top-down", fixtures::Tga(runs, 24, true, true), ImageFormat::Tga,
                     Opaque(runs), 0});
    return cases;
}

// Sizes are asserted first so that At never reads past either picture. Colour may differ by up to
// tolerance, but alpha must always match exactly.
void ExpectPixels(const Pixels& got, const Pixels& want, int tolerance) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(got.data.size(), want.data.size());
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            const Rgba g = got.At(x, y), w = want.At(x, y);
            EXPECT_NEAR(g.r, w.r, tolerance) << "at " << x << "," << y;
            EXPECT_NEAR(g.g, w.g, tolerance) << "at " << x << "," << y;
            EXPECT_NEAR(g.b, w.b, tolerance) << "at " << x << "," << y;
            EXPECT_EQ(g.a, w.a) << "at " << x << "," << y;
        }
    }
}

TEST(ImageDecode, EachFormatDecodesToItsPixels) {
    for (const ImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::SniffImage(c.bytes), c.format);
        const auto pixels = plat::DecodeImage(c.bytes);
        ASSERT_TRUE(pixels.has_value());
        ExpectPixels(*pixels, c.expected, c.tolerance);
    }
}

TEST(ImageDecode, EveryTruncationIsRejected) {
    for (const ImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.name);
        // Every proper prefix, including the empty one, must fail. The first prefix that decodes
        // ends the whole test because of the ASSERT.
        for (size_t length = 0; length < c.bytes.size(); ++length) {
            ASSERT_FALSE(plat::DecodeImage(c.bytes.substr(0, length)).has_value())
                << "prefix of " << length << " of " << c.bytes.size() << " bytes";
        }
    }
}

// Flipping any one byte must never crash or read out of bounds; whatever still
// decodes has a consistent size.
TEST(ImageDecode, CorruptBytesNeverCrash) {
    for (const ImageCase& c : ImageCases()) {
        SCOPED_TRACE(c.name);
        for (size_t at = 0; at < c.bytes.size(); ++at) {
            // Each byte is flipped in three ways: all bits, the top bit and the bottom bit. Any
            // result that decodes must have exactly width × height pixels.
            for (unsigned char flip : {0xffu, 0x80u, 0x01u}) {
                std::string bad = c.bytes;
                bad[at] = static_cast<char>(bad[at] ^ flip);
                if (const auto p = plat::DecodeImage(bad)) {
                    ASSERT_EQ(p->data.size(), static_cast<size_t>(p->width) * p->height);
                }
            }
        }
    }
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

TEST(ImageDecode, GarbageAndAbsurdHeadersAreRejected) {
    // The fixed seed makes the noise the same on every run.
    std::mt19937 rng(7);
    std::string noise(4000, '\0');
    for (char& ch : noise) ch = static_cast<char>(rng());

    std::string hugeBmp = fixtures::Bmp(fixtures::SmallPicture(), 24, false);
    hugeBmp[18] = hugeBmp[19] = hugeBmp[22] = hugeBmp[23] = 0;
    hugeBmp[20] = hugeBmp[24] = 0x20;  // 8192 x 8192 (0x2000) with six pixels of data
    std::string wideBmp = hugeBmp;
    wideBmp[20] = 0x40;  // wider than any picture we accept
    std::string badOffsetBmp = fixtures::Bmp(fixtures::SmallPicture(), 24, false);
    badOffsetBmp[10] = badOffsetBmp[11] = badOffsetBmp[12] = static_cast<char>(0xff);
    std::string rleBmp = fixtures::Bmp(fixtures::SmallPicture(), 24, false);
    rleBmp[30] = 1;  // run-length BMP: not ours
    // A run that would write past the last pixel.
    std::string overrun = fixtures::Tga(RunPicture(), 32, true, false);
    overrun[21] = static_cast<char>(0xff);
    std::string hugeTga = fixtures::Tga(fixtures::SmallPicture(), 24, false, false);
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = static_cast<char>(0xff);

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"noise", noise},
        {"text", "This is not a picture at all, just words.\n"},
        {"png magic only",
         fixtures::Png(fixtures::SmallPicture()).substr(0, 8) + noise.substr(0, 100)},
        {"jpeg magic then noise", Bytes({0xff, 0xd8, 0xff}) + noise.substr(0, 200)},
        {"bmp magic then zeros", "BM" + std::string(60, '\0')},
        {"bmp claiming 8192x8192", hugeBmp},
        {"bmp too wide", wideBmp},
        {"bmp data offset past end", badOffsetBmp},
        {"bmp compressed", rleBmp},
        {"tga run past the picture", overrun},
        {"tga 65535x65535", hugeTga},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(plat::DecodeImage(bytes).has_value()) << name;
    }
    // Random bytes match no known format's signature.
    EXPECT_EQ(plat::SniffImage(noise), ImageFormat::Unknown);
}

class LoadImageFile : public ::testing::Test {
  protected:
    // Each test starts on the headless backend with its state reset.
    void SetUp() override {
        plat::UseHeadless();
        plat::ResetState();
    }
    // Files go into gtest's temporary directory, and the write is expected to succeed.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = ::testing::TempDir() + name;
        EXPECT_TRUE(plat::WriteFileAtomic(path, bytes));
        return path;
    }
};

// Every media file is named ".dat", and a name never decides the format.
TEST_F(LoadImageFile, FormatComesFromContentAndMaskColourTurnsClear) {
    // The extensions are misleading on purpose, yet each file still decodes to 3 by 2. In the
    // small picture, pixel (0,1) is the mask colour and becomes alpha 0 under the default flags,
    // while (0,0) stays opaque red.
    const Pixels small = fixtures::SmallPicture();
    const std::pair<std::string, std::string> files[] = {
        {"sniff_png.dat", fixtures::Png(small)},
        {"sniff_bmp.png", fixtures::Bmp(small, 24, false)},
        {"sniff_tga.jpg", fixtures::Tga(small, 24, false, false)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const plat::Image image = plat::LoadImage(Write(name, bytes), plat::ImageFlagsDefault);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(plat::ImageWidth(image), 3);
        EXPECT_EQ(plat::ImageHeight(image), 2);
        const Pixels& p = image->frames.at(0);
        EXPECT_EQ(p.At(0, 1).a, 0) << "255,0,255 is the mask colour";
        EXPECT_EQ(p.At(0, 0), (Rgba{255, 0, 0, 255}));
    }
    EXPECT_EQ(plat::LoadImage(Write("garbage.dat", "not a picture"), plat::ImageFlagsDefault),
              nullptr);
}

// In the 64 by 32 strip the left half is red and the right half blue. Cutting 32 by 32 frames
// starting at 0, two of them, gives one colour per frame. The image reports the size of one frame.
TEST_F(LoadImageFile, AnimImageCutsStripIntoFrames) {
    std::vector<Rgba> data;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            data.push_back(x < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
    const std::string path = Write("strip.dat", fixtures::Png(fixtures::MakePicture(64, 32, data)));
    const plat::Image image = plat::LoadAnimImage(path, 32, 32, 0, 2, plat::ImageFlagsDefault);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->frames.size(), 2u);
    EXPECT_EQ(plat::ImageWidth(image), 32);
    EXPECT_EQ(plat::ImageHeight(image), 32);
    for (int f = 0; f < 2; ++f) {
        const Pixels& frame = image->frames[f];
        ASSERT_EQ(frame.width, 32);
        ASSERT_EQ(frame.height, 32);
        const Rgba want = f == 0 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        EXPECT_EQ(frame.At(0, 0), want);
        EXPECT_EQ(frame.At(31, 31), want);
    }
}

}  // namespace

namespace {

using plat::SoundFormat;

struct SoundCase {
    const char* name;
    std::string bytes;
    SoundFormat format;
    int channels;
    int rate;
    // Lossy Vorbis output cannot be compared sample by sample, so only its counts are checked.
    std::vector<std::int16_t> expected;  // exact samples; empty for lossy Vorbis
    // Counted per channel, so the expected sample count is frames × channels.
    size_t frames;
};

std::vector<SoundCase> SoundCases() {
    const auto stereo = fixtures::Tone(2, 3000);
    const auto mono = fixtures::Tone(1, 5000);
    std::vector<std::int16_t> mono8;  // what survives 8 bits
    // Keeps only the high byte, matching what an 8-bit file can hold: 1000 shifts to 3 and comes
    // back as 768.
    for (std::int16_t v : mono) mono8.push_back(static_cast<std::int16_t>((v >> 8) * 256));
    return {
        {"wav 16-bit stereo", fixtures::Wav(stereo, 2, 44100, 16), SoundFormat::Wav, 2, 44100,
         stereo, 3000},
        {"wav 8-bit mono", fixtures::Wav(mono, 1, 22050, 8), SoundFormat::Wav, 1, 22050, mono8,
         5000},
        {"ogg stereo", fixtures::Ogg(stereo, 2, 44100), SoundFormat::OggVorbis, 2, 44100, {}, 3000},
        {"ogg mono", fixtures::Ogg(mono, 1, 22050), SoundFormat::OggVorbis, 1, 22050, {}, 5000},
    };
}

TEST(SoundDecode, EachFormatDecodesToItsSamples) {
    for (const SoundCase& c : SoundCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::SniffSound(c.bytes), c.format);
        const auto sound = plat::DecodeSound(c.bytes);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->rate, c.rate);
        EXPECT_EQ(sound->samples.size(), c.frames * c.channels);
        if (!c.expected.empty()) {
            EXPECT_EQ(sound->samples, c.expected);
        }
    }
}

TEST(SoundDecode, TruncatedAndGarbageAreRejected) {
    for (const SoundCase& c : SoundCases()) {
        SCOPED_TRACE(c.name);
        // Every cut in the headers, then a spread of cuts through the data.
        for (size_t length = 0; length < c.bytes.size(); length += length < 300 ? 1 : 17) {
            ASSERT_FALSE(plat::DecodeSound(c.bytes.substr(0, length)).has_value())
                << "prefix of " << length << " of " << c.bytes.size() << " bytes";
        }
        ASSERT_FALSE(plat::DecodeSound(c.bytes.substr(0, c.bytes.size() - 1)).has_value());
        ASSERT_FALSE(plat::OpenSoundStream(c.bytes.substr(0, c.bytes.size() - 1)));
    }
    std::string badRate = fixtures::Wav(fixtures::Tone(1, 10), 1, 0, 16);
    std::string adpcm = fixtures::Wav(fixtures::Tone(1, 10), 1, 22050, 16);
    adpcm[20] = 2;  // compressed WAV: not ours
    std::string hugeChunk = fixtures::Wav(fixtures::Tone(1, 10), 1, 22050, 16);
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = static_cast<char>(0xff);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "RIFF is not enough to make a sound"},
        {"ogg magic then text", "OggS and then nothing that makes sense"},
        {"rate of zero", badRate},
        {"compressed wav", adpcm},
        {"chunk bigger than the file", hugeChunk},
        {"picture", fixtures::Png(fixtures::SmallPicture())},
    };
    // Both decoding paths must reject each case.
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(plat::DecodeSound(bytes).has_value()) << name;
        EXPECT_FALSE(plat::OpenSoundStream(bytes)) << name;
    }
}

TEST(SoundDecode, CorruptOggNeverCrashes) {
    const std::string ogg = fixtures::Ogg(fixtures::Tone(2, 3000), 2, 44100);
    // Every third byte is XORed with 0x5a. Anything that still decodes must hold whole frames.
    for (size_t at = 0; at < ogg.size(); at += 3) {
        std::string bad = ogg;
        bad[at] = static_cast<char>(bad[at] ^ 0x5a);
        if (const auto s = plat::DecodeSound(bad)) {
            EXPECT_EQ(s->samples.size() % s->channels, 0u);
        }
    }
}

// Music is streamed: the stream gives the same samples as decoding whole, in
// reads of any size, and again after a rewind.
TEST(SoundStream, StreamsTheWholeSoundAndRewinds) {
    const std::string ogg = fixtures::Ogg(fixtures::Tone(2, 20000), 2, 44100);
    const auto whole = plat::DecodeSound(ogg);
    ASSERT_TRUE(whole.has_value());
    auto stream = plat::OpenSoundStream(ogg);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Channels(), 2);
    EXPECT_EQ(stream->Rate(), 44100);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<std::int16_t> got;
        // Each read asks for 777 stereo frames, which does not divide 20000, so the last read is
        // short. The loop stops when Read returns 0, and both passes, with a Rewind between them,
        // must equal the whole decode.
        std::int16_t buffer[2 * 777];
        int frames;
        while ((frames = stream->Read(buffer, 777)) > 0)
            got.insert(got.end(), buffer, buffer + frames * 2);
        EXPECT_EQ(got, whole->samples);
        stream->Rewind();
    }
    // A valid WAV still yields no stream.
    EXPECT_EQ(plat::OpenSoundStream(fixtures::Wav(fixtures::Tone(1, 10), 1, 22050, 16)), nullptr)
        << "only Ogg music streams";
}

}  // namespace
