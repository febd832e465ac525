/*
 * Renders one SVG file to straight RGBA pixels with librsvg and Cairo. It reads the file, settles
 * the size in whole pixels, draws into a Cairo surface and converts that surface to the sheet's
 * pixel format. Each step that can fail returns early with a text that starts with the file's
 * name. Smart pointers release the library objects on all those paths.
 */
#include "tools/sheet-packer/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace sheetpacker {
namespace {

constexpr double kLargestSide = 16384.0;  // px; anything bigger is a mistake in the file
constexpr double kSizeTolerance = 1e-6;   // px; 48.0000001 is still 48

struct GObjectDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes over the error and frees it, so the pointer must not be used afterwards. The message is
// copied first.
std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

// Cairo keeps premultiplied ARGB in native-endian words; the sheet wants straight RGBA bytes.
Image toStraightRgba(cairo_surface_t* surface, int width, int height) {
    Image image = Image::transparent(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, since Cairo may pad them beyond width * 4 bytes.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            // Avoids a division by zero; the image already holds clear pixels.
            if (alpha == 0) continue;
            std::uint8_t* out = image.pixel(x, y);
            const unsigned channels[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication, with half of alpha added for rounding: channel 64
                // at alpha 128 gives (64 * 255 + 64) / 128 = 128. The upper limit keeps a channel
                // larger than its alpha from wrapping around in a byte.
                out[c] = static_cast<std::uint8_t>(std::min(255u, (channels[c] * 255 + alpha / 2) / alpha));
            }
            out[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return image;
}

}  // namespace

SvgRasterizer::Result SvgRasterizer::render(const std::filesystem::path& svgFile,
                                            std::optional<int> scaledWidth) {
    Result result;
    const std::string name = svgFile.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(svgFile, ec)) {
        result.error = name + ": missing SVG file";
        return result;
    }
    // Must start as null, as GLib expects; a failing call fills it in.
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(rsvg_handle_new_from_file(name.c_str(), &error));
    if (!handle) {
        result.error = name + ": cannot read SVG: " + takeMessage(error);
        return result;
    }
    // Comes before the size is asked for, because lengths such as inches or millimetres depend on
    // it: 1in becomes 96 px.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        result.error = name + ": the <svg> element needs a width and a height in px";
        return result;
    }
    // Checked before scaling and before the surface is made, so the division below never meets a
    // zero width.
    if (width < 1 - kSizeTolerance || height < 1 - kSizeTolerance || width > kLargestSide ||
        height > kLargestSide) {
        result.error = name + ": size " + std::to_string(width) + "x" + std::to_string(height) +
                       " px is not between 1 and 16384 px";
        return result;
    }
    if (scaledWidth) {
        // Uses the original width, so it must come before the next line: 40x30 scaled to 20 wide
        // gives 30 * 20 / 40 = 15. A very flat picture keeps at least one row.
        height = std::max(1.0, std::round(height * *scaledWidth / width));
        width = *scaledWidth;
    }
    // A part of a pixel gets a whole one, so 48.5 becomes 49, while 48.0000001 stays 48 thanks to
    // the tolerance.
    const int pixelsWide = static_cast<int>(std::ceil(width - kSizeTolerance));
    const int pixelsHigh = static_cast<int>(std::ceil(height - kSizeTolerance));

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh));
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    // The viewport uses the rounded size, so the drawing is fitted to the whole surface.
    const RsvgRectangle viewport{0, 0, double(pixelsWide), double(pixelsHigh)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        result.error = name + ": cannot render SVG: " + takeMessage(error);
        return result;
    }
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface.get());
    // Cairo keeps the first error in the object, so this one check also covers a surface that
    // could not be created.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        result.error =
            name + ": cannot render SVG: " + cairo_status_to_string(cairo_surface_status(surface.get()));
        return result;
    }
    result.image = toStraightRgba(surface.get(), pixelsWide, pixelsHigh);
    return result;
}

}  // namespace sheetpacker
