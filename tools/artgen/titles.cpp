// The big pictures: the title logo, the loading picture and the celebration of
// the final screen. Text uses the game's own font.
#include <cmath>
#include <string>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

constexpr Rgb PimsyRed = Hex(0xff5158);
constexpr Rgb NarlaGold = Hex(0xffc21a);
constexpr Rgb White = {1, 1, 1};

// A ladybird of the game scaled to `size` pixels, centred on (cx, cy), turned
// by `degrees` clockwise from facing up.
void BigLadybird(cairo_t* cr, Bug bug, double cx, double cy, double size, double degrees,
                 bool blink = false) {
    // Order matters: move to the centre, rotate, scale by size / 32, then shift by -16 so the
    // middle of the 32-pixel ladybird lands on (cx, cy); size 64 doubles it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, size / 32, size / 32);
    cairo_translate(cr, -16, -16);
    PaintLadybird(cr, bug, blink);
    cairo_restore(cr);
}

// One coloured piece of a title; the pieces are laid side by side on one baseline.
struct Run {
    std::string text;
    Rgb fill;
};

// Text in coloured runs, centred on (cx, cy), with a white halo and a dark
// outline so it reads on clouds and sky alike.
void TitleText(cairo_t* cr, const Run* runs, int count, double cx, double cy, double outline) {
    // The first pass measures: total sums the advances, top keeps the highest ink above the
    // baseline as a negative bearing and bottom the lowest below it. Both start at 0, so the
    // baseline always lies inside the range.
    double total = 0, top = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, runs[i].text.c_str(), &e);
        total += e.x_advance;
        top = std::min(top, e.y_bearing);
        bottom = std::max(bottom, e.y_bearing + e.height);
    }
    // Centres the ink vertically: the ink spans baseline + top to baseline + bottom. With top -38
    // and bottom 10 the baseline is cy + 14.
    const double baseline = cy - (top + bottom) / 2;
    double x = cx - total / 2;
    // All runs go into one path, so the halo and the outline are stroked once across the whole
    // title.
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, runs[i].text.c_str());
        cairo_text_extents_t e;
        cairo_text_extents(cr, runs[i].text.c_str(), &e);
        x += e.x_advance;
    }
    // The white halo is stroked 2.2 times as wide as the dark outline on the same path; the fill
    // drawn afterwards covers the inner half of both, so half of each stroke width shows. Round
    // joins keep the wide stroke from spiking at sharp corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outline * 2.2);
    SetColour(cr, White, 0.85);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, outline);
    SetColour(cr, Ink);
    cairo_stroke(cr);
    // Fill run by run, each with a soft top-to-bottom gradient of its colour.
    x = cx - total / 2;
    // Filled run by run because each run has its own gradient; the fill comes after the strokes so
    // the letters sit on top of the outline.
    for (int i = 0; i < count; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, runs[i].text.c_str());
        // The gradient spans the measured ink height, from Shade of the run colour with 0.45 at
        // the top to the plain colour at the bottom.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline + top, 0, baseline + bottom);
        AddStop(p, 0, Shade(runs[i].fill, 0.45));
        AddStop(p, 1, runs[i].fill);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_text_extents_t e;
        cairo_text_extents(cr, runs[i].text.c_str(), &e);
        x += e.x_advance;
    }
}

// A four-point star filled in one colour, its inner size given as 0.38 of r.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 1) {
    StarPath(cr, x, y, r, r * 0.38, 4);
    SetColour(cr, colour, alpha);
    cairo_fill(cr);
}

}  // namespace

void PaintLogo(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    SetFont(cr, FontWeight::Bold, 52);
    const Run runs[] = {{"Pimsy", PimsyRed}, {" & ", White}, {"Narla", NarlaGold}};
    // The text is drawn first so the two ladybirds, 36 px in from each side and tilted 28 degrees
    // in opposite directions, overlap its ends.
    TitleText(cr, runs, 3, width / 2.0, height / 2.0 + 2, 6);
    BigLadybird(cr, Bug::Pimsy, 36, height / 2.0 + 4, 64, -28);
    BigLadybird(cr, Bug::Narla, width - 36, height / 2.0 + 4, 64, 28);
    Sparkle(cr, 80, 20, 7, White);
    Sparkle(cr, width - 84, 98, 6, White);
    Sparkle(cr, width / 2.0 + 6, 14, 5, Hex(0xfff3a0));
    cairo_restore(cr);
}

