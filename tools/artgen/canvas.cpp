/*
 * Drawing helpers for the art generator, shared by its painters. Colours are RGB on 0 to 1, mixed
 * toward white, black or each other. The path builders each open a new sub-path, so a painter can
 * combine several shapes before one fill or stroke. A Canvas owns a cairo ARGB32 surface and its
 * context; once painted, the surface is written by WritePng or WriteJpeg. Fonts are loaded once
 * and set unhinted, text is centred by its ink box, and Dice gives a fixed xorshift sequence from
 * its seed.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {

Rgb Shade(Rgb c, double t) {
    // Positive t moves toward white, negative toward black. For example, Shade(c, -0.5) halves
    // every channel, and Shade(c, 0.25) moves each a quarter of the way to 1.
    return t >= 0 ? Mix(c, Rgb{1, 1, 1}, t) : Mix(c, Rgb{0, 0, 0}, -t);
}

Rgb Mix(Rgb a, Rgb b, double t) {
    // Linear blend: t = 0 gives a and t = 1 gives b. Nothing is clamped, so t outside 0..1
    // extrapolates.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Clamping makes radius h/2 on a wide box a pill. Corners go top-right, bottom-right,
    // bottom-left, top-left.
    radius = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<Point> points) {
    cairo_new_sub_path(cr);
    // After new_sub_path, the first line_to acts as a move_to.
    for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    // There are 2 x points vertices, alternating outer and inner radius, starting straight up.
    // Consecutive vertices are pi/points apart: 36 degrees for five points.
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    // The context is released before the surface it draws on.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
    // Flushing completes pending drawing before the pixels are read.
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // ARGB32 pixels are native 32-bit words with premultiplied colour and alpha in the top byte.
    const unsigned char* data = cairo_image_surface_get_data(surface);

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour keeps the flat sky background from bleeding.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* px =
            reinterpret_cast<const std::uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = px[x];
            unsigned a = p >> 24;
            // Undoes premultiplication, and alpha is then dropped. For example, a = 128 and v = 64
            // give 127. Fully transparent pixels come out black.
            auto un = [a](unsigned v) { return a ? static_cast<unsigned char>(v * 255 / a) : 0; };
            row[x * 3 + 0] = un((p >> 16) & 0xff);
            row[x * 3 + 1] = un((p >> 8) & 0xff);
            row[x * 3 + 2] = un(p & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(out) == 0;
}

namespace {

cairo_font_face_t* LoadFace(const char* path) {
    // A single FreeType library is created on the first call and kept. Any failure ends the
    // program with status 1.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "artgen: FreeType failed to start\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) != 0) {
        std::fprintf(stderr, "artgen: cannot load font %s\n", path);
        std::exit(1);
    }
    // The face lives as long as the program: every picture shares it.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void SetFont(cairo_t* cr, FontWeight weight, double size) {
    // Both faces load on the first call, whichever weight is asked for, and are then reused.
    static cairo_font_face_t* bold = LoadFace(PN_ART_FONT_BOLD);
    static cairo_font_face_t* regular = LoadFace(PN_ART_FONT_REGULAR);
    cairo_set_font_face(cr, weight == FontWeight::Bold ? bold : regular);
    cairo_set_font_size(cr, size);
    // Unhinted outlines: the pictures are scaled in the game anyway, and hinting
    // would tie the result to the FreeType configuration of the build machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill, Rgb outline,
                  double outlineWidth) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the ink box rather than the advance. With ink width 40 and x bearing 2 at cx = 100,
    // the pen starts at 78.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The outline is stroked first and the fill drawn over it, hiding the stroke's inner half. A
    // width of 0 or less skips the outline.
    if (outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, outlineWidth);
        SetColour(cr, outline);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::uint32_t Dice::Next() {
    // xorshift32: tiny, fixed and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Dice::Uniform(double lo, double hi) {
    // Dividing by 2^32 gives a fraction in [0, 1), so the result lies in [lo, hi). Next() = 2^31
    // gives the midpoint.
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

}  // namespace art
