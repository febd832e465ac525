#pragma once

#include <vector>

#include "FrameStats.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

// The game's frames as a plain SDL2 program would draw them: every sprite quad the scene gives is one
// SDL_RenderCopyEx of its texel rectangle (one SDL_RenderFillRect for a colour quad) on the game's own
// SDL renderer and textures, without the engine's batching, runs or hidden-draw rule. Quads that are
// turned are left out and counted.
class PlainSdlFrames {
public:
    // Records what the running scene draws now (it draws again, into this recorder).
    void record();
    // Draws every recorded frame `rounds` times, each waited for with a one-pixel read.
    FrameStats replay(int rounds) const;

    long frames() const { return static_cast<long>(frames_.size()); }
    long copiesPerFrame() const;
    long turnedLeftOut() const { return turned_; }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;  // nullptr: a colour quad
        float sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
        float x = 0, y = 0, w = 0, h = 0;  // output pixels, y down
        bool flipX = false, flipY = false;
        engine::Color4B color;
    };

    class Recorder : public engine::Renderer {
    public:
        Recorder(std::vector<Copy>& out, long& turned) : out_(out), turned_(turned) {}
        void drawTriangles(engine::Texture2D* texture, const engine::Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) override;

    private:
        std::vector<Copy>& out_;
        long& turned_;
    };

    std::vector<std::vector<Copy>> frames_;
    long turned_ = 0;
};
