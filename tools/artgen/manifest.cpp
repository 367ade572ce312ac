/*
 * Lists every picture of the game with its sprite identifier, file under Media/Graphics/, canvas
 * size, format and painter, and renders any of them on demand. Build fills the list in a fixed
 * order; Pictures builds it on the first call and returns the same vector afterwards, so pointers
 * into it stay valid for the whole run. Render creates a transparent ARGB surface of the picture's
 * size, runs the painter with the origin at its top-left corner, and hands the surface to the
 * caller to destroy.
 */
#include "manifest.h"

#include <cctype>

#include "canvas.h"
#include "painters.h"

namespace art {

namespace {

// Side of one playfield cell in pixels; most sprites use it for both width and height.
constexpr int Cell = 32;
constexpr int StarSize = 16;
constexpr int ConnectorWidth = 12, ConnectorHeight = 16;
constexpr int CloudSize = 256;
constexpr int LogoWidth = 560, LogoHeight = 120;
constexpr int ButtonWidth = 260, ButtonHeight = 40;
constexpr int LoadingWidth = 320, LoadingHeight = 120;
constexpr int FinaleWidth = 680, FinaleHeight = 460;

struct ColourName {
    BlockColour colour;
    const char* name;
};
// Load order of the colours in the media tree.
constexpr ColourName BlockColours[] = {
    {BlockColour::Blue, "Blue"}, {BlockColour::Green, "Green"},   {BlockColour::Purple, "Purple"},
    {BlockColour::Red, "Red"},   {BlockColour::Yellow, "Yellow"}, {BlockColour::Joker, "Joker"},
};
// The star particles come in another order.
constexpr ColourName StarColours[] = {
    {BlockColour::Blue, "Blue"},     {BlockColour::Green, "Green"},   {BlockColour::Red, "Red"},
    {BlockColour::Yellow, "Yellow"}, {BlockColour::Purple, "Purple"}, {BlockColour::Joker, "Joker"},
};

// Casting to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<Picture> Build() {
    const std::string g = "Media/Graphics/";
    std::vector<Picture> list;
    // Every file gets the g prefix here; pictures are PNG unless a format is passed.
    auto add = [&](std::string id, std::string file, int w, int h,
                   std::function<void(cairo_t*)> paint, FileFormat format = FileFormat::Png) {
        list.push_back({std::move(id), g + file, w, h, format, std::move(paint)});
    };

    add(
        "Loading", "Misc/loading.dat", LoadingWidth, LoadingHeight,
        [](cairo_t* cr) { PaintLoading(cr, LoadingWidth, LoadingHeight); }, FileFormat::Jpeg);

    const struct {
        BlockKind kind;
        const char* name;
    } kinds[] = {
        {BlockKind::Light, "Light"}, {BlockKind::Heavy, "Heavy"}, {BlockKind::Locked, "Locked"}};
    // Three kinds times six colours give 18 blocks, e.g. "LightColorBlock_Red" in
    // "Media/Graphics/LightColorBlocks/red.dat". The painter captures k and c by value because the
    // local arrays are gone once Build returns.
    for (const auto& k : kinds) {
        for (const auto& c : BlockColours) {
            add(std::string(k.name) + "ColorBlock_" + c.name,
                std::string(k.name) + "ColorBlocks/" + Lower(c.name) + ".dat", Cell, Cell,
                [k, c](cairo_t* cr) { PaintBlock(cr, k.kind, c.colour); });
        }
    }
    // The playfield shifts every sprite by half its own size, as for a cell-sized
    // picture, so the small pieces sit centred on a cell-sized canvas.
    add("ColorBlockConnector", "Misc/colorblock_connector.dat", Cell, Cell, [](cairo_t* cr) {
        // Integer offsets (32 - 12) / 2 = 10 and (32 - 16) / 2 = 8 centre the 12 x 16 piece.
        cairo_translate(cr, (Cell - ConnectorWidth) / 2, (Cell - ConnectorHeight) / 2);
        PaintConnector(cr, ConnectorWidth, ConnectorHeight);
    });

