/*
 * Builds the title screen and handles its buttons. init swaps the sprite sheets, reads the saved
 * progress, then stacks a cover layer of pictures and buttons over a self-playing demo layer. The
 * demo is driven from here: update passes each frame on to it unless popupOpen is set. clickConf
 * sets that flag and takes the touches off titleMenu, and doOptNotify, reached through the
 * notification center, undoes both. Start leaves for stage select, while the back key goes through
 * the exit question before the game ends.
 */
#include "screens/jumpScene.h"

#include "data/GameGlobals.h"
#include "data/LanguagePictures.h"
#include "data/UtilsImage.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/service/AudioEngine.h"
#include "engine/service/NotificationCenter.h"
#include "screens/ScreenExit.h"
#include "screens/titleLay.h"
#include "ui/ExitQuestion.h"
#include "ui/MenuTouches.h"
#include "ui/Notifications.h"
#include "ui/optionPop.h"

namespace {

constexpr const char* kTitleMusic = "snd/bgm_ez_aa.mp3";
constexpr const char* kClickSound = "snd/snare.wav";
// The demo lies at 0, so the cover draws over it and a popup draws over both.
constexpr int kCoverZ = 2;
constexpr int kPopupZ = 100;
constexpr int kTagSidePicture = 100;
constexpr int kTagAutoHolder = 101;

constexpr const char* kTopBand = "images/img_ui_main0.png";
constexpr const char* kBottomBand = "images/img_ui_main1.png";
constexpr const char* kSidePicture = "images/img_ui_main2.png";
constexpr const char* kTitlePicture = "images/img_ui_main3.png";
constexpr const char* kStartNormal = "images/img_ui_main_bt0_0.png";
constexpr const char* kStartPressed = "images/img_ui_main_bt0_1.png";
constexpr const char* kOptionsButton = "images/img_ui_conf_op1.png";

// The anchor picks which point of the picture lands on position: {0, 0} is its lower left corner,
// {1, 0} its lower right.
engine::Sprite* imageAt(const std::string& path, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Sprite* image = engine::Sprite::create(path);
    image->setAnchorPoint(anchor);
    image->setPosition(position);
    return image;
}

engine::MenuItemSprite* buttonAt(const std::string& normal, const std::string& pressed, engine::Vec2 corner,
                                 engine::MenuItemSprite::Callback callback) {
    auto* button = engine::MenuItemSprite::create(engine::Sprite::create(normal),
                                                  engine::Sprite::create(pressed), std::move(callback));
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(corner);
    return button;
}

void playClick() {
    if (SOUND == 1) engine::AudioEngine::getInstance()->playEffect(kClickSound);
}

}  // namespace

engine::Scene* jumpScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // Without a layer the caller still gets a scene, only an empty one.
    if (jumpScene* layer = create()) scene->addChild(layer);
    return scene;
}

// The names must match the ones buildCover uses, localImage included; otherwise the picture loaded
// ahead is not the one drawn.
std::vector<std::string> jumpScene::pictures() {
    return {UtilsImage::getImagePath() + "pc.png",
            UtilsImage::getImagePath() + "back.png",
            kTopBand,
            kBottomBand,
            kSidePicture,
            localImage(kTitlePicture),
            localImage(kStartNormal),
            localImage(kStartPressed),
            localImage(kOptionsButton)};
}

jumpScene* jumpScene::create() {
    engine::RefPtr<jumpScene> layer = engine::adoptRef(new jumpScene());
    // On failure the RefPtr lets go of the half-built layer as it leaves scope, and the caller
    // gets null.
    if (!layer->init()) return nullptr;
    return layer.handToPool();
}

jumpScene::~jumpScene() {
    // The observer's lambda holds a bare this. Left registered, it would be called on a destroyed
    // layer at the next kOptions notification.
    engine::NotificationCenter::getInstance()->removeObserver(this, notify::kOptions);
}

bool jumpScene::init() {
    if (!initWithColor(engine::Color4B{200, 200, 200, 255}, 960, 640)) return false;
    isSoundInGame = false;
    popupOpen = false;
    engine::NotificationCenter::getInstance()->addObserver(
        this, notify::kOptions, [this](engine::Ref* object) { doOptNotify(object); });
    // Order matters: the old sheets go first, then the pictures are loaded, then the two sheets,
    // so that their frames can be found by name when the demo and the cover are built below.
    UtilsImage::removeAllPlist();
    engine::TextureCache::getInstance()->addImages(pictures());
    UtilsImage::loadImageByPlist("pc");
    UtilsImage::loadImageByPlist("back");
    setKeypadEnabled(true);
    titleMenu = engine::Menu::create();
    // At 0, 0 inside a cover that is also at 0, 0, the button corners can be given in screen
    // pixels.
    titleMenu->setPosition(0, 0);
    setTouchEnabled(true);
    scheduleUpdate();
    UtilsImage::loadStage();
    // buildCover reads CATO for the item count, so this has to come before it.
    UtilsImage::loadCATO();
    demoLayer = titleLay::create();
    // Without a demo the title still works; update makes the same check.
    if (demoLayer) addChild(demoLayer.get(), 0);
    buildCover();
    return true;
}

