// Drawing helpers shared by every painter of the media generator: colours,
// rounded shapes, the game font through FreeType, and the PNG / JPEG writers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace art {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a cairo colour.
constexpr Rgb Hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// Towards white (t > 0) or towards black (t < 0), t in [-1, 1].
Rgb Shade(Rgb c, double t);
Rgb Mix(Rgb a, Rgb b, double t);

// The game's clearing colour: every picture is designed to sit on it.
inline constexpr Rgb Sky = Hex(0x82b0e4);
// Captions and outlines share the game's dark blue text colour.
inline constexpr Rgb Ink = Hex(0x143246);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
struct Point {
    double x, y;
};
// A closed path through the points.
void Polygon(cairo_t* cr, std::initializer_list<Point> points);
// A five-pointed star path, first point straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);

// An ARGB surface with its context; frees both when it goes.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

bool WritePng(cairo_surface_t* surface, const std::string& path);
// Opaque pictures only: the alpha channel is dropped.
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality);

// The game's font faces (bold and regular), loaded once from the font files.
enum class FontWeight { Regular, Bold };
void SetFont(cairo_t* cr, FontWeight weight, double size);
// Text whose centre of ink lies at (cx, cy), filled with `fill` over a rounded
// outline of `outline` (width `outlineWidth`, 0 for none).
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill, Rgb outline,
                  double outlineWidth);

// A small deterministic generator, so pictures are the same on every build.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Next();
    double Uniform(double lo, double hi);

  private:
    std::uint32_t state_;
};

}  // namespace art
