// The two ladybirds: Pimsy is red with seven round spots, Narla is yellow with
// ten small spots and a pink flower on her head. Both face up in a 32 x 32 cell.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

// One round spot in cell coordinates; both tables list spots in left-right pairs mirrored about x
// = 16.
struct Spot {
    double x, y, r;
};

// The near-black shared by legs, spots, head, antennae and shadow.
constexpr Rgb Black = Hex(0x1c1a22);

constexpr Spot PimsySpots[] = {
    {11.0, 17.6, 2.4}, {21.0, 17.6, 2.4}, {9.8, 24.2, 2.2},
    {22.2, 24.2, 2.2}, {13.4, 28.6, 1.5}, {18.6, 28.6, 1.5},
};
constexpr Spot NarlaSpots[] = {
    {11.8, 15.6, 1.6}, {20.2, 15.6, 1.6}, {8.8, 20.6, 1.5},  {23.2, 20.6, 1.5}, {13.0, 21.6, 1.7},
    {19.0, 21.6, 1.7}, {10.6, 26.2, 1.5}, {21.4, 26.2, 1.5}, {14.2, 28.9, 1.1}, {17.8, 28.9, 1.1},
};

// All six legs form one path and one stroke: on each side they run from x 16 ± 8 out to 16 ± 14,
// the front pair ending 2.5 higher and the back pair 2.5 lower. Drawn first so the shell hides
// their inner ends.
void Legs(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, Black);
    const double ys[] = {14, 19.5, 25};
    const double bends[] = {-2.5, 0, 2.5};
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 16 + side * 8, ys[i]);
            cairo_line_to(cr, 16 + side * 12.5, ys[i] + bends[i] * 0.4);
            cairo_line_to(cr, 16 + side * 14, ys[i] + bends[i]);
        }
    }
    cairo_stroke(cr);
}

// Each stalk curves from the top of the head out to (16 ± 7, 1.9) and is stroked on its own; a dot
// in the `tip` colour then caps each end.
void Antennae(cairo_t* cr, Rgb tip) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Black);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 16 + side * 2.8, 3.5);
        cairo_curve_to(cr, 16 + side * 3.6, 1.8, 16 + side * 5, 1.4, 16 + side * 7.0, 1.9);
        cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 16 + side * 7.0, 1.9, 1.4, 0, 2 * M_PI);
        SetColour(cr, tip);
        cairo_fill(cr);
    }
}

void Shell(cairo_t* cr, Rgb base, const Spot* spots, int spotCount) {
    const double cx = 16, cy = 20.0, rx = 10.4, ry = 10.7;
    // Builds a unit circle under the scale and restores, so the path stays elliptical while later
    // strokes use an even, unscaled line width.
    auto ellipse = [&] {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
    };
    // Soft shadow under the shell, so the bug stands off light floors.
    cairo_save(cr);
    // The shadow ellipse is 1.2 wider, 1.0 taller and 0.8 lower than the shell, at 25% black.
    cairo_translate(cr, cx, cy + 0.8);
    cairo_scale(cr, rx + 1.2, ry + 1.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Black, 0.25);
    cairo_fill(cr);

    ellipse();
    // The focal point up and left of the centre makes the highlight; the gradient ends at radius
    // 12.5, just past the shell edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(12.5, 14.5, 1, cx, cy, 12.5);
    AddStop(p, 0, Shade(base, 0.45));
    AddStop(p, 0.45, base);
    AddStop(p, 1, Shade(base, -0.25));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);

    cairo_save(cr);
    // The clip consumes the preserved ellipse, so spots and the split line are cut off at the
    // shell edge; new_sub_path keeps each spot's arc from being joined to the last one by a line.
    cairo_clip(cr);
    for (int i = 0; i < spotCount; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, spots[i].x, spots[i].y, spots[i].r, 0, 2 * M_PI);
    }
    SetColour(cr, Black);
    cairo_fill(cr);
    // The split between the two wing covers.
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, cx, 10);
    cairo_line_to(cr, cx, cy + ry);
    SetColour(cr, Black, 0.85);
    cairo_stroke(cr);
    // Dropping the clip here lets the outline stroke reach outside the ellipse.
    cairo_restore(cr);

    ellipse();
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Shade(base, -0.6));
    cairo_stroke(cr);

    // Gloss.
    cairo_save(cr);
    // A small tilted ellipse in the upper left, where the shell gradient is already lightest.
    cairo_translate(cr, 11.2, 15.2);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 3.2, 1.7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Rgb{1, 1, 1}, 0.55);
    cairo_fill(cr);
}

void Head(cairo_t* cr, bool blink, Rgb cheek) {
    cairo_arc(cr, 16, 8.4, 6.6, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(14.2, 6.2, 0.5, 16, 8.4, 6.8);
    AddStop(p, 0, Hex(0x4a4656));
    AddStop(p, 1, Black);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);

    // Rosy cheeks under the eyes.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 16 + side * 4.4, 11.0, 1.3, 0, 2 * M_PI);
        SetColour(cr, cheek, 0.8);
        cairo_fill(cr);
    }
    // A small smile.
    cairo_set_line_width(cr, 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, 16, 10.2, 1.8, 0.2 * M_PI, 0.8 * M_PI);
    SetColour(cr, Rgb{1, 1, 1}, 0.9);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = 16 + side * 2.9, ey = 7.6;
        if (blink) {
            cairo_set_line_width(cr, 1.1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_arc(cr, ex, ey - 0.9, 1.9, 0.2 * M_PI, 0.8 * M_PI);
            SetColour(cr, Rgb{1, 1, 1});
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, ex, ey, 2.6, 0, 2 * M_PI);
            SetColour(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
            // The pupil is nudged 0.2 outward and 0.5 up, with a catch-light up and to the left of
            // it.
            cairo_arc(cr, ex + side * 0.2, ey - 0.5, 1.45, 0, 2 * M_PI);
            SetColour(cr, Black);
            cairo_fill(cr);
            cairo_arc(cr, ex + side * 0.2 - 0.45, ey - 1.05, 0.5, 0, 2 * M_PI);
            SetColour(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
        }
    }
}

// Narla's flower, tucked at the side of her head.
void Flower(cairo_t* cr, double cx, double cy) {
    // Petals start straight up and step a fifth of a turn, each of radius 1.3 centred 1.6 from the
    // middle.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_arc(cr, cx + 1.6 * std::cos(a), cy + 1.6 * std::sin(a), 1.3, 0, 2 * M_PI);
        SetColour(cr, Hex(0xff7fb8));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 1.0, 0, 2 * M_PI);
    SetColour(cr, Hex(0xfff07a));
    cairo_fill(cr);
}

}  // namespace

// Layer order is legs, antennae, shell, head and flower, each covering the ones before; save and
// restore undo the cap, join and width the helpers set.
void PaintLadybird(cairo_t* cr, Bug bug, bool blink) {
    cairo_save(cr);
    Legs(cr);
    if (bug == Bug::Pimsy) {
        Antennae(cr, Hex(0xe8303a));
        Shell(cr, Hex(0xe8303a), PimsySpots, static_cast<int>(std::size(PimsySpots)));
        Head(cr, blink, Hex(0xff6f7a));
    } else {
        Antennae(cr, Black);
        Shell(cr, Hex(0xffcc1e), NarlaSpots, static_cast<int>(std::size(NarlaSpots)));
        Head(cr, blink, Hex(0xffa0c8));
        Flower(cr, 21.4, 3.6);
    }
    cairo_restore(cr);
}

}  // namespace art
