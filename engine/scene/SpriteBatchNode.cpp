/*
 * Draws a whole subtree of sprites in one draw call with a single texture. It overrides visit, not
 * draw, so its descendants are never visited themselves: gather walks them, works out each
 * transform and has each accepted sprite add its quads to quads_. Sprites whose picture lies in
 * another texture are left out and logged once per frame change. checkSubtree makes the same
 * checks when a child is added, so that mistakes show up before the first draw.
 */
#include "engine/scene/SpriteBatchNode.h"

#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& texturePath, std::size_t capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(texturePath), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    auto* batch = new SpriteBatchNode(texture, capacity);
    batch->init();
    batch->autorelease();
    return batch;
}

SpriteBatchNode::SpriteBatchNode(Texture2D* texture, std::size_t capacity) : texture_(texture) {
    // The capacity counts quads and is only a first allocation; the batch grows beyond it.
    quads_.reserve(capacity);
}

SpriteBatchNode::~SpriteBatchNode() = default;

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    // The quads hold world positions, so they are rebuilt from nothing on every visit.
    quads_.clear();
    for (Node* child : getChildren()) gather(child, toWorld);
    quads_.draw(renderer, texture_.get());
}

void SpriteBatchNode::gather(Node* node, const AffineTransform& parentToWorld) {
    // A hidden node takes its whole subtree with it.
    if (!node->isVisible()) return;
    // The cast also accepts classes derived from Sprite, but they only add their quads; a draw
    // override of theirs is not called here.
    auto* sprite = dynamic_cast<Sprite*>(node);
    // A plain node only groups sprites; anything else draws itself and cannot join the batch.
    if (!sprite && typeid(*node) != typeid(Node)) return;
    AffineTransform toWorld = parentToWorld * node->nodeToParentTransform();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Children with a negative z order go behind their parent, so they are added before its quads;
    // for -1, 0, 2 only the first is. The loop stops at the first child that is not negative and
    // so relies on the list being sorted by z order.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) gather(children[i], toWorld);
    // A refused picture leaves out only this sprite's own quads; its children are still gathered.
    if (sprite && acceptsPicture(*sprite)) sprite->addQuadTo(quads_, toWorld);
    for (; i < children.size(); ++i) gather(children[i], toWorld);
}

bool SpriteBatchNode::acceptsPicture(Sprite& sprite) {
    Texture2D* texture = sprite.getTexture();
    // A sprite without a picture passes because addQuadTo adds nothing for it, which lets it serve
    // as a container.
    if (!texture || texture == texture_.get()) return true;
    if (!texture_) return false;  // the batch's own image is missing, and was reported
    if (sprite.takeForeignTextureReport()) {
        const std::string& name = sprite.displayFrame()->getName();
        log("SpriteBatchNode: refused sprite with frame \"%s\": its texture is not the batch's texture",
            name.empty() ? "(unnamed)" : name.c_str());
    }
    return false;
}

void SpriteBatchNode::checkSubtree(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        // Called only for its log message. It uses up the sprite's report, so the next draw does
        // not log the same frame again.
        acceptsPicture(*sprite);
    } else if (typeid(*node) != typeid(Node)) {
        log("SpriteBatchNode: a node that is not a sprite was added; it is not drawn in a batch");
        // The children are not checked either, since gather stops at such a node too.
        return;
    }
    for (Node* child : node->getChildren()) checkSubtree(child);
}

void SpriteBatchNode::onChildAdded(Node* child) {
    checkSubtree(child);
}

}  // namespace engine
