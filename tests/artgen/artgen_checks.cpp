// The picture generator's output: every file of the media tree is there, in a
// format the game recognises, at the size the game draws it; wall pieces meet
// without seams; and two runs write the same bytes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path GameDir = PN_GAME_DIR;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsPng(const std::string& b) {
    return b.rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}
bool IsJpeg(const std::string& b) {
    return b.size() > 3 && b.rfind("\xff\xd8\xff", 0) == 0;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface LoadPng(const fs::path& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) s.reset();
    return s;
}

struct Size {
    int width = 0, height = 0;
};

// Size from the file's content, whichever of the two formats it is.
Size DecodedSize(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    if (IsPng(bytes)) {
        Surface s = LoadPng(path);
        if (!s) return {};
        return {cairo_image_surface_get_width(s.get()), cairo_image_surface_get_height(s.get())};
    }
    if (IsJpeg(bytes)) {
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr jerr{};
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        Size size;
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
            size = {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
        }
        jpeg_destroy_decompress(&cinfo);
        return size;
    }
    return {};
}

// The media tree as the game loads it, with the size each picture is drawn at:
// exactly that size, or at most that size where the design may choose.
struct Expected {
    std::string file;
    Size size;
    bool exact;
};

std::vector<Expected> ExpectedPictures() {
    const std::string g = "Media/Graphics/";
    std::vector<Expected> list = {
        {g + "Misc/loading.dat", {400, 200}, false},
        // Drawn like a cell, shifted by half its size: a cell-sized canvas puts
        // the link on the shared edge.
        {g + "Misc/colorblock_connector.dat", {32, 32}, true},
        {g + "Misc/cloud_0.dat", {256, 256}, true},
        {g + "Misc/cloud_1.dat", {256, 256}, true},
        {g + "Players/pimsy.dat", {64, 32}, true},
        {g + "Players/narla.dat", {64, 32}, true},
        {g + "Misc/movearrow.dat", {32, 32}, true},
        {g + "Misc/Cursor.dat", {32, 32}, true},
        {g + "Misc/Logo.dat", {560, 120}, false},
        {g + "GUI/button_idle.dat", {260, 40}, false},
        {g + "GUI/button_hoover.dat", {260, 40}, false},
        {g + "Misc/FS.dat", {700, 480}, false},
        {g + "Tiles/Floors/1.dat", {32, 32}, true},
    };
    for (const char* kind : {"Light", "Heavy", "Locked"}) {
        for (const char* colour : {"blue", "green", "purple", "red", "yellow", "joker"}) {
            list.push_back({g + kind + "ColorBlocks/" + colour + ".dat", {32, 32}, true});
        }
    }
    for (const char* gem : {"teal", "white", "orange"}) {
        list.push_back({g + "Pickables/diamond_" + gem + ".dat", {32, 32}, true});
    }
    for (const char* star : {"blue", "green", "red", "yellow", "purple", "joker"}) {
        list.push_back({g + "Misc/particle_star_" + star + ".dat", {32, 32}, true});
    }
    for (int n = 0; n <= 15; ++n) {
        list.push_back({g + "Tiles/Walls/Steelpipe/" + std::to_string(n) + ".dat", {32, 32}, true});
    }
    return list;
}

TEST(ArtgenOutput, EveryPictureDecodesAtItsSize) {
    const auto expected = ExpectedPictures();
    ASSERT_EQ(expected.size(), 56u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        const Size size = DecodedSize(GameDir / e.file);
        ASSERT_GT(size.width, 0) << "missing or not a PNG/JPEG picture";
        if (e.exact) {
            EXPECT_EQ(size.width, e.size.width);
            EXPECT_EQ(size.height, e.size.height);
        } else {
            EXPECT_LE(size.width, e.size.width);
            EXPECT_LE(size.height, e.size.height);
            // Centre handles halve the size: odd sizes would shift by half a pixel.
            EXPECT_EQ(size.width % 2, 0);
            EXPECT_EQ(size.height % 2, 0);
        }
    }
}

TEST(ArtgenOutput, LoadingPictureIsJpegAndTheRestPng) {
    // Content, not the ".dat" name, tells the formats apart in the game.
    for (const Expected& e : ExpectedPictures()) {
        SCOPED_TRACE(e.file);
        const std::string bytes = ReadBytes(GameDir / e.file);
        if (e.file.ends_with("loading.dat")) {
            EXPECT_TRUE(IsJpeg(bytes));
        } else {
            EXPECT_TRUE(IsPng(bytes));
        }
    }
}

