/*
 * Goes from SVG files to a finished sheet in two stages. The first checks the file names, renders
 * the files on several threads and returns named pictures. The second sorts and trims them, asks
 * SheetLayout for places and copies the pixels into one texture. On an error both stages empty
 * their list, so a caller gets no partial result.
 */
#include "tools/sheet-packer/SheetPacker.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

#include "tools/sheet-packer/SvgRasterizer.h"

namespace sheetpacker {
namespace {

// Copies the trimmed pixels to `at` and repeats their outermost rows and columns once around them.
void blitExtruded(const Image& source, const PixelRect& from, Image& texture, const PixelRect& at) {
    const int e = SheetLayout::kExtrude;
    for (int ty = -e; ty < from.h + e; ++ty) {
        // With a height of 10, ty runs from -1 to 10 and is held to rows 0 to 9, so the first and
        // last rows are copied twice. The rectangle needs at least one pixel each way, or the
        // clamp has no valid range.
        const int sy = from.y + std::clamp(ty, 0, from.h - 1);
        for (int tx = -e; tx < from.w + e; ++tx) {
            const int sx = from.x + std::clamp(tx, 0, from.w - 1);
            std::memcpy(texture.pixel(at.x + tx, at.y + ty), source.pixel(sx, sy), 4);
        }
    }
}

std::vector<SvgRasterizer::Result> renderAll(const std::vector<std::filesystem::path>& svgFiles) {
    // Rendering dominates the build of a sheet; a few threads share the files.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    // Sized before the threads start: each thread writes to its own elements, so no lock is needed
    // and no element moves.
    std::vector<SvgRasterizer::Result> results(svgFiles.size());
    std::vector<std::future<void>> running;
    for (unsigned w = 0; w < workers; ++w) {
        // The worker number is captured by value because the loop goes on changing it; the rest
        // outlives the jobs.
        running.push_back(std::async(std::launch::async, [&, w] {
            // With 4 workers, worker 1 takes files 1, 5, 9 and so on.
            for (std::size_t i = w; i < svgFiles.size(); i += workers)
                results[i] = SvgRasterizer::render(svgFiles[i]);
        }));
    }
    // Waits for each job and passes on an exception thrown in it.
    for (auto& job : running) job.get();
    return results;
}

}  // namespace

std::string SheetPacker::frameNameOf(const std::filesystem::path& svgFile) {
    return svgFile.stem().string() + ".png";
}

SheetPacker::PicturesResult SheetPacker::renderPictures(const std::vector<std::filesystem::path>& svgFiles) {
    PicturesResult result;
    std::vector<std::string> names;
    for (const auto& file : svgFiles) {
        // The comparison is exact, so ".SVG" is refused.
        if (file.extension() != ".svg") {
            result.error = file.string() + ": not an .svg file";
            return result;
        }
        names.push_back(frameNameOf(file));
    }
    // Sorting a copy brings equal names together while names keeps the order of the files, which
    // the loop below relies on. Doing this before rendering makes a clash fail quickly.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (auto twin = std::adjacent_find(sorted.begin(), sorted.end()); twin != sorted.end()) {
        result.error = "two pictures give the frame " + *twin;
        return result;
    }
    std::vector<SvgRasterizer::Result> rendered = renderAll(svgFiles);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        // Reading in file order makes the reported failure the same whichever thread finished
        // first.
        if (!rendered[i].error.empty()) {
            result.error = "frame " + names[i] + ": " + rendered[i].error;
            result.pictures.clear();
            return result;
        }
        result.pictures.push_back({names[i], std::move(rendered[i].image)});
    }
    return result;
}

SheetPacker::SheetResult SheetPacker::pack(std::vector<Picture> pictures, int maxSide) {
    SheetResult result;
    // The sorted order makes the sheet independent of the order of the input.
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.frameName < b.frameName; });

    std::vector<SheetLayout::Item> items;
    for (const Picture& picture : pictures) {
        Frame frame;
        frame.name = picture.frameName;
        frame.trimmed = TrimmedPicture::of(picture.image);
        // Only the trimmed size is packed, so clear margins take no room in the texture.
        items.push_back({frame.name, frame.trimmed.rect.w, frame.trimmed.rect.h});
        result.sheet.frames.push_back(std::move(frame));
    }
    const SheetLayout::Result layout = SheetLayout::arrange(items, maxSide);
    if (!layout.error.empty()) {
        result.error = layout.error;
        result.sheet.frames.clear();
        return result;
    }
    result.sheet.texture = Image::transparent(layout.width, layout.height);
    // Pictures, frames and places share one index; nothing may be sorted or removed between the
    // layout and this loop.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Frame& frame = result.sheet.frames[i];
        frame.textureRect = layout.places[i];
        blitExtruded(pictures[i].image, frame.trimmed.rect, result.sheet.texture, frame.textureRect);
    }
    return result;
}

}  // namespace sheetpacker
