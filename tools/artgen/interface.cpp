// Pictures of the interface: the move arrow, the mouse pointer and the button.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

// An upward arrow in three layers: a wide translucent dark halo, the gradient fill, then a thin
// white rim.
void PaintMoveArrow(cairo_t* cr) {
    cairo_save(cr);
    cairo_new_path(cr);
    Polygon(cr, {{16, 3.5}, {28, 16}, {20.5, 16}, {20.5, 28}, {11.5, 28}, {11.5, 16}, {4, 16}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3.0);
    SetColour(cr, Ink, 0.35);
    // Stroking before filling lets the fill hide the inner half of the 3-wide halo, so only a 1.5
    // band shows outside; preserve keeps the path for the fill and the rim.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 3, 0, 28);
    AddStop(p, 0, Hex(0xffffff), 0.85);
    AddStop(p, 1, Hex(0xfff6c0), 0.55);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0xffffff), 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintCursor(cairo_t* cr) {
    // The game centres this picture on the mouse, so the tip sits at the centre
    // and the arrow fills the lower-right quarter.
    cairo_save(cr);
    // The tip (1, 1) maps to 15.45 + 0.55 = 16, the cell centre; the lowest point of the ladybird,
    // y 28.7, lands near 31.2, still inside the cell.
    cairo_translate(cr, 15.45, 15.45);
    cairo_scale(cr, 0.55, 0.55);
    cairo_new_path(cr);
    Polygon(cr, {{1, 1}, {1, 21}, {6, 16.5}, {9.8, 24.5}, {13.6, 22.8}, {9.9, 15}, {16.5, 15}});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.8);
    SetColour(cr, Ink);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 12, 22);
    AddStop(p, 0, Hex(0xffffff));
    AddStop(p, 1, Hex(0xffe27a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A tiny ladybird riding on the pointer.
    cairo_arc(cr, 20.5, 24.5, 4.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xe8303a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    SetColour(cr, Ink);
    cairo_stroke(cr);
    cairo_arc(cr, 20.5, 20.6, 2.0, 0, 2 * M_PI);
    SetColour(cr, Hex(0x1c1a22));
    cairo_fill(cr);
    // The dark colour set for the head still applies to this wing split and to the two spots.
    cairo_move_to(cr, 20.5, 21.5);
    cairo_line_to(cr, 20.5, 28.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (double sx : {18.6, 22.4}) {
        cairo_arc(cr, sx, 25.2, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// r is half the inset height, so the ends are full half-circles: for height 40 the rect is 37 tall
// and r is 18.5. The 1.5 inset keeps the 2.2-wide border inside the picture.
void PaintButton(cairo_t* cr, int width, int height, bool hover) {
    // Only vertical gradients: the game stretches the button sideways freely.
    const double r = height / 2.0 - 1.5;
    const Rgb border = hover ? Hex(0xc27a12) : Hex(0x2f6a9a);
    cairo_save(cr);
    RoundedRect(cr, 1.5, 1.5, width - 3, height - 3, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 1.5, 0, height - 1.5);
    if (hover) {
        AddStop(p, 0, Hex(0xfffdf2));
        AddStop(p, 0.55, Hex(0xfff0b8));
        AddStop(p, 1, Hex(0xffc95a));
    } else {
        AddStop(p, 0, Hex(0xffffff));
        AddStop(p, 0.55, Hex(0xe6f2ff));
        AddStop(p, 1, Hex(0xa9cdf2));
    }
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 2.2);
    SetColour(cr, border);
    cairo_stroke(cr);
    // Gloss over the top half.
    RoundedRect(cr, r * 0.6, 3.5, width - r * 1.2, height * 0.38, height * 0.19);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 3.5, 0, 3.5 + height * 0.38);
    AddStop(gloss, 0, Hex(0xffffff), 0.9);
    AddStop(gloss, 1, Hex(0xffffff), 0.15);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
}

}  // namespace art
