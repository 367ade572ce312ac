// Checks a level picture: its size, and that sprites appear where the game puts
// them. Each check names a sprite file of the game folder, the point the game
// draws it at (position plus view offset) and a quarter-turn count (clockwise).
// The game centres a picture on that point less half its size, turned about its
// centre; every opaque pixel of the sprite must be found there in the picture.
//
// usage: levelrender_picture_check PICTURE.png GAME_DIR WIDTH HEIGHT
//        [SPRITE X Y QUARTER_TURNS]...
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int Opaque = 255;
// Rounding in premultiplication may move a channel by one.
constexpr int ChannelTolerance = 1;

struct Picture {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;

    explicit Picture(const std::string& path)
        : surface(cairo_image_surface_create_from_png(path.c_str())) {
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
    }
    ~Picture() { cairo_surface_destroy(surface); }
    bool Loaded() const { return width > 0; }
    // Native-endian premultiplied ARGB (RGB24 reads with alpha 255).
    std::uint32_t At(int x, int y) const {
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const std::uint32_t pixel =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
        return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? pixel | 0xff000000u
                                                                             : pixel;
    }
};

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xffu);
}

bool SameColour(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > ChannelTolerance) return false;
    }
    return true;
}

// Where sprite pixel (u, v) of a w x h sprite lands, turned clockwise by quarter
// turns about its centre, with the centre at (cx, cy).
void Turned(int u, int v, int w, int h, int turns, int cx, int cy, int& x, int& y) {
    int dx = u - w / 2, dy = v - h / 2;
    for (int i = 0; i < turns; ++i) {
        const int t = dx;
        dx = -dy - 1;
        dy = t;
    }
    x = cx + dx;
    y = cy + dy;
}

int CheckSprite(const Picture& picture, const std::string& spritePath, int gameX, int gameY,
                int turns) {
    const Picture sprite(spritePath);
    if (!sprite.Loaded()) {
        std::cerr << spritePath << ": not a PNG sprite\n";
        return 1;
    }
    const int cx = gameX - sprite.width / 2, cy = gameY - sprite.height / 2;
    int compared = 0, wrong = 0;
    for (int v = 0; v < sprite.height; ++v) {
        for (int u = 0; u < sprite.width; ++u) {
            const std::uint32_t expected = sprite.At(u, v);
            if (Channel(expected, 24) != Opaque) continue;
            int x = 0, y = 0;
            Turned(u, v, sprite.width, sprite.height, turns, cx, cy, x, y);
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            ++compared;
            if (!SameColour(expected, picture.At(x, y))) ++wrong;
        }
    }
    if (compared == 0 || wrong > 0) {
        std::cerr << spritePath << " at " << cx << "," << cy << ": " << wrong << " of " << compared
                  << " opaque pixels differ\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr int FixedArgs = 5;
    constexpr int ArgsPerSprite = 4;
    if (argc < FixedArgs || (argc - FixedArgs) % ArgsPerSprite != 0) {
        std::cerr << "usage: levelrender_picture_check PICTURE.png GAME_DIR WIDTH HEIGHT "
                     "[SPRITE X Y QUARTER_TURNS]...\n";
        return 2;
    }
    const Picture picture(argv[1]);
    const std::string gameDir = argv[2];
    if (!picture.Loaded()) {
        std::cerr << argv[1] << ": not a PNG picture\n";
        return 1;
    }
    if (picture.width != std::atoi(argv[3]) || picture.height != std::atoi(argv[4])) {
        std::cerr << argv[1] << ": " << picture.width << " x " << picture.height << "\n";
        return 1;
    }
    int failures = 0;
    for (int i = FixedArgs; i < argc; i += ArgsPerSprite) {
        failures += CheckSprite(picture, gameDir + "/" + argv[i], std::atoi(argv[i + 1]),
                                std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
    }
    return failures == 0 ? 0 : 1;
}
