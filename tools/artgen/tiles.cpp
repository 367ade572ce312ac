// The floor tile and the steel-pipe walls. Every pipe piece draws its arms with
// the same cross-section gradient and a half collar at each edge it leaves
// through, so two neighbours meet in one seamless collar.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

constexpr double Mid = 16;
constexpr double PipeHalf = 6.5;    // half the pipe's thickness
constexpr double CollarHalf = 8.5;  // half the collar's thickness
constexpr double CollarDepth = 3;   // how far a half collar reaches into the cell
constexpr double HubRadius = 8.5;

constexpr Rgb SteelDark = Hex(0x3b4350);

// Steel seen across a pipe from one side (0) to the other (1), lit from the
// top-left.
cairo_pattern_t* SteelAcross(double x0, double y0, double x1, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0.0, Hex(0x46505d));
    AddStop(p, 0.18, Hex(0x9aa5b3));
    AddStop(p, 0.38, Hex(0xf3f6f9));
    AddStop(p, 0.62, Hex(0xb5bfca));
    AddStop(p, 0.88, Hex(0x76818f));
    AddStop(p, 1.0, Hex(0x424b57));
    return p;
}

// A band of pipe running along one axis: `vertical` bands span x from
// Mid - half to Mid + half.
void SteelBand(cairo_t* cr, bool vertical, double half, double from, double to) {
    cairo_pattern_t* p = vertical ? SteelAcross(Mid - half, 0, Mid + half, 0)
                                  : SteelAcross(0, Mid - half, 0, Mid + half);
    if (vertical) {
        cairo_rectangle(cr, Mid - half, from, 2 * half, to - from);
    } else {
        cairo_rectangle(cr, from, Mid - half, to - from, 2 * half);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void CollarLine(cairo_t* cr, bool vertical, double at) {
    cairo_set_line_width(cr, 1.0);
    if (vertical) {
        cairo_move_to(cr, Mid - CollarHalf, at);
        cairo_line_to(cr, Mid + CollarHalf, at);
    } else {
        cairo_move_to(cr, at, Mid - CollarHalf);
        cairo_line_to(cr, at, Mid + CollarHalf);
    }
    SetColour(cr, SteelDark, 0.8);
    cairo_stroke(cr);
}

void Hub(cairo_t* cr, double radius) {
    cairo_arc(cr, Mid, Mid, radius, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(Mid - 3, Mid - 3, 0.5, Mid, Mid, radius + 0.5);
    AddStop(p, 0, Hex(0xf6f8fb));
    AddStop(p, 0.5, Hex(0xaeb8c4));
    AddStop(p, 1, Hex(0x4f5966));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, SteelDark);
    cairo_stroke(cr);
}

void Bolt(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r / 3, y - r / 3, 0.1, x, y, r);
    AddStop(p, 0, Hex(0xffffff));
    AddStop(p, 1, Hex(0x5d6774));
    cairo_set_source(cr, p);
    cairo_fill(cr);
}

// The piece standing alone: a bolted plate with a red valve wheel.
void Valve(cairo_t* cr) {
    RoundedRect(cr, 3.5, 3.5, 25, 25, 5);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, 3.5, 0, 28.5);
    AddStop(plate, 0, Hex(0xdfe4ea));
    AddStop(plate, 1, Hex(0x7d8896));
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, SteelDark);
    cairo_stroke(cr);
    for (double bx : {7.0, 25.0}) {
        for (double by : {7.0, 25.0}) Bolt(cr, bx, by, 1.6);
    }
    // Wheel: rim, four spokes and a cap.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_move_to(cr, Mid, Mid);
        cairo_line_to(cr, Mid + 7 * std::cos(a), Mid + 7 * std::sin(a));
    }
    SetColour(cr, Hex(0x8a1820));
    cairo_stroke(cr);
    cairo_arc(cr, Mid, Mid, 7.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3.2);
    SetColour(cr, Hex(0x8a1820));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    cairo_pattern_t* red = cairo_pattern_create_linear(Mid - 8, Mid - 8, Mid + 8, Mid + 8);
    AddStop(red, 0, Hex(0xff8a8a));
    AddStop(red, 1, Hex(0xd0242e));
    cairo_set_source(cr, red);
    cairo_stroke(cr);
    cairo_pattern_destroy(red);
    Hub(cr, 3.2);
}

}  // namespace

void PaintWall(cairo_t* cr, int mask) {
    cairo_save(cr);
    if (mask == 0) {
        Valve(cr);
        cairo_restore(cr);
        return;
    }
    const bool up = mask & PipeUp, right = mask & PipeRight, down = mask & PipeDown,
               left = mask & PipeLeft;
    const bool straight = mask == (PipeUp | PipeDown) || mask == (PipeLeft | PipeRight);
    // Arms from the centre out to each connected edge.
    if (up) SteelBand(cr, true, PipeHalf, 0, Mid);
    if (down) SteelBand(cr, true, PipeHalf, Mid, 32);
    if (left) SteelBand(cr, false, PipeHalf, 0, Mid);
    if (right) SteelBand(cr, false, PipeHalf, Mid, 32);
    // Half collars on the edges; the neighbour draws the other half.
    if (up) {
        SteelBand(cr, true, CollarHalf, 0, CollarDepth);
        CollarLine(cr, true, CollarDepth);
    }
    if (down) {
        SteelBand(cr, true, CollarHalf, 32 - CollarDepth, 32);
        CollarLine(cr, true, 32 - CollarDepth);
    }
    if (left) {
        SteelBand(cr, false, CollarHalf, 0, CollarDepth);
        CollarLine(cr, false, CollarDepth);
    }
    if (right) {
        SteelBand(cr, false, CollarHalf, 32 - CollarDepth, 32);
        CollarLine(cr, false, 32 - CollarDepth);
    }
    // Straight runs stay plain, so long walls show a collar only at each join.
    if (!straight) {
        Hub(cr, HubRadius);
        Bolt(cr, Mid, Mid, 2.0);
    }
    cairo_restore(cr);
}

void PaintFloor(cairo_t* cr) {
    // Soft grassy paving: a pale pad with a thin seam, so a floor of many tiles
    // reads as one path laid in squares.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 32, 32);
    SetColour(cr, Hex(0x8fc97a));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, 30, 30, 5);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 32, 32);
    AddStop(p, 0, Hex(0xdaf3c4));
    AddStop(p, 1, Hex(0xb4e09a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A few pale pebbles, always in the same places.
    Dice dice(0x5eed0f1u);
    for (int i = 0; i < 4; ++i) {
        const double x = dice.Uniform(7, 25), y = dice.Uniform(7, 25);
        const double r = dice.Uniform(0.8, 1.4);
        cairo_arc(cr, x + 0.4, y + 0.5, r, 0, 2 * M_PI);
        SetColour(cr, Hex(0x7fb86a), 0.6);
        cairo_fill(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        SetColour(cr, Hex(0xf6fff0), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
