// pimsy-artsheet OUT.png: a contact sheet of every picture of the game, each on
// the sky colour and labelled with its identifier, and below them a small
// level put together from the same pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "manifest.h"
#include "painters.h"

namespace {

// Sheet layout in pixels: the width is fixed and the height follows from the flowed rows and the
// scene.
constexpr int SheetWidth = 1280;
constexpr int Margin = 16;
constexpr int Gap = 14;
constexpr int LabelHeight = 18;
constexpr int SmallLimit = 64;  // pictures up to this size are shown twice as large
constexpr int Cell = 32;

using Surfaces = std::map<std::string, cairo_surface_t*>;

// One picture's top-left corner on the sheet and its scale; the pointer refers into the list
// Pictures returns.
struct Placed {
    const art::Picture* picture;
    int x, y, scale;
};

// Doubles any picture no larger than SmallLimit on both sides: the 64 x 32 player strips are shown
// at 2x, the 256 x 256 clouds at 1x.
int Scale(const art::Picture& p) {
    return (p.width <= SmallLimit && p.height <= SmallLimit) ? 2 : 1;
}

// Bold 11 px text in Ink with its baseline at (x, y).
void Label(cairo_t* cr, const std::string& text, double x, double y) {
    art::SetFont(cr, art::FontWeight::Bold, 11);
    cairo_move_to(cr, x, y);
    art::SetColour(cr, art::Ink);
    cairo_show_text(cr, text.c_str());
}

// Draws s centred on (x, y): move to the centre, scale, rotate about it, then step back by half
// the picture. A 32 x 32 picture at (48, 48), scale 1, covers 32..64 on both axes.
void Blit(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale, double rotation = 0,
          double alpha = 1) {
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rotate(cr, rotation);
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// A 10 x 8 level: a pipe wall ring with a spur, floor, blocks, links and bugs.
constexpr const char* SceneMap[] = {
    "##########", "#..D....o#", "#.rR..#..#", "#.r.P.#..#",
    "#..g..####", "#.JbL.#.N#", "#..w.....#", "##########",
};

// Draws SceneMap with its top-left at (ox, oy), clipped to the 320 x 256 level and scaled by
// `scale`; layers go clouds, veil, floor, walls and sprites, links, ladybirds, arrows, stars.
void Scene(cairo_t* cr, const Surfaces& s, double ox, double oy, int scale) {
    const int cols = 10, rows = 8;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, cols * Cell, rows * Cell);
    cairo_clip(cr);
    for (int j = 0; j < 2; ++j) {
        // Four sky tiles centred 256 apart from 128 cover 0..512 each way; the clip trims them to
        // the level.
        for (int i = 0; i < 2; ++i) Blit(cr, s.at("Cloud_0"), 128 + 256 * i, 128 + 256 * j, 1);
    }
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            Blit(cr, s.at("Cloud_1"), 40 + 256 * i, 128 + 256 * j, 1, 0, 0.45);
        }
    }
    // Cells outside the map read as blank, so border walls get no connection leading out of the
    // level.
    auto at = [&](int c, int r) -> char {
        if (r < 0 || r >= rows || c < 0 || c >= cols) return ' ';
        const std::string line = SceneMap[r];
        return c < static_cast<int>(line.size()) ? line[c] : ' ';
    };
    auto centre = [](int c) { return c * Cell + Cell / 2.0; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            char k = at(c, r);
            if (k != '#' && k != ' ') Blit(cr, s.at("Floor"), centre(c), centre(r), 1, 0, 0.7);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            char k = at(c, r);
            const double x = centre(c), y = centre(r);
            if (k == '#') {
                // At the top-left corner (0, 0) only the right and lower neighbours are '#', so
                // mask = 2 | 4 = 6 and Wall_6 is drawn; a lone '#' has mask 0 and uses Wall_16.
                int mask = (at(c, r - 1) == '#' ? art::PipeUp : 0) |
                           (at(c + 1, r) == '#' ? art::PipeRight : 0) |
                           (at(c, r + 1) == '#' ? art::PipeDown : 0) |
                           (at(c - 1, r) == '#' ? art::PipeLeft : 0);
                Blit(cr, s.at(mask ? "Wall_" + std::to_string(mask) : "Wall_16"), x, y, 1);
            }
            // 'P' and 'N' have no entry; the two ladybirds are drawn separately below.
            const std::map<char, std::string> sprites = {
                {'r', "LightColorBlock_Red"},     {'R', "HeavyColorBlock_Red"},
                {'g', "LightColorBlock_Green"},   {'J', "LightColorBlock_Joker"},
                {'b', "HeavyColorBlock_Blue"},    {'L', "LockedColorBlock_Purple"},
                {'w', "LockedColorBlock_Yellow"}, {'D', "Diamond_Teal"},
                {'o', "Diamond_Orange"},
            };
            if (auto it = sprites.find(k); it != sprites.end()) Blit(cr, s.at(it->second), x, y, 1);
        }
    }
    // Links: the two red light blocks and the red heavy one.
    Blit(cr, s.at("ColorBlockConnector"), centre(2), centre(2) + 16, 1);
    Blit(cr, s.at("ColorBlockConnector"), centre(2) + 16, centre(2), 1, M_PI / 2);
    // The bugs: Pimsy under control with its arrows, Narla resting.
    cairo_surface_t* pimsy = s.at("Player_Pimsy");
    cairo_save(cr);
    // The clip to one cell shows only the left frame of the strip, eyes open, at 'P' (4, 3).
    cairo_rectangle(cr, centre(4) - 16, centre(3) - 16, 32, 32);
    cairo_clip(cr);
    cairo_set_source_surface(cr, pimsy, centre(4) - 16, centre(3) - 16);
    cairo_paint_with_alpha(cr, 0.95);
    cairo_restore(cr);
    cairo_surface_t* narla = s.at("Player_Narla");
    cairo_save(cr);
    cairo_translate(cr, centre(8), centre(5));
    cairo_rotate(cr, M_PI);
    cairo_rectangle(cr, -16, -16, 32, 32);
    cairo_clip(cr);
    // Turned half round to face down; the -48 offset puts the strip's right frame, the blink, in
    // the clipped square -16..16.
    cairo_set_source_surface(cr, narla, -16 - 32, -16);
    cairo_paint_with_alpha(cr, 0.95);
    cairo_restore(cr);
    // Arrows above, right of and below Pimsy; the picture points up, so π/2 turns it right and π
    // turns it down.
    Blit(cr, s.at("MoveArrow"), centre(4), centre(2), 1);
    Blit(cr, s.at("MoveArrow"), centre(5), centre(3), 1, M_PI / 2);
    Blit(cr, s.at("MoveArrow"), centre(4), centre(4), 1, M_PI);
    Blit(cr, s.at("Star_Red"), centre(7) + 4, centre(1) + 6, 1, 0.3);
    Blit(cr, s.at("Star_Joker"), centre(6) - 6, centre(1) - 4, 1, 0.9, 0.8);
    cairo_restore(cr);
}

