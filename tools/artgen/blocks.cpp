// Colour blocks in their three kinds, their symbols and the link between two
// blocks. Each colour carries its own symbol so it can be told without colour.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

// Channels are on cairo's 0..1 scale.
constexpr Rgb White = {1, 1, 1};
// The joker's six rainbow stops, spread evenly along the face diagonal.
constexpr Rgb RainbowStops[] = {Hex(0xff4d5e), Hex(0xffa630), Hex(0xffe040),
                                Hex(0x54d65c), Hex(0x3f9bf5), Hex(0xa066e8)};

// The joker, and any value outside the listed cases, falls through to a light grey.
Rgb BaseColour(BlockColour colour) {
    switch (colour) {
        case BlockColour::Blue:
            return Hex(0x3a8ef0);
        case BlockColour::Green:
            return Hex(0x45c24e);
        case BlockColour::Purple:
            return Hex(0x9c5fe0);
        case BlockColour::Red:
            return Hex(0xee3f47);
        case BlockColour::Yellow:
            return Hex(0xffc928);
        case BlockColour::Joker:
            break;
    }
    return Hex(0xf0f0f0);
}

// Fills the current path with the block's face: a vertical gradient of its
// colour, or for the joker a diagonal rainbow.
void FillFace(cairo_t* cr, BlockColour colour, double x, double y, double size, double light) {
    // The fill keeps the path so callers can stroke the same outline next. Joker stops sit at
    // i/(n-1): 0, 0.2 ... 1. For the other colours, light 0.6 lifts the top by 0.43 toward white
    // and the 55% stop by 0.09. The bottom is always 22% darker.
    cairo_pattern_t* p;
    if (colour == BlockColour::Joker) {
        p = cairo_pattern_create_linear(x, y, x + size, y + size);
        const int n = static_cast<int>(std::size(RainbowStops));
        for (int i = 0; i < n; ++i) {
            AddStop(p, static_cast<double>(i) / (n - 1), Shade(RainbowStops[i], light * 0.6));
        }
    } else {
        Rgb base = BaseColour(colour);
        p = cairo_pattern_create_linear(x, y, x, y + size);
        AddStop(p, 0, Shade(base, 0.25 + light * 0.3));
        AddStop(p, 0.55, Shade(base, light * 0.15));
        AddStop(p, 1, Shade(base, -0.22));
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern while it is the source, so releasing this
    // one here is enough.
    cairo_pattern_destroy(p);
}

Rgb EdgeColour(BlockColour colour) {
    // Edges are the base colour half-way to black. The joker uses a fixed dark purple.
    return colour == BlockColour::Joker ? Hex(0x5a3a8a) : Shade(BaseColour(colour), -0.5);
}

// The tip sits 0.5s above the centre. The round base has radius 0.32s, centred 0.16s below. The
// arc from 0 to pi runs through the bottom because y grows downward, and the two mirrored curves
// join it back to the tip.
void DropPath(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.32;
    const double by = cy + s * 0.16;
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + r * 0.4, by - r * 1.3, cx + r, by - r * 0.6, cx + r, by);
    cairo_arc(cr, cx, by, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, by - r * 0.6, cx - r * 0.4, by - r * 1.3, cx, cy - s * 0.5);
    cairo_close_path(cr);
}

