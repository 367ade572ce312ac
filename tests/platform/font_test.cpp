/*
 * Tests the font rasteriser and the text measures built on it, using DejaVu Sans read from disk.
 * The TrueType cases rasterise the font with and without smoothing and check metrics and glyph
 * coverage. They then feed malformed data that must be rejected, and measure strings through the
 * headless backend after SetFont. The built-in font cases check every printable ASCII glyph, and
 * check that this font answers TextWidth and TextHeight when SetFont was given nullptr. Tests that
 * install a loaded font put nullptr back before returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/decode.h"
#include "platform/headless/headless_backend.h"

namespace {

// From the Debian package fonts-dejavu-core, which the setup script installs.
const char* const DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int GameFontSize = 24;

// A missing file records a non-fatal failure that names the setup script and yields an empty
// string; RasterizeFont rejects empty data, so the caller's ASSERT stops the test.
std::string FontBytes() {
    auto bytes = plat::ReadWholeFile(DejaVuSans);
    EXPECT_TRUE(bytes.has_value()) << DejaVuSans << " is missing: run scripts/setup.sh";
    return bytes.value_or("");
}

// Ink means at least one non-zero coverage byte, so a glyph with empty coverage counts as blank.
bool HasInk(const plat::Glyph& glyph) {
    return std::any_of(glyph.coverage.begin(), glyph.coverage.end(),
                       [](std::uint8_t c) { return c != 0; });
}

TEST(TrueTypeFont, RasterisesLatin1AtGameSizeWithPlausibleMetrics) {
    plat::FontData font;
    ASSERT_TRUE(plat::RasterizeFont(FontBytes(), GameFontSize, true, font));
    EXPECT_GE(font.lineHeight, GameFontSize);
    // At size 24 the line height must fall between 24 and 36 (24 * 3 / 2).
    EXPECT_LE(font.lineHeight, GameFontSize * 3 / 2);
    EXPECT_GT(font.ascent, GameFontSize / 2);
    EXPECT_LT(font.ascent, font.lineHeight);
    // Glyphs are indexed by byte value, so 256 entries give every unsigned char a slot, including
    // the Latin-1 letters above 127.
    ASSERT_EQ(font.glyphs.size(), 256u);
    // The loop variable is unsigned char so the bytes above 127 index 233 and 252 rather than
    // negative positions.
    for (unsigned char c : std::string("AZaz09&\xE9\xFC")) {  // \xE9 = e acute, \xFC = u umlaut
        const plat::Glyph& g = font.glyphs[c];
        EXPECT_TRUE(HasInk(g)) << int(c);
        // Coverage holds one byte per pixel, width times height in all.
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.width) * g.height);
        EXPECT_GT(g.advance, 0);
        EXPECT_LE(g.bearingY, font.ascent) << int(c);
    }
    EXPECT_GT(font.glyphs[' '].advance, 0);
    EXPECT_FALSE(HasInk(font.glyphs[' ']));
    // Anti-aliased: edges carry partial coverage.
    const auto& a = font.glyphs['A'].coverage;
    EXPECT_TRUE(std::any_of(a.begin(), a.end(), [](std::uint8_t c) { return c > 0 && c < 255; }));
}

TEST(TrueTypeFont, UnsmoothedGlyphsAreTwoLevel) {
    plat::FontData font;
    // Passing false turns smoothing off.
    ASSERT_TRUE(plat::RasterizeFont(FontBytes(), GameFontSize, false, font));
    const auto& a = font.glyphs['A'].coverage;
    EXPECT_TRUE(HasInk(font.glyphs['A']));
    // Without smoothing every coverage byte is either fully off (0) or fully on (255).
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](std::uint8_t c) { return c == 0 || c == 255; }));
}

TEST(TrueTypeFont, TextWidthGrowsWithEveryCharacterAndHeightIsTheLine) {
    // Installs the headless backend so TextWidth and TextHeight run without a display.
    plat::UseHeadless();
    auto font = std::make_shared<plat::FontData>();
    ASSERT_TRUE(plat::RasterizeFont(FontBytes(), GameFontSize, true, *font));
    plat::SetFont(font);
    const std::string text = "Pimsy & Narla 0123";
    int previous = 0;
    // Each longer prefix must be strictly wider than the one before, so every character adds
    // width, the spaces included.
    for (size_t n = 1; n <= text.size(); ++n) {
        const int width = plat::TextWidth(text.substr(0, n));
        EXPECT_GT(width, previous) << text.substr(0, n);
        previous = width;
    }
    // Proportional spacing: four narrow letters must measure less than four wide ones.
    EXPECT_LT(plat::TextWidth("iiii"), plat::TextWidth("WWWW"));
    EXPECT_EQ(plat::TextHeight("anything"), font->lineHeight);
    // Puts the built-in font back for later tests.
    plat::SetFont(nullptr);
}

TEST(TrueTypeFont, RejectsDataThatIsNoFont) {
    const std::string real = FontBytes();
    // Each case must be refused rather than read out of bounds: empty input, plain text, all
    // zeros, and two truncated copies of the real file.
    const std::string cases[] = {
        "",
        "not a font at all, just some text",
        std::string(4096, '\0'),
        real.substr(0, 12),    // table directory cut short
        real.substr(0, 2000),  // tables point past the end
    };
    for (const std::string& bytes : cases) {
        plat::FontData font;
        EXPECT_FALSE(plat::RasterizeFont(bytes, GameFontSize, true, font)) << bytes.size();
    }
    plat::FontData font;
    // Even valid font data is refused at pixel size 0.
    EXPECT_FALSE(plat::RasterizeFont(real, 0, true, font));
}

TEST(BuiltinFont, EveryPrintableAsciiCharacterHasItsOwnVisibleGlyph) {
    plat::FontData font;
    plat::MakeBuiltinFont(font);
    EXPECT_GE(font.lineHeight, 16);
    EXPECT_LE(font.lineHeight, 20);
    EXPECT_GT(font.ascent, 0);
    EXPECT_GT(font.glyphs[' '].advance, 0);
    std::set<std::vector<std::uint8_t>> shapes;
    // Codes 33 to 126 are the printable ASCII characters without space; space has no ink, so it is
    // checked only for advance above.
    for (int c = 33; c <= 126; ++c) {
        const plat::Glyph& g = font.glyphs[c];
        EXPECT_TRUE(HasInk(g)) << char(c);
        EXPECT_GT(g.advance, 0) << char(c);
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.width) * g.height);
        // Glyphs stay inside the line: nothing above it, descenders within it.
        EXPECT_LE(g.bearingY, font.ascent);
        // g.height - g.bearingY is how far the glyph reaches below the baseline, which must fit in
        // the part of the line under the ascent.
        EXPECT_LE(g.height - g.bearingY, font.lineHeight - font.ascent);
        // insert reports false when an equal coverage vector is already in the set, meaning two
        // characters share one bitmap.
        EXPECT_TRUE(shapes.insert(g.coverage).second) << "same shape as another: " << char(c);
    }
}

TEST(BuiltinFont, IsTheFontWhenNoneWasLoaded) {
    plat::UseHeadless();
    plat::SetFont(nullptr);
    plat::FontData builtin;
    plat::MakeBuiltinFont(builtin);
    EXPECT_EQ(plat::TextHeight("x"), builtin.lineHeight);
    // The total equals three advances of 'a' only if 'b' and 'c' advance just as far, as in a
    // fixed-width font.
    EXPECT_EQ(plat::TextWidth("abc"), 3 * builtin.glyphs['a'].advance);
}

}  // namespace
