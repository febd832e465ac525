/*
 * Loads the sheet's texture, refuses it if a frame reaches outside it, and then works in two
 * passes. The first measures the labels and gives each frame a cell, which also settles the page
 * size; the second draws the cells onto a page of that size and writes it as a PNG. Failures come
 * back as text, and the page is written last, so an earlier failure leaves the output file
 * untouched.
 */
#include "tools/contact-sheet/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace contactsheet {
namespace {

constexpr int kMargin = 8;        // px around each cell
constexpr int kLabelHeight = 30;  // px: two lines of text under each picture
constexpr double kFontSize = 11;  // px
constexpr int kRowWidth = 1920;   // px; a wider picture gets a row of its own
constexpr int kChecker = 8;       // px squares behind the pictures show what is transparent

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Points into the sheet's frame list, so that list must stay alive and unchanged until the cells
// are drawn. The position and size include the margins and the label.
struct Cell {
    const SheetFile::Frame* frame;
    int x, y, w, h;
};

std::string sizeLabel(const SheetFile::Frame& frame) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d", frame.sourceWidth, frame.sourceHeight);
    return text;
}

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Fills rows from left to right, each as tall as its tallest cell. A 100x50 picture with a 60 px
// name takes 100 + 16 by 50 + 30 + 16, so 116x96.
std::vector<Cell> layOut(cairo_t* measure, const SheetFile& sheet, int& width, int& height) {
    std::vector<Cell> cells;
    int x = 0, y = 0, rowHeight = 0;
    width = 1;
    for (const SheetFile::Frame& frame : sheet.frames) {
        const int labelWidth = static_cast<int>(textWidth(measure, frame.name)) + 1;
        const int w = std::max(frame.sourceWidth, labelWidth) + 2 * kMargin;
        const int h = frame.sourceHeight + kLabelHeight + 2 * kMargin;
        // Without the x > 0 test, a cell wider than the row would leave an empty row above it when
        // it comes first.
        if (x > 0 && x + w > kRowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cells.push_back({&frame, x, y, w, h});
        x += w;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
    }
    // The last row has not been added to y yet. The minimum of 1 here and for the width gives a
    // sheet without frames a 1x1 page.
    height = std::max(1, y + rowHeight);
    return cells;
}

void drawChecker(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    // The clip trims the last squares: at a width of 20 the third one runs from 16 to 24 and is
    // cut at 20.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = 0; cy < h; cy += kChecker) {
        for (int cx = 0; cx < w; cx += kChecker) {
            const bool dark = ((cx + cy) / kChecker) % 2;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.92, dark ? 0.80 : 0.92, dark ? 0.80 : 0.92);
            cairo_rectangle(cr, x + cx, y + cy, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void drawCell(cairo_t* cr, cairo_surface_t* texture, const Cell& cell) {
    const SheetFile::Frame& f = *cell.frame;
    const int px = cell.x + kMargin, py = cell.y + kMargin;
    drawChecker(cr, px, py, f.sourceWidth, f.sourceHeight);
    // The trimmed pixels go back to where they were in the original picture.
    cairo_save(cr);
    // The clip keeps neighbouring frames of the texture out of the cell.
    cairo_rectangle(cr, px + f.sourceColorRect.x, py + f.sourceColorRect.y, f.frame.w, f.frame.h);
    cairo_clip(cr);
    // The whole texture is shifted so that the frame's corner lands in its place: with px 8, a
    // trim offset of 5 and frame.x 200, the texture starts at -187 and its column 200 falls on 13.
    cairo_set_source_surface(cr, texture, px + f.sourceColorRect.x - f.frame.x,
                             py + f.sourceColorRect.y - f.frame.y);
    cairo_paint(cr);
    cairo_restore(cr);
    // The original size as a thin frame.
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.9);
    cairo_set_line_width(cr, 1);
    // The half pixel centres the 1 px line on the pixels just outside the picture, so it covers
    // none of them.
    cairo_rectangle(cr, px - 0.5, py - 0.5, f.sourceWidth + 1, f.sourceHeight + 1);
    cairo_stroke(cr);

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, px, py + f.sourceHeight + 13);
    cairo_show_text(cr, f.name.c_str());
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
    cairo_move_to(cr, px, py + f.sourceHeight + 26);
    cairo_show_text(cr, sizeLabel(f).c_str());
}

// Needed on both the measuring and the drawing context, or the cell widths would not match the
// drawn names.
void useLabelFont(cairo_t* cr) {
    cairo_select_font_face(cr, "NanumGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
}

}  // namespace

std::string ContactSheet::render(const SheetFile& sheet, const std::filesystem::path& pngFile) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> texture(
        cairo_image_surface_create_from_png(sheet.texture.c_str()));
    // Cairo reports a failed load through the status of the surface it returns, not through a null
    // pointer.
    if (cairo_surface_status(texture.get()) != CAIRO_STATUS_SUCCESS) {
        return sheet.texture.string() +
               ": cannot read the texture: " + cairo_status_to_string(cairo_surface_status(texture.get()));
    }
    const int textureWidth = cairo_image_surface_get_width(texture.get());
    const int textureHeight = cairo_image_surface_get_height(texture.get());
    for (const SheetFile::Frame& f : sheet.frames) {
        if (f.frame.x < 0 || f.frame.y < 0 || f.frame.x + f.frame.w > textureWidth ||
            f.frame.y + f.frame.h > textureHeight) {
            return "frame " + f.name + " lies outside the texture " + sheet.texture.string();
        }
    }

    // Text can only be measured with a context, but the page's size is unknown until the layout is
    // done, so a 1x1 surface stands in.
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> scratch(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    std::unique_ptr<cairo_t, ContextDeleter> measure(cairo_create(scratch.get()));
    useLabelFont(measure.get());
    int width = 0, height = 0;
    const std::vector<Cell> cells = layOut(measure.get(), sheet, width, height);

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> page(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(page.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    useLabelFont(cr.get());
    for (const Cell& cell : cells) drawCell(cr.get(), texture.get(), cell);

    if (cairo_surface_write_to_png(page.get(), pngFile.c_str()) != CAIRO_STATUS_SUCCESS) {
        return pngFile.string() + ": cannot write";
    }
    return {};
}

}  // namespace contactsheet