// Two mirrored curves between (0, -h) and (0, h), built in a frame turned 45 degrees. Restoring
// the state keeps the path, which cairo stores in device space as it is built.
void LeafPath(cairo_t* cr, double cx, double cy, double s) {
    const double h = s * 0.5;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    cairo_move_to(cr, 0, -h);
    cairo_curve_to(cr, h * 0.75, -h * 0.5, h * 0.75, h * 0.5, 0, h);
    cairo_curve_to(cr, -h * 0.75, h * 0.5, -h * 0.75, -h * 0.5, 0, -h);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Crescent: the outer circle with an offset inner circle cut out. Here d is about 0.63r, so the
// circles do cross (0.18r < d < 1.82r) and both acos calls stay defined. That gives alpha of about
// 55 degrees and beta of about 86 degrees.
void MoonPath(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.46;
    // Outer circle less an offset inner circle, as one closed crescent.
    const double ox = cx + r * 0.55, oy = cy - r * 0.3, ir = r * 0.82;
    const double d = std::hypot(ox - cx, oy - cy);
    const double a = std::atan2(oy - cy, ox - cx);
    // Where the two circles cross, seen from each centre.
    const double cosA = (r * r + d * d - ir * ir) / (2 * r * d);
    const double cosB = (ir * ir + d * d - r * r) / (2 * ir * d);
    const double alpha = std::acos(cosA), beta = std::acos(cosB);
    // A new sub-path, so the first arc does not start with a line from any current point.
    cairo_new_sub_path(cr);
    // The outer arc runs the long way round, skipping the part that lies past the crossings toward
    // the inner centre.
    cairo_arc(cr, cx, cy, r, a + alpha, a - alpha + 2 * M_PI);
    // The inner arc runs backward through a + pi, the side facing the outer centre and lying
    // inside the outer circle. This closes the crescent.
    cairo_arc_negative(cr, ox, oy, ir, a + M_PI + beta, a + M_PI - beta);
    cairo_close_path(cr);
}

// Starts at the bottom point 0.45s below the centre. It rises along the left lobe, dips to the
// notch just above top, then mirrors down the right.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.5;
    const double top = cy - s * 0.22;
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - w * 0.4, cy + s * 0.2, cx - w * 1.05, cy + s * 0.02, cx - w * 1.0, top);
    cairo_curve_to(cr, cx - w * 0.98, top - s * 0.3, cx - w * 0.1, top - s * 0.32, cx,
                   top - s * 0.05);
    cairo_curve_to(cr, cx + w * 0.1, top - s * 0.32, cx + w * 0.98, top - s * 0.3, cx + w * 1.0,
                   top);
    cairo_curve_to(cr, cx + w * 1.05, cy + s * 0.02, cx + w * 0.4, cy + s * 0.2, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

void SunPath(cairo_t* cr, double cx, double cy, double s) {
    // A round core ringed by eight round-ended rays, apart from it.
    const double core = s * 0.25;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, core, 0, 2 * M_PI);
    // Each ray runs from 0.35s to 0.56s from the centre and is 0.17s wide. A corner radius of half
    // its width gives round ends. The gap from the core edge at 0.25s keeps rays apart from it.
    const double half = s * 0.085, r0 = s * 0.35, r1 = s * 0.56;
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Eight rays turned 45 degrees apart, each a separate sub-path of the same fill.
        cairo_rotate(cr, i * M_PI / 4);
        RoundedRect(cr, r0, -half, r1 - r0, 2 * half, half);
        cairo_restore(cr);
    }
}

}  // namespace