void PaintLoading(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    // Opaque, on exactly the colour the screen is cleared to.
    SetColour(cr, Sky);
    cairo_paint(cr);
    // A radius of half the pill's height makes its ends round: with height 60 the pill is 40 high
    // with radius 20.
    RoundedRect(cr, 6, 10, width - 12, height - 20, (height - 20) / 2.0);
    SetColour(cr, White, 0.28);
    cairo_fill(cr);
    // Footprints behind the walking ladybird.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 16 + i * 6, height / 2.0 + ((i % 2) ? 4 : -4), 1.6, 0, 2 * M_PI);
        SetColour(cr, White, 0.35 + 0.15 * i);
        cairo_fill(cr);
    }
    // Turned 90 degrees clockwise from up, so it faces right, toward the text.
    BigLadybird(cr, Bug::Pimsy, 70, height / 2.0, 56, 90);
    SetFont(cr, FontWeight::Bold, 34);
    const Run runs[] = {{"Loading...", White}};
    // Centred at x 200 whatever the width.
    TitleText(cr, runs, 1, 200, height / 2.0, 4);
    cairo_restore(cr);
}

namespace {

// `top` is the top edge of the bowl; the rim reaches 8 px above it and the plinth ends 198 px
// below it.
void Trophy(cairo_t* cr, double cx, double top) {
    const double cupW = 150, cupH = 130;
    cairo_pattern_t* gold = cairo_pattern_create_linear(cx - cupW / 2, 0, cx + cupW / 2, 0);
    AddStop(gold, 0, Hex(0xc98a0a));
    AddStop(gold, 0.3, Hex(0xffe680));
    AddStop(gold, 0.45, Hex(0xfff8d0));
    AddStop(gold, 0.7, Hex(0xffc530));
    AddStop(gold, 1, Hex(0xb0740a));
    const Rgb edge = Hex(0x7a4a04);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Handles.
    cairo_set_line_width(cr, 14);
    // Each handle is a full ring stroked wide and dark, then narrower and gold; the bowl drawn
    // next covers its inner half. The width is reset to 14 at the end of each pass because the
    // second stroke set it to 9.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * (cupW / 2 + 2), top + 45, 28, 0, 2 * M_PI);
        SetColour(cr, edge);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 9);
        SetColour(cr, Hex(0xffcf40));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 14);
    }
    // Bowl.
    cairo_new_path(cr);
    // A straight top edge curving down on each side to a 24 px foot that meets the stem.
    cairo_move_to(cr, cx - cupW / 2, top);
    cairo_line_to(cr, cx + cupW / 2, top);
    cairo_curve_to(cr, cx + cupW / 2, top + cupH * 0.75, cx + 20, top + cupH, cx + 12, top + cupH);
    cairo_line_to(cr, cx - 12, top + cupH);
    cairo_curve_to(cr, cx - 20, top + cupH, cx - cupW / 2, top + cupH * 0.75, cx - cupW / 2, top);
    cairo_close_path(cr);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, edge);
    cairo_stroke(cr);
    // Rim.
    RoundedRect(cr, cx - cupW / 2 - 6, top - 8, cupW + 12, 14, 7);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_stroke(cr);
    // Stem and base.
    cairo_rectangle(cr, cx - 12, top + cupH, 24, 26);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_stroke(cr);
    RoundedRect(cr, cx - 46, top + cupH + 24, 92, 16, 6);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    SetColour(cr, edge);
    cairo_stroke(cr);
    // The plinth under the base is filled with the blue `wood` gradient and edged in ink.
    RoundedRect(cr, cx - 62, top + cupH + 38, 124, 30, 8);
    cairo_pattern_t* wood = cairo_pattern_create_linear(0, top + cupH + 38, 0, top + cupH + 68);
    AddStop(wood, 0, Hex(0x4a78c8));
    AddStop(wood, 1, Hex(0x23427e));
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    SetColour(cr, Ink);
    cairo_stroke(cr);
    // Released only here, after the rim, stem and base have all used it.
    cairo_pattern_destroy(gold);
    // A star on the bowl and a shine.
    StarPath(cr, cx, top + 52, 30, 13);
    SetColour(cr, White, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, Hex(0xe09a10));
    cairo_stroke(cr);
    // The shine path is built while the transform is in force and filled after restore; cairo
    // keeps the path as built, so the unit circle stays a rotated 14 by 56 ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx - 44, top + 42);
    cairo_rotate(cr, 0.2);
    cairo_scale(cr, 7, 28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, White, 0.5);
    cairo_fill(cr);
    // "25" on the plinth: every level.
    SetFont(cr, FontWeight::Bold, 20);
    OutlinedText(cr, "25 / 25", cx, top + cupH + 53, White, Ink, 0);
}