// The title pictures, the buttons and the auto-item count, over the demo run.
void jumpScene::buildCover() {
    // Alpha 10 of 255 is about 4 percent black, so the demo shows through almost undimmed.
    coverLayer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 10});
    coverLayer->setAnchorPoint(engine::Vec2(0, 0));
    coverLayer->setPosition(0, 0);
    addChild(coverLayer, kCoverZ);

    coverLayer->addChild(imageAt(kTopBand, {0, 0}, {0, 475}));
    coverLayer->addChild(imageAt(kBottomBand, {0, 0}, {0, 0}));
    coverLayer->addChild(imageAt(localImage(kTitlePicture), {0, 0}, {17, 322}));
    titleMenu->addChild(buttonAt(localImage(kStartNormal), localImage(kStartPressed), {316, 12},
                                 [this](engine::Ref* sender) { clickStart(sender); }));
    // Normal and pressed use the same picture, so this button looks the same while held.
    titleMenu->addChild(buttonAt(localImage(kOptionsButton), localImage(kOptionsButton), {22, 550},
                                 [this](engine::Ref* sender) { clickConf(sender); }));
    coverLayer->addChild(titleMenu);
    // Its right edge lies 20 px beyond the screen's.
    coverLayer->addChild(imageAt(kSidePicture, {1, 0}, {980, 67}), 0, kTagSidePicture);
    engine::Sprite* autoHolder = engine::Sprite::createWithSpriteFrameName("img_ui_scoreback.png");
    autoHolder->setAnchorPoint(engine::Vec2(1, 0));
    autoHolder->setPosition(850, 579);
    // The holder's own picture is fully transparent; it is there as the node that addAutoCntInMain
    // gets for the count.
    autoHolder->setOpacity(0);
    coverLayer->addChild(autoHolder, 0, kTagAutoHolder);
    UtilsImage::addAutoCntInMain(autoHolder, CATO);
}

void jumpScene::onEnter() {
    engine::LayerColor::onEnter();
    isSoundInGame = true;
    if (MUSIC == 1) engine::AudioEngine::getInstance()->playBackgroundMusic(kTitleMusic, true);
}

void jumpScene::update(float dt) {
    // Skipping the call is what freezes the demo; nothing in it has to be paused or resumed.
    if (!popupOpen && demoLayer) demoLayer->update(dt);
}

bool jumpScene::onTouchBegan(const engine::Touch& /*touch*/) {
    return true;
}

// --- Start and options -------------------------------------------------------------------------------

void jumpScene::clickStart(engine::Ref* /*sender*/) {
    isSoundInGame = false;
    if (MUSIC == 1) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->stopBackgroundMusic(true);
        audio->end();
    }
    playClick();
    leaveScreen(this, &SceneRouter::openStageSelect);
}

void jumpScene::clickConf(engine::Ref* /*sender*/) {
    playClick();
    // Set before the popup is added, so no further demo frame runs from here on. The menu's
    // touches go too, which keeps the title's buttons from being pressed beneath the popup.
    popupOpen = true;
    detachMenuTouches(titleMenu);
    if (optionPop* options = optionPop::create()) addChild(options, kPopupZ);
}

// The options popup has gone.
void jumpScene::doOptNotify(engine::Ref* /*object*/) {
    // Counterpart of clickConf: what is detached and set there must be reattached and cleared
    // here, or the title stays without buttons and the demo stands still.
    reattachMenuTouches(titleMenu);
    popupOpen = false;
}

// --- The exit question -------------------------------------------------------------------------------

void jumpScene::keyBackClicked() {
    // popupOpen is not set here, so unlike the options popup the question does not hold back
    // update.
    exitQuestion::open(
        this, titleMenu, [this] { goExit(); }, [this] { goCancel(); });
}

void jumpScene::goExit() {
    engine::Director::getInstance()->end();
}

void jumpScene::goCancel() {
    exitQuestion::close(this, titleMenu);
}
