#include "mechanics/CourierPictures.h"

#include "data/objBox.h"
#include "engine/scene/Sprite.h"

void CourierPictures::show(objBox& courier, engine::Sprite* picture) {
    courier.sprite->setVisible(false);
    picture->setVisible(true);
    courier.sprite = picture;
}

void CourierPictures::showKicking(objBox& courier, engine::Sprite* run, engine::Sprite* kick,
                                  engine::Sprite* slide) {
    run->setVisible(false);
    slide->setVisible(false);
    show(courier, kick);
}

void CourierPictures::showSliding(objBox& courier, engine::Sprite* run, engine::Sprite* kick,
                                  engine::Sprite* slide) {
    run->setVisible(false);
    kick->setVisible(false);
    kick->stopAllActions();
    show(courier, slide);
}
