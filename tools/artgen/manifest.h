// The pictures of the game's media tree: identifier, file, size and painter.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

enum class FileFormat { Png, Jpeg };

struct Picture {
    std::string id;    // the sprite bank identifier
    std::string file;  // relative to the game folder
    int width, height;
    FileFormat format;
    std::function<void(cairo_t*)> paint;
};

const std::vector<Picture>& Pictures();

// Paints one picture into a new surface (caller destroys it).
cairo_surface_t* Render(const Picture& picture);

}  // namespace art
