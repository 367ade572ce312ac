// Placeholder fonts until the FreeType rasteriser lands.
#include "platform/decode.h"

namespace plat {

// Always returns false and leaves the font untouched.
bool RasterizeFont(const std::string&, int, bool, FontData&) { return false; }

// Glyphs 0–31 stay empty with no advance and space advances 8 with no bitmap. Codes 33–255 are
// solid 6×10 blocks, so their 60 coverage bytes match width × height.
void MakeBuiltinFont(FontData& font) {
    font.path.clear();
    font.size = 16;
    font.ascent = 12;
    font.lineHeight = 16;
    font.glyphs.assign(256, Glyph{});
    for (int c = 32; c < 256; ++c) {
        Glyph& g = font.glyphs[c];
        g.advance = 8;
        if (c == 32) continue;
        g.width = 6;
        g.height = 10;
        g.bearingX = 1;
        g.bearingY = 10;
        g.coverage.assign(60, 255);
    }
}

}  // namespace plat
