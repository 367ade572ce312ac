// The painter puts a recorded picture on the canvas as the SDL back end would:
// turned clockwise about its handle, mirrored by a negative scale, faded by the
// alpha and tinted by the colour. A 2 x 2 picture with four colours, handle at
// its centre, shows each of these in the four pixels around the handle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame_painter.h"
#include "platform/decode.h"

namespace {

constexpr int Canvas = 20;
constexpr float HandleAt = 10.0f;  // screen point of the picture's handle
const plat::Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255},
    White{255, 255, 255, 255}, Black{0, 0, 0, 255};

plat::Image FourColours() {
    auto image = std::make_shared<plat::ImageData>();
    image->path = "four";
    image->width = image->height = 2;
    image->handleX = image->handleY = 1.0f;
    image->filtered = false;
    plat::Pixels pixels;
    pixels.width = pixels.height = 2;
    pixels.data = {Red, Green, Blue, White};  // top row, then bottom row
    image->frames.push_back(pixels);
    return image;
}

// Paints a cleared canvas and the picture with the given state; returns the
// four pixels around the handle: top left, top right, bottom left, bottom right.
std::vector<plat::Rgba> PaintAroundHandle(const plat::DrawState& state) {
    const plat::Image image = FourColours();
    plat::DrawCall clear;
    clear.kind = plat::DrawCall::Kind::Cls;
    clear.state.r = clear.state.g = clear.state.b = 0;
    plat::DrawCall draw;
    draw.kind = plat::DrawCall::Kind::Image;
    draw.image = image->path;
    draw.x = draw.y = HandleAt;
    draw.w = static_cast<float>(image->width);
    draw.h = static_cast<float>(image->height);
    draw.handleX = image->handleX;
    draw.handleY = image->handleY;
    draw.state = state;

    const std::string path = testing::TempDir() + "painter.png";
    std::string error;
    EXPECT_TRUE(PaintFrameToPng(
        {clear, draw}, Canvas, Canvas,
        [&](const std::string& p) { return p == image->path ? image : nullptr; }, path, &error))
        << error;
    const auto bytes = plat::ReadWholeFile(path);
    const auto pixels = bytes ? plat::DecodeImage(*bytes) : std::nullopt;
    if (!pixels) {
        ADD_FAILURE() << "no picture written";
        return {};
    }
    const int h = static_cast<int>(HandleAt);
    return {pixels->At(h - 1, h - 1), pixels->At(h, h - 1), pixels->At(h - 1, h), pixels->At(h, h)};
}

struct PainterCase {
    const char* name;
    plat::DrawState state;
    std::vector<plat::Rgba> expected;  // top left, top right, bottom left, bottom right
};

plat::DrawState With(float rotation, float scaleX, float alpha, std::uint8_t r) {
    plat::DrawState state;
    state.rotation = rotation;
    state.scaleX = scaleX;
    state.alpha = alpha;
    state.r = r;
    return state;
}

TEST(FramePainter, PlacesTurnsMirrorsFadesAndTints) {
    const plat::Rgba halfRed{128, 0, 0, 255}, halfWhite{128, 128, 128, 255},
        tintedWhite{128, 255, 255, 255};
    const PainterCase cases[] = {
        {"as loaded", With(0, 1, 1, 255), {Red, Green, Blue, White}},
        {"quarter turn clockwise", With(90, 1, 1, 255), {Blue, Red, White, Green}},
        {"mirrored", With(0, -1, 1, 255), {Green, Red, White, Blue}},
        {"half alpha over black",
         With(0, 1, 0.5f, 255),
         {halfRed, {0, 128, 0, 255}, {0, 0, 128, 255}, halfWhite}},
        {"red halved by the colour", With(0, 1, 1, 128), {halfRed, Green, Blue, tintedWhite}},
        {"alpha 0 leaves the canvas", With(0, 1, 0, 255), {Black, Black, Black, Black}},
    };
    for (const PainterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = PaintAroundHandle(c.state);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].r, c.expected[i].r, 1) << "pixel " << i;
            EXPECT_NEAR(got[i].g, c.expected[i].g, 1) << "pixel " << i;
            EXPECT_NEAR(got[i].b, c.expected[i].b, 1) << "pixel " << i;
        }
    }
}

}  // namespace