// Starting a new path discards anything the caller left pending. save and restore keep the line
// settings and source from leaking out.
void PaintBlockSymbol(cairo_t* cr, BlockColour colour, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_new_path(cr);
    switch (colour) {
        case BlockColour::Blue:
            DropPath(cr, cx, cy, size);
            break;
        case BlockColour::Green:
            LeafPath(cr, cx, cy, size);
            break;
        case BlockColour::Purple:
            MoonPath(cr, cx, cy, size);
            break;
        case BlockColour::Red:
            HeartPath(cr, cx, cy, size);
            break;
        case BlockColour::Yellow:
            SunPath(cr, cx, cy, size);
            break;
        case BlockColour::Joker:
            // The star is nudged down 4% of size, with outer radius 0.55 and inner radius 0.24 of
            // size.
            StarPath(cr, cx, cy + size * 0.04, size * 0.55, size * 0.24);
            break;
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, EdgeColour(colour), 0.75);
    // Stroking before filling lets the white fill cover the stroke's inner half. Only a 0.8-wide
    // outer rim shows.
    cairo_stroke_preserve(cr);
    SetColour(cr, White);
    cairo_fill(cr);
    // The vein runs lower-left to upper-right along the leaf's 45-degree axis, drawn after the
    // white fill so it stays on top.
    if (colour == BlockColour::Green) {
        // The leaf's vein.
        cairo_set_line_width(cr, 0.9);
        cairo_move_to(cr, cx - size * 0.24, cy + size * 0.24);
        cairo_line_to(cr, cx + size * 0.2, cy - size * 0.2);
        SetColour(cr, EdgeColour(colour), 0.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {

// The radius h/2 makes a pill, because RoundedRect clamps it to half the shorter side. White fades
// from strength at the top to 0.05 alpha at the bottom; only y matters to the gradient.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double strength) {
    RoundedRect(cr, x, y, w, h, h / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(p, 0, White, strength);
    AddStop(p, 1, White, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Rivet(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
    // The focus sits 0.6 up and left, so the highlight falls off-centre like a lit dome. The outer
    // radius of 1.8 just exceeds the 1.7 circle.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.6, y - 0.6, 0.2, x, y, 1.8);
    AddStop(p, 0, Hex(0xffffff));
    AddStop(p, 0.5, Hex(0xb8c0cc));
    AddStop(p, 1, Hex(0x4d5663));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Block painters draw into a 32 x 32 frame; this one uses a 1 px margin. The joker face is lifted
// less (0.25 against 0.6). The symbol comes last, over the gloss.
void LightBlock(cairo_t* cr, BlockColour colour) {
    RoundedRect(cr, 1, 1, 30, 30, 6);
    FillFace(cr, colour, 1, 1, 30, colour == BlockColour::Joker ? 0.25 : 0.6);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, EdgeColour(colour));
    // This strokes the rectangle path that FillFace preserved.
    cairo_stroke(cr);
    // Inner rim of light along the top.
    RoundedRect(cr, 2.6, 2.6, 26.8, 26.8, 4.8);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, White, 0.35);
    cairo_stroke(cr);
    Gloss(cr, 4, 3.2, 24, 10, 0.65);
    PaintBlockSymbol(cr, colour, 16, 17.5, 14);
}

void HeavyBlock(cairo_t* cr, BlockColour colour) {
    // A riveted steel frame around a deep-coloured panel.
    RoundedRect(cr, 0.5, 0.5, 31, 31, 4.5);
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, 0, 0, 32);
    AddStop(steel, 0, Hex(0xe9edf2));
    AddStop(steel, 0.5, Hex(0xaab3bf));
    AddStop(steel, 1, Hex(0x6f7986));
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Hex(0x3c4450));
    cairo_stroke(cr);

    RoundedRect(cr, 5, 5, 22, 22, 2.5);
    // Light 0: the panel's top is only 0.25 toward white and its middle stop is the plain base
    // colour.
    FillFace(cr, colour, 5, 5, 22, 0.0);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0x3c4450));
    cairo_stroke(cr);
    // Shadow of the frame on the panel's top edge.
    cairo_rectangle(cr, 5.6, 5.6, 20.8, 1.6);
    SetColour(cr, Hex(0x000000), 0.2);
    cairo_fill(cr);

    // Rivets sit in the four frame corners, between the outer edge at 0.5 and the panel edge at 5.
    Rivet(cr, 3.0, 3.0);
    Rivet(cr, 29.0, 3.0);
    Rivet(cr, 3.0, 29.0);
    Rivet(cr, 29.0, 29.0);
    PaintBlockSymbol(cr, colour, 16, 16.5, 13);
}

void Padlock(cairo_t* cr, double x, double y) {
    // Shackle.
    cairo_set_line_width(cr, 3.4);
    cairo_arc(cr, x + 5, y + 1.5, 3.0, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 8, y + 4);
    cairo_move_to(cr, x + 2, y + 1.5);
    cairo_line_to(cr, x + 2, y + 4);
    SetColour(cr, Hex(0x3a3f4a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Hex(0xd9dee6));
    cairo_stroke(cr);
    // Body.
    RoundedRect(cr, x, y + 3.5, 10, 8, 1.8);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y + 3.5, 0, y + 11.5);
    AddStop(gold, 0, Hex(0xffe98a));
    AddStop(gold, 0.5, Hex(0xf5b820));
    AddStop(gold, 1, Hex(0xb87a0c));
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Hex(0x5a3a08));
    cairo_stroke(cr);
    // Keyhole.
    cairo_arc(cr, x + 5, y + 6.6, 1.1, 0, 2 * M_PI);
    cairo_move_to(cr, x + 4.4, y + 7);
    cairo_line_to(cr, x + 5.6, y + 7);
    cairo_line_to(cr, x + 5.9, y + 9.4);
    cairo_line_to(cr, x + 4.1, y + 9.4);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x4a2e06));
    cairo_fill(cr);
}

