// The dish selection screen.
#include "screens/Levelscreen.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "screens/Mainscreen.h"
#include "shared/Dishes.h"
#include "shared/EatingShow.h"
#include "shared/Motion.h"
#include "shared/Navigation.h"

#include <string>

using namespace engine;

namespace {
constexpr Vec2 kSlots[Levelscreen::kFrames] = {{46.5f, 536},   {504.5f, 533},  {965.5f, 530},
                                               {1425.5f, 527}, {1885.5f, 524}, {2345.5f, 521},
                                               {2805.5f, 518}, {3265.5f, 515}, {3725.5f, 512}};
constexpr Vec2 kOffLeft{-414.5f, 539};
constexpr Vec2 kLockAt{500, 624};
constexpr Vec2 kLockScale{1.1f, 0.9f};
constexpr int kCentre = 1;
constexpr std::uint8_t kActive = 255;
constexpr std::uint8_t kDimmed = 180;

// Page p shows dish p + 1 in the centre frame.
bool isLockedPage(int page) {
    const DishRow* dish = dishes::byListIndex(page + 1);
    return dish != nullptr && dish->locked;
}
}  // namespace

std::unique_ptr<Levelscreen> Levelscreen::create() {
    return buildLayer<Levelscreen>();
}

std::unique_ptr<Scene> Levelscreen::createScene() {
    return sceneWith<Levelscreen>();
}

bool Levelscreen::init() {
    storeSetting("rectads", false);
    TouchOneByOne touch;
    touch.began = [this](const Touch& t) { return onTouchBegan(t); };
    addTouchListener(touch);
    addKeyListener({[this](KeyCode k) { onKeyReleased(k); }});
    computeLayoutFactors();
    if (isFromMainScreen) {
        isFromMainScreen = false;
        Engine::get().callHost("showInterstitial");
        Engine::get().callHost("cacheInterstitial");
    }
    createProps();
    // The dish list comes back after every dish: its pictures stay ready.
    Engine::get().textures().keepHandedOut();
    if (whichlevel > 0) {
        // Back to the page last seen; its lock is not shown in this case.
        scheduleOnce("next_previous_click", 0.1f, [this] { next_previous_click(); });
        for (int k = 0; k < 3; ++k) {
            moveFrame(whichlevel + k, kSlots[k]);
        }
        changeName();
    }
    return true;
}

void Levelscreen::createProps() {
    addSprite(*this, "bg11.png", at(512, 384), 0, POSX, POSY);
    m_moreApps = addSprite(*this, "more-apps.png", {1024 - 60 * POSX, 768 * POSY - 60}, 10, POSX, POSY);
    m_home = addSprite(*this, "Setting_2.png", {60 * POSX - static_cast<float>(i5_Width), 768 * POSY - 60}, 5,
                       POSX, POSY);
    for (int k = 0; k < kFrames; ++k) {
        m_frames[k] = addSprite(*this, "bg12.png", at(kSlots[k]), 0, POSX, POSY);
    }
    for (int k = 0; k < kFrames; ++k) {
        m_locks[k] =
            addSprite(*this, "WatchVideo.png", at(kLockAt), 0, kLockScale.x * POSX, kLockScale.y * POSY);
        m_locks[k]->setVisible(false);
    }
    m_dishName = addSprite(*this, "lvl_title_1.png", at(508.01f, 353.05f), 0, POSX, POSY);
    addSprite(*this, "bg13.png", at(512, 507), 0, POSX, POSY);
    addSprite(*this, "bg15.png", at(511.5f, 157), 0, POSX, POSY);
    addSprite(*this, "bg14.png", at(119, 113), 0, POSX, POSY);
    addSprite(*this, "stove1.png", at(856.5f, 255), 0, POSX, POSY);
    for (int k = 0; k < kFrames; ++k) {
        // The frames beyond the dishes show the first one's icon, under a
        // covered dish still to come, so no dish shows twice.
        const DishRow* dish = dishes::byListIndex(k);
        const Size fs = m_frames[k]->getContentSize();
        const Vec2 iconAt{fs.width / 2, fs.height / 2 + 20};
        addSprite(*m_frames[k], dish ? dish->icon : dishes::kAll[0].icon, iconAt, 0, POSX, POSY);
        if (!dish) {
            addSprite(*m_frames[k], "lvl_soon.png", iconAt, 2)->setName(kSoonName);
        }
        // A locked dish wears the lock wherever its frame stands, as the
        // centre's lock shows it (the same picture at the same place on the
        // frame); the centre's own lock takes over once it shows.
        if (dish && dish->locked) {
            Sprite* cover =
                addSprite(*m_frames[k], "WatchVideo.png", iconAt + (kLockAt - kSlots[kCentre]) - Vec2{0, 20},
                          3, kLockScale.x, kLockScale.y);
            cover->setName(kCoverName);
        }
        // A finished dish's sticker in its frame's upper right corner; a
        // locked dish keeps only its lock.
        if (dish && !(isLockedPage(k - 1) && !isVideo[k - 1]) &&
            Engine::get().settings().getBool(EatingShow::stickerKey(k))) {
            Sprite* sticker = addSprite(*m_frames[k], EatingShow::stickerPicture(k),
                                        {fs.width - 46, fs.height - 46}, 1, 0.5f, 0.5f);
            sticker->setRotation(12);
            sticker->setName("sticker");
        }
    }
    addChild(motion::Watch::create([this] { showLockedFrames(); }));
    showLockedFrames();
    addSprite(*this, "top_lable.png", at(501, 710), 0, POSX, POSY);
    m_previous = addSprite(*this, "arrow.png", at(53.5f, 461.5f), 0, POSX, POSY);
    m_previous->setOpacity(kDimmed);
    m_next = addSprite(*this, "rightarrow.png", at(967.5f, 461.5f), 0, POSX, POSY);
    m_next->setOpacity(kActive);
}

