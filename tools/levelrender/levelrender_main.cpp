// pimsy-levelrender: draws a level as the game shows it at the start, from the
// game's own sprites, for the level pictures in the documentation.
#include <cairo.h>

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "levels/level_text.h"

namespace {

constexpr int TileSize = 32;
constexpr int Margin = TileSize / 2;
constexpr double FloorOpacity = 0.7;
constexpr double DiamondOpacity = 0.8;
constexpr double LadybirdOpacity = 0.95;
constexpr int IsolatedWallCode = 16;

const char* const BlockColours[] = {"blue", "green", "purple", "red", "yellow", "joker"};
const char* const DiamondColours[] = {"teal", "white", "orange"};

// The sprite file of an object-layer code, relative to Media/Graphics; empty for none.
std::string ObjectSprite(int code) {
    if (code == 23) return "LightColorBlocks/blue.dat";
    if (code >= 1 && code <= 5)
        return std::string("LightColorBlocks/") + BlockColours[code] + ".dat";
    if (code >= 6 && code <= 11)
        return std::string("HeavyColorBlocks/") + BlockColours[code - 6] + ".dat";
    if (code >= 12 && code <= 17)
        return std::string("LockedColorBlocks/") + BlockColours[code - 12] + ".dat";
    if (code >= 18 && code <= 20)
        return std::string("Pickables/diamond_") + DiamondColours[code - 18] + ".dat";
    if (code == 21) return "Players/pimsy.dat";
    if (code == 22) return "Players/narla.dat";
    return "";
}

class Sprites {
  public:
    explicit Sprites(std::string graphics) : graphics_(std::move(graphics)) {}
    ~Sprites() {
        for (auto& [name, surface] : loaded_) cairo_surface_destroy(surface);
    }
    cairo_surface_t* Get(const std::string& name) {
        auto it = loaded_.find(name);
        if (it != loaded_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((graphics_ + "/" + name).c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "pimsy-levelrender: cannot read sprite " << name << "\n";
            cairo_surface_destroy(s);
            s = nullptr;
        }
        loaded_[name] = s;
        return s;
    }

  private:
    std::string graphics_;
    std::map<std::string, cairo_surface_t*> loaded_;
};

// Draws the first 32 x 32 frame of a sprite into cell (c, r).
void DrawCell(cairo_t* cr, cairo_surface_t* sprite, int c, int r, double opacity) {
    if (!sprite) return;
    cairo_save(cr);
    cairo_rectangle(cr, c * TileSize, r * TileSize, TileSize, TileSize);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sprite, c * TileSize, r * TileSize);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pimsy-levelrender MEDIA_DIR LEVEL.txt OUT.png\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto level = ParseLevelText(text.str(), &error);
    if (!in || !level) {
        std::cerr << argv[2] << ": " << (in ? error : "cannot read") << "\n";
        return 1;
    }
    int right = 0, bottom = 0;
    for (int c = 0; c < LevelColumnCount; ++c)
        for (int r = 0; r < LevelRowCount; ++r)
            if (level->floor[c][r] || level->wall[c][r] || level->object[c][r]) {
                right = std::max(right, c);
                bottom = std::max(bottom, r);
            }
    Sprites sprites(std::string(argv[1]) + "/Graphics");
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (right + 1) * TileSize + 2 * Margin,
                                   (bottom + 1) * TileSize + 2 * Margin);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.12, 0.14, 0.18);
    cairo_paint(cr);
    cairo_translate(cr, Margin, Margin);
    // The game's drawing order: floors, walls, objects in column order, ladybirds last.
    for (int c = 0; c <= right; ++c)
        for (int r = 0; r <= bottom; ++r)
            if (level->floor[c][r] == 1)
                DrawCell(cr, sprites.Get("Tiles/Floors/1.dat"), c, r, FloorOpacity);
    for (int c = 0; c <= right; ++c)
        for (int r = 0; r <= bottom; ++r) {
            const int code = level->wall[c][r];
            if (code < 1 || code > IsolatedWallCode) continue;
            const int file = code == IsolatedWallCode ? 0 : code;
            DrawCell(cr, sprites.Get("Tiles/Walls/Steelpipe/" + std::to_string(file) + ".dat"), c,
                     r, 1.0);
        }
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c <= right; ++c)
            for (int r = 0; r <= bottom; ++r) {
                const int code = level->object[c][r];
                const bool ladybird = code == 21 || code == 22;
                if (ladybird != (pass == 1)) continue;
                const std::string name = ObjectSprite(code);
                if (name.empty()) continue;
                const double opacity = ladybird                   ? LadybirdOpacity
                                       : code >= 18 && code <= 20 ? DiamondOpacity
                                                                  : 1.0;
                DrawCell(cr, sprites.Get(name), c, r, opacity);
            }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[3]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "pimsy-levelrender: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
