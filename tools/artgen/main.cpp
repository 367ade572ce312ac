// pimsy-artgen GAME_DIR: paints every picture of the game and writes it under
// GAME_DIR/Media/Graphics, named ".dat" like every media file.
#include <cstdio>
#include <filesystem>

#include "canvas.h"
#include "manifest.h"

namespace fs = std::filesystem;

namespace {
// The loading picture is opaque, so JPEG suits it; high quality keeps its flat
// sky background within a step of the game's clearing colour.
constexpr int JpegQuality = 95;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_DIR\n", argv[0]);
        return 2;
    }
    const fs::path gameDir = argv[1];
    for (const art::Picture& picture : art::Pictures()) {
        const fs::path path = gameDir / picture.file;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        cairo_surface_t* surface = art::Render(picture);
        bool ok = picture.format == art::FileFormat::Jpeg
                      ? art::WriteJpeg(surface, path.string(), JpegQuality)
                      : art::WritePng(surface, path.string());
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