// A tighter corner radius and a dimmer face (light 0.2). The symbol moves up-left to 13.5, 13.5,
// leaving the lower right for the padlock, which reaches x 29 and y 29.
void LockedBlock(cairo_t* cr, BlockColour colour) {
    RoundedRect(cr, 1, 1, 30, 30, 3);
    FillFace(cr, colour, 1, 1, 30, 0.2);
    cairo_set_line_width(cr, 1.4);
    SetColour(cr, EdgeColour(colour));
    cairo_stroke(cr);
    // Diagonal hatching: the block is fixed to the ground.
    cairo_save(cr);
    RoundedRect(cr, 2, 2, 28, 28, 2.5);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2.2);
    // Lines from (i, 32) to (i + 32, 0) for i = -32, -25 ... 38 give eleven parallel strokes.
    // Starting left of the block covers its lower-left corner; the clip trims the overhang.
    for (int i = -32; i < 40; i += 7) {
        cairo_move_to(cr, i, 32);
        cairo_line_to(cr, i + 32, 0);
    }
    SetColour(cr, Hex(0x000000), 0.09);
    cairo_stroke(cr);
    // Restoring drops the clip before the inner rim is drawn.
    cairo_restore(cr);
    RoundedRect(cr, 3, 3, 26, 26, 2);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Hex(0x000000), 0.25);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
    PaintBlockSymbol(cr, colour, 13.5, 13.5, 13);
    Padlock(cr, 19, 17.5);
}

}  // namespace

// save and restore confine each kind's line, source and path changes.
void PaintBlock(cairo_t* cr, BlockKind kind, BlockColour colour) {
    cairo_save(cr);
    switch (kind) {
        case BlockKind::Light:
            LightBlock(cr, colour);
            break;
        case BlockKind::Heavy:
            HeavyBlock(cr, colour);
            break;
        case BlockKind::Locked:
            LockedBlock(cr, colour);
            break;
    }
    cairo_restore(cr);
}

void PaintConnector(cairo_t* cr, int width, int height) {
    // A golden clip standing across the edge, screwed into both blocks.
    const double w = width - 4.0, h = height - 2.0;
    const double x = 2.0, y = 1.0;
    cairo_save(cr);
    RoundedRect(cr, x, y, w, h, w / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    AddStop(p, 0, Hex(0xffe680));
    AddStop(p, 0.35, Hex(0xfffbe8));
    AddStop(p, 1, Hex(0xe0a52a));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0x6b4a10));
    cairo_stroke(cr);
    // Screws sit at the centres of the two round ends. For width 10 and height 30 that is y 4 and
    // y 26.
    for (double sy : {y + w / 2, y + h - w / 2}) {
        cairo_arc(cr, width / 2.0, sy, 1.5, 0, 2 * M_PI);
        SetColour(cr, Hex(0x7a5210));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