void Confetti(cairo_t* cr, int width, int height) {
    const Rgb colours[] = {Hex(0xff5a6a), Hex(0xffc21a), Hex(0x54d65c), Hex(0x3f9bf5),
                           Hex(0xa066e8), Hex(0xff8fc8), Hex(0xffffff)};
    // A fixed seed places the confetti the same way on every run.
    Dice dice(0xc0ffee);
    for (int i = 0; i < 90; ++i) {
        double x = dice.Uniform(8, width - 8), y = dice.Uniform(8, height - 8);
        double a = dice.Uniform(0, M_PI);
        // Next() modulo the seven colours picks one colour per piece.
        Rgb c = colours[dice.Next() % std::size(colours)];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // Every third piece is a dot and the rest are rounded strips; as with the shine, the path
        // is built under the piece's own rotation and filled after restore.
        if (i % 3 == 0) {
            cairo_arc(cr, 0, 0, 3.2, 0, 2 * M_PI);
        } else {
            RoundedRect(cr, -5, -2.2, 10, 4.4, 1.5);
        }
        cairo_restore(cr);
        SetColour(cr, c, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void PaintFinale(cairo_t* cr, int width, int height) {
    cairo_save(cr);
    // The centre sits 30 px below the middle to leave room for the title above.
    const double cx = width / 2.0, cy = height / 2.0 + 30;
    // Sunburst behind the trophy, fading out at the rim.
    cairo_push_group(cr);
    // Twelve 15-degree wedges with 15-degree gaps between them, drawn into a group so the fade
    // mask below applies to them all at once.
    for (int i = 0; i < 24; i += 2) {
        double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 300, a0, a1);
        cairo_close_path(cr);
    }
    SetColour(cr, Hex(0xfff6c0));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // The mask holds alpha 0.6 out to 30 px, where gradients pad, and fades to 0 at 220 px, so the
    // outer part of the 300 px wedges never shows.
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 30, cx, cy, 220);
    AddStop(fade, 0, White, 0.6);
    AddStop(fade, 1, White, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);

    // Later drawing lands on top: sunburst, confetti, trophy, ladybirds, text, then sparkles.
    Confetti(cr, width, height);
    Trophy(cr, cx, cy - 70);
    BigLadybird(cr, Bug::Pimsy, cx - 190, cy + 40, 120, -25);
    BigLadybird(cr, Bug::Narla, cx + 190, cy + 40, 120, 25);
    SetFont(cr, FontWeight::Bold, 70);
    const Run title[] = {{"Well done!", Hex(0xffd23a)}};
    TitleText(cr, title, 1, cx, 58, 7);
    SetFont(cr, FontWeight::Bold, 26);
    const Run line[] = {{"Every level cleared", White}};
    TitleText(cr, line, 1, cx, height - 22, 4);
    Sparkle(cr, cx - 150, 110, 12, White);
    Sparkle(cr, cx + 160, 130, 9, White);
    Sparkle(cr, cx + 95, 35, 7, White);
    cairo_restore(cr);
}

}  // namespace art
