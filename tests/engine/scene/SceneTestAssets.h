#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace scenetest {

// One frame of a sheet written by a test: where it lies in the texture, its offset and its
// original size, in the sheet's own terms. The frame's pixels are filled with `color`.
struct TestSheetFrame {
    std::string name;
    engine::Rect rect;
    engine::Vec2 offset;
    engine::Size sourceSize;
    engine::Color4B color;
};

// A temporary asset root made for one test and removed after it; FileUtils reads from it
// meanwhile. Sheets, images and the fonts are written into it by the test itself.
class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void writeText(const std::string& relativePath, const std::string& text) const;
    // A PNG of one colour, or transparent with filled rectangles for the frames.
    void writePng(const std::string& relativePath, int width, int height, engine::Color4B color) const;
    void writePng(const std::string& relativePath, int width, int height,
                  const std::vector<TestSheetFrame>& frames) const;
    // "<base>.plist" and "<base>.png" in the agreed sheet format.
    void writeSheet(const std::string& base, int width, int height,
                    const std::vector<TestSheetFrame>& frames) const;
    // Copies a Nanum font from the system into "fonts/".
    void copyFont(const std::string& fileName) const;

    static std::string sheetXml(const std::vector<TestSheetFrame>& frames, const std::string& textureName,
                                int width, int height);

private:
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

// A renderer that keeps every draw call, for checking geometry without a window.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
    };
    void drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    std::vector<Call> calls;
};

// The smallest rectangle around a draw call's vertices.
engine::Rect boundsOf(const RecordingRenderer::Call& call);

// Collects engine log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& a, const std::string& b = {}) const;
    std::vector<std::string> lines;
};

}  // namespace scenetest