TEST(ArtgenOutput, NoPixelUsesTheMaskColour) {
    // Opaque 255, 0, 255 would be punched out when the game loads the picture.
    for (const Expected& e : ExpectedPictures()) {
        if (!IsPng(ReadBytes(GameDir / e.file))) continue;
        SCOPED_TRACE(e.file);
        Surface s = LoadPng(GameDir / e.file);
        ASSERT_TRUE(s);
        const int w = cairo_image_surface_get_width(s.get());
        const int h = cairo_image_surface_get_height(s.get());
        const int stride = cairo_image_surface_get_stride(s.get());
        const unsigned char* data = cairo_image_surface_get_data(s.get());
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) ASSERT_NE(row[x], 0xffff00ffu) << x << "," << y;
        }
    }
}

TEST(ArtgenOutput, FontAndLicenceAreInTheGameFolder) {
    const std::string font = ReadBytes(GameDir / "Media/Fonts/bbl.ttf");
    ASSERT_GE(font.size(), 4u);
    EXPECT_EQ(font.substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << "not a TrueType font";
    EXPECT_NE(ReadBytes(GameDir / "Media/Fonts/LICENSE-bbl.txt").find("OFL"), std::string::npos);
}

// Wall pieces by connection mask (up 1, right 2, down 4, left 8); mask 0 is the
// piece standing alone.
std::uint32_t Pixel(const Surface& s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    return reinterpret_cast<const std::uint32_t*>(data +
                                                  y * cairo_image_surface_get_stride(s.get()))[x];
}

TEST(ArtgenOutput, PipesMeetTheirNeighboursWithoutASeam) {
    std::vector<Surface> walls;
    for (int n = 0; n <= 15; ++n) {
        walls.push_back(LoadPng(
            GameDir / ("Media/Graphics/Tiles/Walls/Steelpipe/" + std::to_string(n) + ".dat")));
        ASSERT_TRUE(walls.back()) << n;
    }
    // Every edge a pipe leaves through looks the same as the facing edge of any
    // neighbour the pipe enters; an edge without a pipe is clear at its middle.
    const struct {
        int bit, facing;
        bool vertical;  // the shared edge is a column
    } sides[] = {{2, 8, true}, {4, 1, false}};
    for (const auto& side : sides) {
        for (int a = 0; a <= 15; ++a) {
            for (int b = 0; b <= 15; ++b) {
                if (!(a & side.bit) || !(b & side.facing)) continue;
                SCOPED_TRACE(::testing::Message() << "piece " << a << " then " << b);
                for (int i = 0; i < 32; ++i) {
                    std::uint32_t pa =
                        side.vertical ? Pixel(walls[a], 31, i) : Pixel(walls[a], i, 31);
                    std::uint32_t pb =
                        side.vertical ? Pixel(walls[b], 0, i) : Pixel(walls[b], i, 0);
                    ASSERT_EQ(pa, pb) << "at " << i;
                }
            }
        }
    }
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Pixel(walls[n], 16, 0) >> 24 != 0, (n & 1) != 0);
        EXPECT_EQ(Pixel(walls[n], 31, 16) >> 24 != 0, (n & 2) != 0);
        EXPECT_EQ(Pixel(walls[n], 16, 31) >> 24 != 0, (n & 4) != 0);
        EXPECT_EQ(Pixel(walls[n], 0, 16) >> 24 != 0, (n & 8) != 0);
    }
}

TEST(ArtgenRun, TwoRunsWriteTheSameBytes) {
    const fs::path scratch = PN_SCRATCH_DIR;
    fs::remove_all(scratch);
    const fs::path first = scratch / "first", second = scratch / "second";
    for (const fs::path& dir : {first, second}) {
        const std::string cmd = std::string("\"") + PN_ARTGEN_EXE + "\" \"" + dir.string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(first)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), first);
        SCOPED_TRACE(rel.string());
        const std::string a = ReadBytes(entry.path());
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == ReadBytes(second / rel));
        ++files;
    }
    EXPECT_EQ(files, 56);
    fs::remove_all(scratch);
}

}  // namespace
