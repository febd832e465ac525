#pragma once

#include <cstddef>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/QuadBatch.h"

namespace engine {

class Sprite;
class Texture2D;

// Draws all its sprites (children and their sprite descendants, in tree order) from one texture in
// one draw call. A sprite showing a frame of another texture is kept in the tree but refused: it is
// not drawn, and one log line names its frame. Nodes that are not sprites are not drawn in a batch.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    // `texturePath` relative to the asset root; `capacity` is the expected number of sprites.
    static SpriteBatchNode* create(const std::string& texturePath, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    Texture2D* getTexture() const { return texture_.get(); }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    void onChildAdded(Node* child) override;

private:
    SpriteBatchNode(Texture2D* texture, std::size_t capacity);
    // Adds the quads of a subtree in draw order; hidden subtrees are skipped.
    void gather(Node* node, const AffineTransform& parentToWorld);
    // False (with one log line per frame change) for a sprite whose picture lies in another texture.
    bool acceptsPicture(Sprite& sprite);
    // Reports foreign pictures of a subtree as soon as it joins the batch.
    void checkSubtree(Node* node);

    RefPtr<Texture2D> texture_;
    QuadBatch quads_;
};

}  // namespace engine
