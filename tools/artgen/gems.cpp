// Diamonds to pick up and the star particles of the explosions.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

// Fill colour of each gem; a value outside the three cases falls through to white.
Rgb GemColour(Gem gem) {
    switch (gem) {
        case Gem::Teal:
            return Hex(0x17c2bb);
        case Gem::White:
            return Hex(0xc4dcf2);
        case Gem::Orange:
            return Hex(0xff932a);
    }
    return Hex(0xffffff);
}

// A white four-pointed sparkle centred on (x, y) with arms of length r: each curve has both
// control points at the centre, so the sides between the tips bow inward into a thin cross.
void Twinkle(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_curve_to(cr, x, y, x, y, x, y + r);
    cairo_curve_to(cr, x, y, x, y, x - r, y);
    cairo_curve_to(cr, x, y, x, y, x, y - r);
    cairo_close_path(cr);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

// Hue of each star particle; Joker has no hue here and gets white, and PaintStar gives it a
// rainbow fill instead.
Rgb StarColour(BlockColour colour) {
    switch (colour) {
        case BlockColour::Blue:
            return Hex(0x4aa0ff);
        case BlockColour::Green:
            return Hex(0x5ddc5a);
        case BlockColour::Purple:
            return Hex(0xb070ff);
        case BlockColour::Red:
            return Hex(0xff5060);
        case BlockColour::Yellow:
            return Hex(0xffd530);
        case BlockColour::Joker:
            break;
    }
    return Hex(0xffffff);
}

}  // namespace

void PaintDiamond(cairo_t* cr, Gem gem) {
    const Rgb base = GemColour(gem);
    const Point tl{10.5, 5.5}, tr{21.5, 5.5};
    const Point g0{4, 12.5}, g1{12, 12.5}, g3{20, 12.5}, g4{28, 12.5};
    const Point b{16, 28};
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // Soft glow so the gem shines on any floor.
    cairo_pattern_t* glow = cairo_pattern_create_radial(16, 15, 2, 16, 15, 16);
    AddStop(glow, 0, Shade(base, 0.5), 0.55);
    AddStop(glow, 1, Shade(base, 0.5), 0);
    // The paint covers the whole clip, but the radial pattern fades to zero alpha at radius 16 and
    // leaves everything beyond it transparent.
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    // Three crown facets over three pavilion facets, each a Shade of the base: positive values
    // lighten and negative darken, so the upper left gets the most light and the lower right the
    // least.
    const struct {
        std::initializer_list<Point> points;
        double shade;
    } facets[] = {
        {{g0, tl, g1}, 0.55}, {{tl, tr, g3, g1}, 0.8}, {{tr, g4, g3}, 0.25},
        {{g0, g1, b}, 0.1},   {{g1, g3, b}, -0.1},     {{g3, g4, b}, -0.38},
    };
    for (const auto& f : facets) {
        Polygon(cr, f.points);
        SetColour(cr, Shade(base, f.shade));
        cairo_fill(cr);
    }
    // Facet edges catch the light.
    cairo_set_line_width(cr, 0.7);
    // One path: the girdle line across, then a zigzag from one table corner down to the culet and
    // back up, stroked once in translucent white.
    cairo_move_to(cr, g0.x, g0.y);
    cairo_line_to(cr, g4.x, g4.y);
    cairo_move_to(cr, tl.x, tl.y);
    cairo_line_to(cr, g1.x, g1.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, g3.x, g3.y);
    cairo_line_to(cr, tr.x, tr.y);
    SetColour(cr, Rgb{1, 1, 1}, 0.55);
    cairo_stroke(cr);
    // Outline.
    Polygon(cr, {tl, tr, g4, b, g0});
    cairo_set_line_width(cr, 1.1);
    SetColour(cr, Shade(base, -0.6));
    cairo_stroke(cr);
    // Sparkles go last so no facet or outline covers them.
    Twinkle(cr, 9.5, 7.5, 3.2);
    Twinkle(cr, 23.5, 19.5, 1.8);
    cairo_restore(cr);
}

// The glow radius c reaches the canvas edges; the star is lowered by 3% of size. For size 16:
// centre (8, 8.48), outer radius 7.68, inner 3.52.
void PaintStar(cairo_t* cr, BlockColour colour, int size) {
    const double c = size / 2.0;
    cairo_save(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0.5, c, c, c);
    Rgb glowColour = colour == BlockColour::Joker ? Hex(0xffffff) : StarColour(colour);
    AddStop(glow, 0, glowColour, 0.5);
    AddStop(glow, 1, glowColour, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    StarPath(cr, c, c + size * 0.03, size * 0.48, size * 0.22);
    cairo_pattern_t* fill;
    if (colour == BlockColour::Joker) {
        fill = cairo_pattern_create_linear(0, 0, size, size);
        const Rgb rainbow[] = {Hex(0xff5a6a), Hex(0xffc040), Hex(0x70e060), Hex(0x50b0ff),
                               Hex(0xc080ff)};
        // Stops at 0, 0.25, 0.5, 0.75 and 1 spread the five colours along the diagonal from (0, 0)
        // to (size, size).
        for (int i = 0; i < 5; ++i) AddStop(fill, i / 4.0, rainbow[i]);
    } else {
        fill = cairo_pattern_create_radial(c, c, 0.5, c, c, size * 0.45);
        AddStop(fill, 0, Hex(0xffffff));
        AddStop(fill, 0.2, Shade(StarColour(colour), 0.5));
        AddStop(fill, 0.6, StarColour(colour));
        AddStop(fill, 1, Shade(StarColour(colour), -0.15));
    }
    cairo_set_source(cr, fill);
    // fill_preserve keeps the star path so the white rim below strokes the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Rgb{1, 1, 1}, 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art