// Each locked dish's frame wears its lock until the page is unlocked; on the
// centre the page's own lock takes over once it shows.
void Levelscreen::showLockedFrames() {
    for (int k = 0; k < kFrames; ++k) {
        if (Node* cover = m_frames[k]->getChildByName(kCoverName)) {
            const int page = k - 1;
            cover->setVisible(!isVideo[page] && !m_locks[page]->isVisible());
        }
    }
}

void Levelscreen::moveFrame(int index, Vec2 designPoint) {
    if (index >= 0 && index < kFrames) {
        m_frames[index]->runAction(moveTo(0.3, at(designPoint)));
    }
}

void Levelscreen::changeName() {
    m_dishName->runAction(sequence(delay(0), fadeOut(0), callFunc([this] {
                                       m_dishName->setTexture(dishes::byListIndex(whichlevel + 1)->title);
                                   }),
                                   delay(0.2), fadeIn(0.1)));
}

bool Levelscreen::onTouchBegan(const Touch& touch) {
    const Vec2 p = touch.location;
    if (m_home->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        whichLevelSelected = 0;
        m_home->runAction(pressAction());
        navigation::toClass(Mainscreen::kName);
    } else if (m_moreApps->getBoundingBox().containsPoint(p)) {
        playSound("Button_Click.mp3");
        m_moreApps->runAction(pressAction());
        scheduleOnce("MoreApp", 0.8f, [this] { MoreApp(); });
    }

    if (m_next->getBoundingBox().containsPoint(p) && m_next->getOpacity() == kActive) {
        turnPage(+1);
    } else if (m_previous->getBoundingBox().containsPoint(p) && m_previous->getOpacity() == kActive) {
        turnPage(-1);
    } else {
        for (int i = 0; i < kFrames - 1; ++i) {
            Sprite* f = m_frames[i];
            if (!f->getBoundingBox().containsPoint(p) || f->getPosition() != at(kSlots[kCentre])) {
                continue;
            }
            playSound("Button_Click.mp3");
            whichFoodLevel = i;
            if (!isLockedPage(whichlevel) || isVideo[whichlevel]) {
                scheduleOnce("MoveToPlay", 0, [this] { MoveToPlay(); });
            } else {
                showVideoAd();
            }
        }
    }
    return true;
}

// The slides are worked out from the old page, so whichlevel changes after them and before
// changeName and updateLock, which read the new one. Forward from page 1, frame 1 goes off to the
// left and frames 2, 3 and 4 take slots 0, 1 and 2.
void Levelscreen::turnPage(int step) {
    // A second press before the arrow dims (within its 0.4 s) must not leave
    // the pages 0..4.
    const int page = whichlevel + step;
    if (page < 0 || page > kLastPage) {
        return;
    }
    playSound("Button_Click.mp3");
    scheduleOnce("next_previous_click", 0.4f, [this] { next_previous_click(); });
    if (step > 0) {
        moveFrame(whichlevel, kOffLeft);
        for (int k = 0; k < 3; ++k) {
            moveFrame(whichlevel + 1 + k, kSlots[k]);
        }
    } else {
        // Going back moves four frames, because the one in slot 2 has to make room by going to
        // slot 3. From page 2, frames 1 to 4 take slots 0 to 3.
        for (int k = 0; k < 4; ++k) {
            moveFrame(whichlevel - 1 + k, kSlots[k]);
        }
    }
    whichlevel = page;
    changeName();
    updateLock();
}