// The main menu as the game composes it, for judging the pictures together.
void Menu(cairo_t* cr, const Surfaces& s, double ox, double oy, double scale) {
    // The game screen size; everything below is placed in these units and the caller's scale
    // shrinks it.
    const int w = 800, h = 600;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // 800 / 256 = 3, so i runs 0..4 and tile centres reach 1024, past the right edge; the veil
    // gets one more column for its 100 shift.
    for (int j = 0; j <= h / 256 + 1; ++j) {
        for (int i = 0; i <= w / 256 + 1; ++i) Blit(cr, s.at("Cloud_0"), 256 * i, 256 * j, 1);
    }
    for (int j = 0; j <= h / 256 + 1; ++j) {
        for (int i = 0; i <= w / 256 + 2; ++i) {
            Blit(cr, s.at("Cloud_1"), 256 * i + 100, 256 * j, 1, 0, 0.45);
        }
    }
    Blit(cr, s.at("Logo"), w / 2, 65, 1);
    const char* captions[] = {"Play", "Options", "Instructions", "Quit"};
    art::SetFont(cr, art::FontWeight::Regular, 24);
    for (int i = 0; i < 4; ++i) {
        // Buttons are 260 wide and centred on x 400, 50 apart from y 200.
        const double bx = w / 2 - 130, by = 200 + 50 * i;
        cairo_surface_t* b = s.at(i == 1 ? "Button_Hoover" : "Button_Idle");
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        // Drawn at 260 x 39 whatever the picture size, so the 260 x 40 button shrinks to 39/40 of
        // its height.
        cairo_scale(cr, 260.0 / cairo_image_surface_get_width(b),
                    39.0 / cairo_image_surface_get_height(b));
        cairo_set_source_surface(cr, b, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_text_extents_t e;
        cairo_text_extents(cr, captions[i], &e);
        // Centred on the button by half the advance, with the baseline 27 below its top.
        cairo_move_to(cr, bx + 130 - e.x_advance / 2, by + 27);
        // The same colour as Ink, 0x143246, in 0..255 components 20, 50, 70.
        cairo_set_source_rgb(cr, 20 / 255.0, 50 / 255.0, 70 / 255.0);
        cairo_show_text(cr, captions[i]);
    }
    // The cursor's tip is its picture centre (16, 16), so it lands at (476, 278), over the second
    // button (y 250..289), which is the one shown in its hover picture.
    cairo_set_source_surface(cr, s.at("Cursor"), w / 2 + 60, 262);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    const auto& pictures = art::Pictures();
    Surfaces surfaces;
    // Every picture is rendered once into a map by identifier, shared by the flowed sheet, the
    // scene and the menu.
    for (const auto& p : pictures) surfaces[p.id] = art::Render(p);

    // Flow the pictures into rows, small ones first so the sheet stays compact.
    std::vector<Placed> placed;
    int x = Margin, y = Margin + 30, rowHeight = 0;
    // Pass 0 places the pictures shown at 2x, pass 1 the rest; each pass ends with a row break.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& p : pictures) {
            const int scale = Scale(p);
            if ((scale == 2) != (pass == 0)) continue;
            // A throwaway context, only for measuring the label in the sheet's label font.
            cairo_t* probe = cairo_create(surfaces[p.id]);
            art::SetFont(probe, art::FontWeight::Bold, 11);
            cairo_text_extents_t e;
            cairo_text_extents(probe, p.id.c_str(), &e);
            cairo_destroy(probe);
            // A slot is as wide as the larger of the scaled picture and the label plus 4; a slot
            // that would cross the right margin starts a new row.
            const int w = std::max(p.width * scale, static_cast<int>(e.x_advance) + 4);
            const int h = p.height * scale + LabelHeight;
            if (x + w > SheetWidth - Margin) {
                x = Margin;
                y += rowHeight + Gap;
                rowHeight = 0;
            }
            placed.push_back({&p, x, y, scale});
            x += w + Gap;
            rowHeight = std::max(rowHeight, h);
        }
        x = Margin;
        y += rowHeight + Gap;
        rowHeight = 0;
    }
    const int sceneScale = 2;
    const int sceneTop = y + 24;
    // The height must be known before the canvas exists: the scene adds 8 cells x 32 x 2 = 512,
    // and the menu at 3/4 is 450 tall, so it fits in the same band.
    const int height = sceneTop + 8 * Cell * sceneScale + Margin;

    art::Canvas sheet(SheetWidth, height);
    cairo_t* cr = sheet.cr();
    art::SetColour(cr, art::Sky);
    cairo_paint(cr);
    art::SetFont(cr, art::FontWeight::Bold, 20);
    cairo_move_to(cr, Margin, Margin + 16);
    art::SetColour(cr, art::Ink);
    cairo_show_text(cr, "Pimsy & Narla: every picture (small ones shown at 2x)");
    for (const Placed& pl : placed) {
        const art::Picture& p = *pl.picture;
        cairo_save(cr);
        cairo_translate(cr, pl.x, pl.y);
        cairo_scale(cr, pl.scale, pl.scale);
        cairo_set_source_surface(cr, surfaces[p.id], 0, 0);
        // Nearest-neighbour at 2x, so the real pixels can be judged.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        // The baseline 13 below the picture keeps the label inside its LabelHeight band.
        Label(cr, p.id, pl.x, pl.y + p.height * pl.scale + 13);
    }
    art::SetFont(cr, art::FontWeight::Bold, 16);
    cairo_move_to(cr, Margin, sceneTop - 8);
    art::SetColour(cr, art::Ink);
    cairo_show_text(cr, "In play (2x)");
    Scene(cr, surfaces, Margin, sceneTop, sceneScale);
    // Right of the 640-wide scene plus two gaps: 16 + 640 + 28 = 684.
    const double menuLeft = Margin + 10 * Cell * sceneScale + 2 * Gap;
    cairo_move_to(cr, menuLeft, sceneTop - 8);
    art::SetColour(cr, art::Ink);
    cairo_show_text(cr, "Main menu (3/4 size)");
    Menu(cr, surfaces, menuLeft, sceneTop, 0.75);

    // The sheet now holds its own pixels, so the rendered pictures are no longer needed.
    for (auto& [id, s] : surfaces) cairo_surface_destroy(s);
    if (!art::WritePng(sheet.surface(), argv[1])) {
        std::fprintf(stderr, "artsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
