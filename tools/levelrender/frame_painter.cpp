/*
 * Replays a recorded list of draw calls onto an opaque canvas with cairo and saves the result as a
 * PNG file. PaintFrameToPng walks the calls in order: a clear paints the whole canvas, an image
 * call finds its picture through the caller's lookup, gets a tinted frame surface from a
 * SurfaceCache built by FrameSurface, and hands it to PaintImage with the call's transform and
 * alpha, and a rectangle is filled by PaintRect. Line and text calls draw nothing. The cache lives
 * for a single PaintFrameToPng call, and the PNG is built in memory before it is written out.
 */
#include "frame_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

constexpr double ByteMax = 255.0;

// Clamped so an alpha outside 0..1 is never handed to cairo; 1.7 paints as 1 and -0.2 as 0.
double Alpha(const plat::DrawState& state) {
    return std::clamp(static_cast<double>(state.alpha), 0.0, 1.0);
}

// One frame of a picture as a cairo surface (native-endian ARGB, premultiplied),
// with the drawing colour multiplied in as the SDL back end's colour modulation
// does.
SurfacePtr FrameSurface(const plat::Pixels& pixels, const plat::DrawState& state) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height),
                       cairo_surface_destroy);
    // The surface is flushed before its bytes are written directly and marked dirty afterwards, so
    // cairo picks up the new contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are addressed by the stride, because cairo may pad each row; writing whole 32-bit
        // words in native order matches CAIRO_FORMAT_ARGB32.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < pixels.width; ++x) {
            const plat::Rgba& p = pixels.At(x, y);
            // Tints and premultiplies in one step, leaving alpha untouched: channel 200 with tint
            // 128 and alpha 255 gives lround(200 * 0.502 * 1) = 100, and with alpha 0 it gives 0.
            const auto scale = [&](std::uint8_t channel, std::uint8_t tint) {
                return static_cast<std::uint32_t>(
                    std::lround(channel * (tint / ByteMax) * (p.a / ByteMax)));
            };
            row[x] = (static_cast<std::uint32_t>(p.a) << 24) | (scale(p.r, state.r) << 16) |
                     (scale(p.g, state.g) << 8) | scale(p.b, state.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Tinted frames are kept, since a level draws the same few pictures many times.
class SurfaceCache {
  public:
    cairo_surface_t* Get(const plat::ImageData& image, int frame, const plat::DrawState& state) {
        // The tint is baked into the surface, so it is part of the key; alpha, scale and rotation
        // are applied at paint time and are left out. Images sharing a path share entries.
        const Key key{image.path, frame, state.r, state.g, state.b};
        auto found = surfaces_.find(key);
        if (found == surfaces_.end()) {
            // The frame index is not checked here; PaintFrameToPng skips calls whose frame is out
            // of range before calling Get.
            found = surfaces_.emplace(key, FrameSurface(image.frames[frame], state)).first;
        }
        return found->second.get();
    }

  private:
    using Key = std::tuple<std::string, int, std::uint8_t, std::uint8_t, std::uint8_t>;
    std::map<Key, SurfacePtr> surfaces_;
};

// A picture of w x h (negative mirrors) with its handle at (x, y), turned
// clockwise about the handle. On a y-down canvas cairo's positive angles turn
// clockwise, as the game's do.
void PaintImage(cairo_t* cr, cairo_surface_t* surface, const plat::ImageData& image,
                const plat::DrawCall& call, double w, double h) {
    // A zero size or an empty image is skipped, since the scale would be zero or divide by zero.
    if (w == 0.0 || h == 0.0 || image.width <= 0 || image.height <= 0) return;
    cairo_save(cr);
    // Order matters: move to the call's position, rotate, scale, then offset the source by the
    // handle, so the handle lands on (x, y) and is the pivot. Width -32 on a 32-wide image gives
    // scale -1, a mirror through the handle.
    cairo_translate(cr, call.x, call.y);
    cairo_rotate(cr, call.state.rotation * std::numbers::pi / 180.0);
    cairo_scale(cr, w / image.width, h / image.height);
    cairo_set_source_surface(cr, surface, -call.handleX, -call.handleY);
    // Nearest filtering keeps unfiltered pixel art crisp when scaled.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             image.filtered ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, Alpha(call.state));
    cairo_restore(cr);
}

void PaintRect(cairo_t* cr, const plat::DrawCall& call) {
    cairo_set_source_rgba(cr, call.state.r / ByteMax, call.state.g / ByteMax,
                          call.state.b / ByteMax, Alpha(call.state));
    // A negative size is normalised: x 10 with w -4 fills from 6 to 10.
    cairo_rectangle(cr, std::min(call.x, call.x + call.w), std::min(call.y, call.y + call.h),
                    std::fabs(call.w), std::fabs(call.h));
    cairo_fill(cr);
}

}  // namespace

bool PaintFrameToPng(const std::vector<plat::DrawCall>& calls, int width, int height,
                     const ImageLookup& findImage, const std::string& pngPath, std::string* error) {
    // RGB24 has no alpha channel, so the saved picture is opaque; until the first clear the canvas
    // holds cairo's initial zeroed pixels, which show as black.
    SurfacePtr canvas(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                      cairo_surface_destroy);
    ContextPtr cr(cairo_create(canvas.get()), cairo_destroy);
    SurfaceCache cache;
    for (const plat::DrawCall& call : calls) {
        switch (call.kind) {
            case plat::DrawCall::Kind::Cls:
                cairo_set_source_rgb(cr.get(), call.state.r / ByteMax, call.state.g / ByteMax,
                                     call.state.b / ByteMax);
                cairo_paint(cr.get());
                break;
            case plat::DrawCall::Kind::Image:
            case plat::DrawCall::Kind::ImageRect: {
                const plat::Image image = findImage(call.image);
                // A picture the lookup cannot find, or a frame outside its list, is skipped
                // without an error.
                if (!image || call.frame < 0 ||
                    call.frame >= static_cast<int>(image->frames.size())) {
                    break;
                }
                // A plain draw records the picture's size; the scale applies to it.
                const bool rect = call.kind == plat::DrawCall::Kind::ImageRect;
                // A rectangle draw gives its final size, while a plain draw's size is multiplied
                // by the state's scale: w 16 with scaleX 2 paints 32 wide.
                const double w = rect ? call.w : call.w * call.state.scaleX;
                const double h = rect ? call.h : call.h * call.state.scaleY;
                PaintImage(cr.get(), cache.Get(*image, call.frame, call.state), *image, call, w, h);
                break;
            }
            case plat::DrawCall::Kind::Rect:
                PaintRect(cr.get(), call);
                break;
            // These two kinds produce nothing in the picture.
            case plat::DrawCall::Kind::Line:
            case plat::DrawCall::Kind::Text:
                break;
        }
    }
    cairo_surface_flush(canvas.get());
    // Encoded in memory first, so a picture is replaced whole or not at all.
    std::string png;
    // The capture-free lambda converts to cairo's write callback and appends each chunk to the
    // string passed as the closure.
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        canvas.get(),
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = std::string("cannot encode the picture: ") + cairo_status_to_string(status);
        return false;
    }
    // On either failure `error` is set and false returned; on success `error` is left as it was.
    if (!plat::WriteFileAtomic(pngPath, png)) {
        *error = "cannot write '" + pngPath + "'";
        return false;
    }
    return true;
}
