// web-icon: draws the browser version's app icon, the courier running on a round-cornered square of
// the game's sky colour, as a PNG of the given size (the web app manifest wants 192 and 512).
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 4096;
constexpr double kArtShare = 0.82;     // of the icon's side taken by the courier
constexpr double kCornerShare = 0.18;  // corner radius, of the side
constexpr double kSkyRed = 0.49, kSkyGreen = 0.78, kSkyBlue = 0.93;

int fail(const std::string& message) {
    std::fprintf(stderr, "web-icon: %s\n", message.c_str());
    return kExitFailure;
}

void fillRoundedSquare(cairo_t* cr, double side) {
    const double r = side * kCornerShare;
    cairo_new_sub_path(cr);
    cairo_arc(cr, side - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, side - r, side - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, side - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, kSkyRed, kSkyGreen, kSkyBlue);
    cairo_fill(cr);
}

// The SVG drawn at least as large as `side` pixels (it is a small picture), so that the icon is
// sharp; nullptr with `error` set when it cannot be drawn.
cairo_surface_t* renderLarge(RsvgHandle* art, int side, GError** error) {
    double width = 0.0, height = 0.0;
    rsvg_handle_get_intrinsic_size_in_pixels(art, &width, &height);
    if (width < 1.0 || height < 1.0) return nullptr;
    const double enlargement = std::fmax(1.0, std::ceil(side / std::fmin(width, height)));
    width *= enlargement;
    height *= enlargement;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                                          static_cast<int>(std::ceil(height)));
    cairo_t* cr = cairo_create(picture);
    const RsvgRectangle page{0.0, 0.0, width, height};
    const bool drawn = rsvg_handle_render_document(art, cr, &page, error);
    cairo_destroy(cr);
    if (drawn) return picture;
    cairo_surface_destroy(picture);
    return nullptr;
}

struct PixelBox {
    double x = 0.0, y = 0.0, width = 1.0, height = 1.0;
};

// The smallest box holding every pixel that is not fully transparent (the whole picture if none).
PixelBox paintedBox(cairo_surface_t* picture) {
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;  // ARGB32: alpha in the top byte
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
            static_cast<double>(bottom - top + 1)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: web-icon SIZE OUT.png\n");
        return kExitUsage;
    }
    const int size = std::atoi(argv[1]);
    if (size < kSmallestSize || size > kLargestSize) {
        std::fprintf(stderr, "web-icon: %s: not a size from %d to %d\n", argv[1], kSmallestSize, kLargestSize);
        return kExitUsage;
    }
    const std::string out = argv[2];

    GError* error = nullptr;
    RsvgHandle* art = rsvg_handle_new_from_file(PR_ICON_ART, &error);
    if (!art) {
        std::string reason = error ? error->message : "unreadable";
        if (error) g_error_free(error);
        return fail(std::string(PR_ICON_ART) + ": " + reason);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    fillRoundedSquare(cr, size);
    // The picture's canvas has room around the courier: the painted pixels themselves are fitted
    // and centred.
    cairo_surface_t* picture = renderLarge(art, size, &error);
    const bool drawn = picture != nullptr;
    if (drawn) {
        const PixelBox box = paintedBox(picture);
        const double scale = size * kArtShare / std::fmax(box.width, box.height);
        cairo_translate(cr, size / 2.0, size / 2.0);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -(box.x + box.width / 2.0), -(box.y + box.height / 2.0));
        cairo_set_source_surface(cr, picture, 0.0, 0.0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
    }
    cairo_destroy(cr);
    g_object_unref(art);
    if (!drawn) {
        std::string reason = error ? error->message : "cannot be drawn";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        return fail(std::string(PR_ICON_ART) + ": " + reason);
    }
    const cairo_status_t written = cairo_surface_write_to_png(surface, out.c_str());
    cairo_surface_destroy(surface);
    if (written != CAIRO_STATUS_SUCCESS) return fail(out + ": " + cairo_status_to_string(written));
    return 0;
}
