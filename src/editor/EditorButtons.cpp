/*
 * Builds the flat, dark-outlined rectangles of the editor's buttons and panels from plain scene
 * nodes, with buttonFace() laying a centred text over the box from outlinedBox().
 */
#include "editor/EditorButtons.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "mechanics/TalkFonts.h"

namespace editor {

namespace {
constexpr engine::Color4F kOutline{0.13f, 0.09f, 0.06f, 1.0f};
}  // namespace

engine::DrawNode* outlinedBox(float w, float h, engine::Color4F fill, float border) {
    engine::DrawNode* node = engine::DrawNode::create();
    node->drawPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, fill, border, kOutline);
    return node;
}

engine::Sprite* buttonFace(const std::string& text, engine::Size size, engine::Color4F colour,
                           float fontSize) {
    engine::Sprite* face = engine::Sprite::create();
    face->setContentSize(size);
    face->addChild(outlinedBox(size.width, size.height, colour));
    // The label is as large as the face and sits on its corner, so the two Center alignments put
    // the text in the middle. Added after the box, it draws over it.
    engine::Label* label = engine::Label::create(
        text, fontnameEB, fontSize, size, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setColor(engine::Color3B{255, 255, 255});
    face->addChild(label);
    return face;
}

}  // namespace editor