    const struct {
        Gem gem;
        const char* name;
    } gems[] = {{Gem::Teal, "Teal"}, {Gem::White, "White"}, {Gem::Orange, "Orange"}};
    for (const auto& d : gems) {
        add(std::string("Diamond_") + d.name, "Pickables/diamond_" + Lower(d.name) + ".dat", Cell,
            Cell, [d](cairo_t* cr) { PaintDiamond(cr, d.gem); });
    }
    // Stars follow StarColours order and sit 16 pixels wide at offset (32 - 16) / 2 = 8.
    for (const auto& c : StarColours) {
        add(std::string("Star_") + c.name, "Misc/particle_star_" + Lower(c.name) + ".dat", Cell,
            Cell, [c](cairo_t* cr) {
                cairo_translate(cr, (Cell - StarSize) / 2, (Cell - StarSize) / 2);
                PaintStar(cr, c.colour, StarSize);
            });
    }

    add("Floor", "Tiles/Floors/1.dat", Cell, Cell, PaintFloor);
    // n is a PipeUp / PipeRight / PipeDown / PipeLeft mask, e.g. 5 = up and down, a straight
    // vertical pipe.
    for (int n = 1; n <= 15; ++n) {
        add("Wall_" + std::to_string(n), "Tiles/Walls/Steelpipe/" + std::to_string(n) + ".dat",
            Cell, Cell, [n](cairo_t* cr) { PaintWall(cr, n); });
    }
    // The isolated piece, with no connection, is the sixteenth wall.
    add("Wall_16", "Tiles/Walls/Steelpipe/0.dat", Cell, Cell,
        [](cairo_t* cr) { PaintWall(cr, 0); });

    add("Cloud_0", "Misc/cloud_0.dat", CloudSize, CloudSize,
        [](cairo_t* cr) { PaintCloudSky(cr, CloudSize); });
    add("Cloud_1", "Misc/cloud_1.dat", CloudSize, CloudSize,
        [](cairo_t* cr) { PaintCloudVeil(cr, CloudSize); });

    const struct {
        Bug bug;
        const char* id;
        const char* file;
    } bugs[] = {{Bug::Pimsy, "Player_Pimsy", "Players/pimsy.dat"},
                {Bug::Narla, "Player_Narla", "Players/narla.dat"}};
    for (const auto& b : bugs) {
        // A strip of two cells: eyes open, then the blink.
        add(b.id, b.file, 2 * Cell, Cell, [b](cairo_t* cr) {
            PaintLadybird(cr, b.bug, false);
            // The second frame is shifted one Cell right; save and restore keep that shift from
            // reaching later drawing.
            cairo_save(cr);
            cairo_translate(cr, Cell, 0);
            PaintLadybird(cr, b.bug, true);
            cairo_restore(cr);
        });
    }

    add("MoveArrow", "Misc/movearrow.dat", Cell, Cell, PaintMoveArrow);
    add("Cursor", "Misc/Cursor.dat", Cell, Cell, PaintCursor);
    add("Logo", "Misc/Logo.dat", LogoWidth, LogoHeight,
        [](cairo_t* cr) { PaintLogo(cr, LogoWidth, LogoHeight); });
    add("Button_Idle", "GUI/button_idle.dat", ButtonWidth, ButtonHeight,
        [](cairo_t* cr) { PaintButton(cr, ButtonWidth, ButtonHeight, false); });
    add("Button_Hoover", "GUI/button_hoover.dat", ButtonWidth, ButtonHeight,
        [](cairo_t* cr) { PaintButton(cr, ButtonWidth, ButtonHeight, true); });
    add("FS", "Misc/FS.dat", FinaleWidth, FinaleHeight,
        [](cairo_t* cr) { PaintFinale(cr, FinaleWidth, FinaleHeight); });
    return list;
}

}  // namespace

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> list = Build();
    return list;
}

cairo_surface_t* Render(const Picture& picture) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    // Painters draw at fractional coordinates, so antialiasing shapes their edges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    picture.paint(cr);
    // The context goes and the surface is flushed before returning, so all drawing has reached the
    // pixels the caller writes out or composites.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace art