void Levelscreen::updateLock() {
    // A reveal still pending from the page just left must not show its lock
    // over this page's dish.
    for (Sprite* lock : m_locks) {
        lock->stopAllActions();
    }
    if (!isLockedPage(whichlevel)) {
        // Pages change by one and locked pages alternate with open ones, so a lock shown on the
        // previous page is cleared here.
        for (Sprite* lock : m_locks) {
            lock->setVisible(false);
        }
    } else if (!isVideo[whichlevel]) {
        Sprite* lock = m_locks[whichlevel];
        // The 0.6 s wait outlasts the 0.3 s slide, so the lock appears once the dish stands still.
        lock->runAction(sequence(delay(0.6), callFunc([lock] { lock->setVisible(true); })));
    } else {
        m_locks[whichlevel]->setVisible(false);
    }
}

// After a page turn this runs 0.4 s late, when the 0.3 s slide is over; until then the arrows keep
// their old state. Pages 1 to 3 leave both active.
void Levelscreen::next_previous_click() {
    if (whichlevel == kLastPage) {
        m_next->setOpacity(kDimmed);
        m_previous->setOpacity(kActive);
    } else if (whichlevel == 0) {
        m_previous->setOpacity(kDimmed);
        m_next->setOpacity(kActive);
    } else {
        m_previous->setOpacity(kActive);
        m_next->setOpacity(kActive);
    }
}

void Levelscreen::showVideoAd() {
    // Noted now because the pages can still be turned while the video is awaited.
    m_videoPage = whichlevel;
    Engine::get().callHost("ApplovinInterstitial");
    scheduleUpdate();
}

void Levelscreen::update(float) {
    if (!Engine::get().settings().getBool("AllowApplovin")) {
        return;
    }
    // The reward belongs to the page that asked for the video.
    const int page = m_videoPage >= 0 ? m_videoPage : whichlevel;
    if (page < kFrames) {
        m_locks[page]->stopAllActions();
        m_locks[page]->setVisible(false);
    }
    isVideo[page] = true;
    storeSetting("AllowApplovin", false);
    unscheduleUpdate();
    // The unlocked dish hops three times in its frame, a gold ring flies off
    // it, glints twinkle round it and the chef cheers beside it.
    if (page + 1 < kFrames) {
        Sprite* frame = m_frames[page + 1];
        const Rect box = frame->getBoundingBox();
        const Vec2 mid{(box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2};
        auto hop = [frame, box] { motion::cheer(*frame, {(box.minX() + box.maxX()) / 2, box.minY()}); };
        frame->runAction(sequence(callFunc(hop), delay(motion::kCheerSeconds), callFunc(hop),
                                  delay(motion::kCheerSeconds), callFunc(hop)));
        Sprite* ring = addSprite(*this, "burst_flash.png", mid, 20, 1.3f * POSAVG, 1.3f * POSAVG);
        ring->runAction(sequence(spawn(scaleTo(0.4, 2.0f * POSAVG), fadeOut(0.4)),
                                 callFunc([ring] { ring->removeFromParent(); })));
        // The chef pops up on the frame's right edge and cheers, and goes
        // with the frame if the page turns.
        const Size fs = frame->getContentSize();
        Sprite* chef = addSprite(*frame, "chef_cheer.png", {fs.width - 6, fs.height / 2 + 30}, 4, 0, 0);
        chef->runAction(sequence(easeBackOut(scaleTo(0.25, 0.75f)), delay(0.7), scaleTo(0.15, 0.0f),
                                 callFunc([chef] { chef->removeFromParent(); })));
        auto glints = ParticleSystem::create("accentTwinkle.plist");
        glints->setPosition(mid);
        glints->setScale(2.2f * POSAVG);
        glints->setDuration(0.8f);
        glints->setAutoRemoveOnFinish(true);
        addChild(std::move(glints), 20);
    }
}

void Levelscreen::MoveToPlay() {
    if (const DishRow* dish = dishes::byListIndex(whichFoodLevel)) {
        engine::logDebug("%s", dish->logText);
        whichLevelSelected = dish->routeCode;
    }
    if (dishes::byRoute(whichLevelSelected)) {
        navigation::toRoute(whichLevelSelected);
    }
}

void Levelscreen::MoreApp() {
    navigation::openStorePage();
}

void Levelscreen::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) {
        return;
    }
    whichLevelSelected = 0;
    navigation::toClass(Mainscreen::kName);
}
