#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A button of a Menu showing one of three sprites: normal, pressed (while a touch holds it) and
// disabled. A missing pressed or disabled sprite shows the normal one instead. The content size is
// the normal sprite's; the call-back gets the item as sender.
class MenuItemSprite : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItemSprite* create(Sprite* normal, Sprite* pressed, Sprite* disabled, Callback callback);
    static MenuItemSprite* create(Sprite* normal, Sprite* pressed, Callback callback) {
        return create(normal, pressed, nullptr, std::move(callback));
    }
    // Sprites made from sheet frames by name; an empty name means none.
    static MenuItemSprite* createWithFrameNames(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled, Callback callback);
    ~MenuItemSprite() override;
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Pressed look on and off; the menu calls these as a touch moves on and off the item.
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    // Runs the call-back (nothing while disabled).
    void activate();

    Sprite* getNormalImage() const { return normal_.get(); }
    Sprite* getSelectedImage() const { return pressed_.get(); }
    Sprite* getDisabledImage() const { return disabled_.get(); }

protected:
    MenuItemSprite() = default;

private:
    void adoptImage(Sprite* image);
    // Shows exactly the sprite that fits the state.
    void showState();

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    RefPtr<Sprite> disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
