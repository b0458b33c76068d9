// The title screen.
#include "screens/Mainscreen.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "screens/Levelscreen.h"
#include "shared/ExitPopoupView.h"
#include "shared/Navigation.h"

using namespace engine;

// Builds the title screen and turns its touches and the back key into moves to other screens.
// init() connects the listeners and computes the layout factors, then createProps() places the
// pictures and starts their animations. The three buttons are tested by their bounding boxes in
// onTouchBegan(). Two shared flags link it to other code: isFromMainScreen is read by Levelscreen,
// and isEndPopShow blocks touches and the back key here while the quit popup is up.
std::unique_ptr<Mainscreen> Mainscreen::create() {
    return buildLayer<Mainscreen>();
}

std::unique_ptr<Scene> Mainscreen::createScene() {
    return sceneWith<Mainscreen>();
}

bool Mainscreen::init() {
    storeSetting("rectads", false);

    TouchOneByOne touch;
    touch.swallow = true;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const Touch& t) { m_touchPoint = t.location; };
    touch.ended = [this](const Touch& t) { m_touchPoint = t.location; };
    addTouchListener(touch);

    // Only the request to cache is made here; Levelscreen's init() asks for the showing once the
    // player arrives there.
    Engine::get().callHost("cacheInterstitial");
    addKeyListener({[this](KeyCode k) { onKeyReleased(k); }});
    // Must come before createProps(), which multiplies positions and scales by these factors.
    computeLayoutFactors();
    // Levelscreen's init() clears this flag as it asks for the interstitial, so coming back there
    // from a dish does not ask again.
    isFromMainScreen = true;
    createProps();
    return true;
}

void Mainscreen::createProps() {
    const Size win = Engine::get().scenes().getWinSize();
    addSprite(*this, "bg1.png", {win.width / 2, win.height / 2}, 0, POSX, POSY);
    addSprite(*this, "bg2.png", {win.width / 2, 506.5f * POSY}, 0, POSX, POSY);
    addSprite(*this, "bg3.png", at(512.5f, 730.5f), 0, POSX, POSY);
    addSprite(*this, "bg5.png", at(167, 400), 0, POSX, POSY);
    addSprite(*this, "bg4.png", at(511.5f, 157), 0, POSX, POSY);
    addSprite(*this, "stove.png", at(840, 257), 0, POSX, POSY);
    // Starts left of the screen at x -115.5; the last action in this method slides it in.
    Sprite* dish = addSprite(*this, "dish.png", at(-115.5f, 271), 0, POSX, POSY);
    m_playButton = addSprite(*this, "play.png", at(492.5f, 301));
    Sprite* titleLower = addSprite(*this, "title2.png", at(507, 552.5f));
    Sprite* titleUpper = addSprite(*this, "title1.png", at(524, 606.5f));
    addSprite(*this, "pane1.png", at(841.5f, 242));
    Sprite* panFront = addSprite(*this, "pane3.png", at(841.5f, 242));
    addSprite(*this, "lable.png", at(121.5f, 113.5f));
    // The 60 point margin is scaled across but not down: with both factors at 1 the button's place
    // is (964, 708).
    m_moreAppsButton = addSprite(*this, "more-apps.png", {1024 - 60 * POSX, 768 * POSY - 60}, 10, POSX, POSY);
    m_videoButton = addSprite(*this, "videoBtn.png",
                              {60 * POSX - static_cast<float>(i5_Width), 768 * POSY - 60}, 5, POSX, POSY);

    // One round lasts 1.5 s: a 0.3 s wait and four 0.3 s scalings, first taller, then wider. It
    // ends at scale 1, so the next round starts without a jump.
    panFront->runAction(
        repeatForever(sequence(delay(0.3), scaleTo(0.3, 1.0f, 1.1f), delay(0), scaleTo(0.3, 1.0f, 1.0f),
                               delay(0), scaleTo(0.3, 1.1f, 1.0f), delay(0), scaleTo(0.3, 1.0f, 1.0f))));
    titleLower->runAction(repeatForever(sequence(fadeOut(100), delay(0.2), fadeIn(100))));
    m_playButton->runAction(repeatForever(sequence(delay(0.5), scaleTo(0.01, 1.1f), scaleTo(0.01, 1.2f),
                                                   scaleTo(0.01, 1.1f), scaleTo(0.01, 1.0f))));
    titleUpper->runAction(repeatForever(
        sequence(delay(0.5), rotateTo(0.3, -5), rotateTo(0.3, 0), rotateTo(0.3, 5), rotateTo(0.3, 0))));
    // The dish waits 0.3 s, then travels 351 design points in 0.5 s, and rests 0.8 s after the
    // screen is built.
    dish->runAction(sequence(delay(0.3), moveTo(0.5, at(235.5f, 271))));
}

bool Mainscreen::onTouchBegan(const Touch& touch) {
    // The quit popup takes every touch while it shows.
    if (isEndPopShow) {
        return false;
    }
    const Vec2 p = touch.location;
    m_touchPoint = p;
    // The tests form one chain, so a touch presses at most one button, and the video button wins
    // where boxes overlap.
    if (m_videoButton->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        m_videoButton->runAction(pressAction());
        Engine::get().callHost("ApplovinInterstitial");
    } else if (m_moreAppsButton->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        m_moreAppsButton->runAction(pressAction());
        // The store page opens 0.8 s after the touch, which leaves time for the press to be seen.
        scheduleOnce("MoreApp", 0.8f, [this] { MoreApp(); });
    } else if (m_playButton->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        isFromMainScreen = true;
        whichLevelSelected = 1;
        m_playButton->runAction(pressAction());
        navigation::toClass(Levelscreen::kName);
    }
    return true;
}

void Mainscreen::onKeyReleased(KeyCode key) {
    // A second back press while the popup shows does nothing, so popups cannot pile up.
    if (key != KeyCode::Back || isEndPopShow) {
        return;
    }
    // The flag is set only when a popup was really made; otherwise the screen would ignore touches
    // with nothing on it to close. Order 1000 puts the popup above the buttons, the highest of
    // which is at 10.
    if (auto popup = ExitPopoupView::create()) {
        addChild(std::move(popup), 1000);
        isEndPopShow = true;
    }
}

void Mainscreen::MoreApp() {
    navigation::openStorePage();
}
