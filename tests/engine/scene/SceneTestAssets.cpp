#include "SceneTestAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/service/FileUtils.h"

namespace scenetest {

namespace {

// Ends with a slash because copyFont() appends the file name as plain text.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/nanum/";

// %g drops trailing zeros, so 10 and 5 give "{10,5}" and 7.5 stays "7.5". Two floats in this form
// fit easily into 64 characters.
std::string pair(float a, float b) {
    char text[64];
    std::snprintf(text, sizeof text, "{%g,%g}", a, b);
    return text;
}

std::string rect(float x, float y, float w, float h) {
    return "{" + pair(x, y) + "," + pair(w, h) + "}";
}

}  // namespace

TempAssets::TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pr-scene-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so it needs a writable buffer, and pattern then holds
    // the real path. A failure throws before the asset root has been touched.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
    // Has to be read before the next line overwrites it; the destructor puts it back.
    previousRoot_ = engine::FileUtils::getInstance()->getAssetRoot();
    engine::FileUtils::getInstance()->setAssetRoot(root_);
}

TempAssets::~TempAssets() {
    engine::FileUtils::getInstance()->setAssetRoot(previousRoot_);
    // The error_code overload reports a failed removal through its argument and not by a
    // filesystem_error, which must not escape a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempAssets::writeText(const std::string& relativePath, const std::string& text) const {
    std::filesystem::path path = root_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the file can be read at once.
    std::ofstream(path, std::ios::binary) << text;
}

void TempAssets::writePng(const std::string& relativePath, int width, int height,
                          engine::Color4B color) const {
    // A plain picture is a single frame covering everything. The name, offset and source size are
    // left empty because drawing the pixels uses just rect and color.
    writePng(relativePath, width, height,
             {TestSheetFrame{"", engine::Rect(0, 0, width, height), {}, {}, color}});
}

void TempAssets::writePng(const std::string& relativePath, int width, int height,
                          const std::vector<TestSheetFrame>& frames) const {
    // All zeros means fully transparent, which is what remains between frames. Rectangles count
    // from the top left and must not start below 0; parts past the right or bottom edge are
    // clipped, and a later frame overwrites an earlier one where they overlap.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0);
    for (const TestSheetFrame& frame : frames) {
        for (int y = static_cast<int>(frame.rect.getMinY()); y < std::min<int>(frame.rect.getMaxY(), height);
             ++y) {
            for (int x = static_cast<int>(frame.rect.getMinX());
                 x < std::min<int>(frame.rect.getMaxX(), width); ++x) {
                // Four bytes a pixel, row by row: in a picture 64 wide, (32, 0) starts at byte 128
                // and (0, 1) at byte 256.
                unsigned char* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                pixel[0] = frame.color.r;
                pixel[1] = frame.color.g;
                pixel[2] = frame.color.b;
                pixel[3] = frame.color.a;
            }
        }
    }
    std::filesystem::path path = root_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The surface borrows the buffer without copying it, so rgba must live until the PNG is saved.
    // RGBA32 stands for the byte order r, g, b, a on any machine, matching the loop above.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, path.string().c_str()) != 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + SDL_GetError());
    }
    SDL_FreeSurface(surface);
}

std::string TempAssets::sheetXml(const std::vector<TestSheetFrame>& frames, const std::string& textureName,
                                 int width, int height) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (const TestSheetFrame& frame : frames) {
        // The trimmed rectangle inside the original picture follows from the offset (y up).
        float sourceX = (frame.sourceSize.width - frame.rect.size.width) / 2 + frame.offset.x;
        // Subtracted because offsets point up while this rectangle counts down from the top. For a
        // 20 × 10 part of a 40 × 40 picture with offset (10, 5), x is 10 + 10 = 20 and y is 15 − 5
        // = 10.
        float sourceY = (frame.sourceSize.height - frame.rect.size.height) / 2 - frame.offset.y;
        xml += "<key>" + frame.name + "</key><dict>";
        xml += "<key>frame</key><string>" +
               rect(frame.rect.origin.x, frame.rect.origin.y, frame.rect.size.width, frame.rect.size.height) +
               "</string>";
        xml += "<key>offset</key><string>" + pair(frame.offset.x, frame.offset.y) + "</string>";
        xml += "<key>rotated</key><false/>";
        xml += "<key>sourceColorRect</key><string>" +
               rect(sourceX, sourceY, frame.rect.size.width, frame.rect.size.height) + "</string>";
        xml += "<key>sourceSize</key><string>" + pair(frame.sourceSize.width, frame.sourceSize.height) +
               "</string></dict>\n";
    }
    xml +=
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
        "key><string>" +
        textureName + "</string><key>size</key><string>" + pair(width, height) +
        "</string></dict></dict></plist>\n";
    return xml;
}

void TempAssets::writeSheet(const std::string& base, int width, int height,
                            const std::vector<TestSheetFrame>& frames) const {
    // For "anim/own" the files go to anim/own.png and anim/own.plist, while the plist names its
    // texture as "own.png", without the folder.
    writePng(base + ".png", width, height, frames);
    writeText(base + ".plist",
              sheetXml(frames, std::filesystem::path(base).filename().string() + ".png", width, height));
}

void TempAssets::copyFont(const std::string& fileName) const {
    std::filesystem::create_directories(root_ / "fonts");
    // Throws if the system does not have the font, so the test fails here and not later at a label
    // without text.
    std::filesystem::copy_file(std::string(kSystemFontFolder) + fileName, root_ / "fonts" / fileName,
                               std::filesystem::copy_options::overwrite_existing);
}

void RecordingRenderer::drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices,
                                      int vertexCount, const int* indices, int indexCount) {
    countDrawCall();
    // Vertices and indices are copied, so a recorded call stays readable after the caller reuses
    // its arrays. The texture is kept as a bare pointer.
    calls.push_back(Call{texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                         std::vector<int>(indices, indices + indexCount)});
}

engine::Rect boundsOf(const RecordingRenderer::Call& call) {
    if (call.vertices.empty()) return {};
    // Starting from the first vertex and not from zero keeps the origin out of the result when the
    // shape lies away from it.
    float minX = call.vertices[0].position.x, maxX = minX;
    float minY = call.vertices[0].position.y, maxY = minY;
    for (const engine::Vertex& vertex : call.vertices) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay in place while it is installed.
    engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    // Runs before lines is destroyed, so no later log line can reach a dead vector.
    engine::setLogSink(nullptr);
}

bool LogCapture::contains(const std::string& a, const std::string& b) const {
    // Both texts must occur in the same line, in either order; an empty b leaves a as the sole
    // condition.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && (b.empty() || line.find(b) != std::string::npos);
    });
}

}  // namespace scenetest
