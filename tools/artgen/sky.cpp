// The two cloud layers. Both tile without seams: every cloud is drawn again one
// tile away in each direction, so what leaves one edge comes back at the other.
#include <cmath>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

struct Cloud {
    double x, y;  // centre of the cloud's flat base
    double width;
    std::uint32_t seed;
};

constexpr Cloud SkyClouds[] = {
    {60, 70, 120, 11},
    {190, 150, 140, 23},
    {70, 225, 100, 37},
    {215, 30, 70, 41},
};
constexpr Cloud VeilClouds[] = {
    {80, 105, 130, 5},
    {205, 215, 110, 17},
    {225, 70, 60, 29},
};

// One soft puff: opaque core, fading edge.
void Puff(cairo_t* cr, double x, double y, double r, Rgb colour, double softness) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    AddStop(p, 0, colour, 1);
    AddStop(p, 1 - softness, colour, 1);
    AddStop(p, 1, colour, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A cumulus: a row of puffs, biggest in the middle, over a flat base.
void CloudShape(cairo_t* cr, const Cloud& c, double ox, double oy, Rgb colour, double softness,
                double drop) {
    Dice dice(c.seed * 2654435761u + 1);
    const int puffs = 5 + static_cast<int>(c.width / 40);
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;  // 0..1 along the cloud
        double bulge = std::sin(t * M_PI);
        double r = c.width * (0.14 + 0.16 * bulge) * dice.Uniform(0.85, 1.15);
        double x = c.x + ox + (t - 0.5) * c.width;
        double y = c.y + oy - r * 0.55 * bulge + drop + dice.Uniform(-2, 2);
        Puff(cr, x, y, r, colour, softness);
    }
    // The flat bottom that makes it read as a cloud.
    Puff(cr, c.x + ox, c.y + oy + drop, c.width * 0.22, colour, softness);
    cairo_save(cr);
    cairo_scale(cr, 1, 1);
    RoundedRect(cr, c.x + ox - c.width * 0.45, c.y + oy + drop - c.width * 0.12, c.width * 0.9,
                c.width * 0.16, c.width * 0.08);
    SetColour(cr, colour, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws `clouds` wrapped around a size x size tile: a shadowed underside and
// a white body, each as one group so overlapping puffs do not build up.
void CloudLayer(cairo_t* cr, int size, const Cloud* clouds, int count, double bodyAlpha,
                double shadeAlpha, double softness) {
    const Rgb shade = Hex(0xa9c4e6);
    const Rgb body = Hex(0xffffff);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_push_group(cr);
        for (int i = 0; i < count; ++i) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (pass == 0) {
                        CloudShape(cr, clouds[i], dx * size, dy * size, shade, softness, 4);
                    } else {
                        CloudShape(cr, clouds[i], dx * size, dy * size, body, softness, 0);
                    }
                }
            }
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, pass == 0 ? shadeAlpha : bodyAlpha);
    }
}

}  // namespace

void PaintCloudSky(cairo_t* cr, int size) {
    cairo_save(cr);
    SetColour(cr, Sky);
    cairo_paint(cr);
    CloudLayer(cr, size, SkyClouds, static_cast<int>(std::size(SkyClouds)), 0.42, 0.3, 0.55);
    cairo_restore(cr);
}

void PaintCloudVeil(cairo_t* cr, int size) {
    cairo_save(cr);
    CloudLayer(cr, size, VeilClouds, static_cast<int>(std::size(VeilClouds)), 0.92, 0.8, 0.3);
    cairo_restore(cr);
}

}  // namespace art
