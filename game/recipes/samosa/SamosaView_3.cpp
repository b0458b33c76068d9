// Samosa, view 3: frying.
#include "recipes/samosa/SamosaView_3.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kOilPour{311, 475};
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLighterUse{504, 175};
constexpr Vec2 kTrayHome{660, 271};
constexpr Vec2 kSpoonHome{851, 165};

// The samosas' slots on the tray.
constexpr Vec2 kTraySlots[SamosaView_3::kSamosas] = {{575, 311}, {693, 314}, {583, 259}, {700, 268}};
// Where a samosa lands in the oil, by the number already in the pan.
constexpr Vec2 kOilSpots[SamosaView_3::kSamosas] = {{205, 404}, {115, 368}, {212, 342}, {301, 353}};

// Where the spoon lays a samosa down: a scaled origin and an unscaled size.
constexpr Rect kTrayDropArea{545, 234, 250, 100};

// Unscaled offsets: the tray, its paper, spoon and samosas wait this far to
// the right until the stove is lit; the paper sits a little above the tray.
constexpr Vec2 kWaiting{600, 0};
constexpr Vec2 kPaperAbove{0, 10};
// Off-screen x (screen units) where used tools leave to.
constexpr float kExitX = 1300;
// The probe's offset from the finger: the lighter's flame, the spoon's bowl.
constexpr Vec2 kFlameTip{-200, 60};
constexpr Vec2 kSpoonBowl{-110, 0};
constexpr Vec2 kProbeParked{100000, 100000};

constexpr int kFirstFryPicture = 2;
constexpr int kLastFryPicture = 6;

std::vector<std::string> fryPictures() {
    std::vector<std::string> files;
    for (int i = kFirstFryPicture; i <= kLastFryPicture; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "fry-%d.png", i);
        files.emplace_back(name);
    }
    return files;
}

ActionPtr slideInAfter(double wait, Vec2 to) {
    return sequence(delay(wait), moveTo(0.5, to));
}
}  // namespace

std::unique_ptr<SamosaView_3> SamosaView_3::create() {
    return buildLayer<SamosaView_3>();
}

std::unique_ptr<Scene> SamosaView_3::createScene() {
    return sceneWith<SamosaView_3>();
}

bool SamosaView_3::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"samosa.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    pictures.moreAppsYFromTop = true;
    pictures.moreAppsLast = true;
    frame.addCommonPictures(pictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_3::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    // A sprite at a position in screen units, scaled 0.9.
    auto waiting = [&](const char* file, Vec2 pos) {
        return addSprite(*this, file, pos, 0, 0.9f * X, 0.9f * Y);
    };

    frame.prop("Common_Stove.png", 161, 265);
    m_flame = frame.prop("Common_Fire_1.png", 209, 293);
    m_flame->setVisible(false);
    m_flame->runAction(repeatForever(animate({"Common_Fire_1.png", "Common_Fire_2.png"}, 0.2)));
    m_panBack = frame.prop("Common_Pan_Back.png", 211, 331);
    m_oilInPan = frame.prop("Common_OilInPan.png", 207, 350, 0, 0);
    m_oilStream = frame.prop("Common_OilFall_1.png", 208, 429);
    m_oilStream->setVisible(false);
    m_oilStream->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
    m_oilBottle = frame.prop("Common_Oil_icon.png", 1200, 306, 4);
    m_oilBottle->runAction(easeBackOut(moveTo(0.5, frame.at(kOilBottleHome))));
    m_panFront = frame.prop("Common_Pan_Front.png", 211, 331);
    m_lighter = frame.prop("Common_Lighter_On.png", 1300, 242, 3);
    // Invisible, behind the background; its box is the lighter's flame,
    // later the spoon's bowl.
    m_probe = frame.prop("dummy.png", 211, 331, -3);
    frame.addMoreAppsButton();

    const Vec2 tray = frame.at(kTrayHome) + kWaiting;
    m_tray = waiting("tray-back.png", tray);
    m_paper = waiting("paper.png", tray + kPaperAbove);
    m_spoon = waiting("Common_Fry_Spoon_Icon.png", frame.at(kSpoonHome) + kWaiting);
    for (int i = 0; i < kSamosas; ++i) {
        m_samosas[i] = waiting("fry-1.png", frame.at(kTraySlots[i]) + kWaiting);
    }

    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

void SamosaView_3::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    if (frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            frame.pickUp(m_oilBottle, p, -1);
            break;
        case 2:
            frame.pickUp(m_lighter, p, -1);
            break;
        case 3:
            pickSamosa(p);
            break;
        case 4:
            frame.pickUp(m_spoon, p, -1);
            break;
        default:
            break;
    }
}

// Of the samosas at the point that are not moving, the last one. A samosa
// already in the oil stays there: dropping it in again would count it twice
// and leave another one raw on the tray.
void SamosaView_3::pickSamosa(Vec2 p) {
    int taken = 0;
    for (int i = 0; i < kSamosas; ++i) {
        if (!m_inPan[i] && m_samosas[i]->numberOfRunningActions() == 0 &&
            m_samosas[i]->getBoundingBox().containsPoint(p)) {
            taken = i + 1;
        }
    }
    if (taken > 0) {
        m_selected = taken;
        frame.take(samosa(taken), -1);
    }
}

void SamosaView_3::onTouchMoved(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
        case 3:
            frame.follow(p);
            break;
        case 2:
            frame.follow(p);
            m_probe->setPosition(p + kFlameTip);
            if (m_probe->getBoundingBox().intersectsRect(m_flame->getBoundingBox())) {
                lightStove();
            }
            break;
        case 4:
            moveSpoon(p);
            break;
        default:
            break;
    }
}

void SamosaView_3::onTouchEnded(Vec2 p) {
    engine::logDebug("pos_samosa[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_logCount, p.x, p.y);
    ++m_logCount;
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            if (frame.drop(p, *m_panFront, moveTo(0.5, frame.at(kOilBottleHome)))) {
                pourOil();
            }
            break;
        case 2:
            frame.release(moveTo(0.5, frame.at(kLighterHome)));
            break;
        case 3:
            dropSamosa(p);
            break;
        default:
            // The spoon stays where the finger left it, still held, with or
            // without a samosa: the next move carries on.
            break;
    }
}

void SamosaView_3::celebrate(Vec2 at, float d) {
    frame.particleLayer->showParticle(at, false, d);
}

void SamosaView_3::pourOil() {
    const Vec2 pour = frame.at(kOilPour);
    m_oilBottle->runAction(sequence(moveTo(0.3, pour), rotateTo(0.2, -60), delay(0.8), rotateTo(0.2, 0),
                                    moveTo(0.5, {kExitX, pour.y})));
    m_oilStream->runAction(sequence(delay(0.5), show(), delay(0.8), hide()));
    m_oilInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 1.0f)));
    m_lighter->runAction(slideInAfter(1, frame.at(kLighterHome)));
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(m_oilInPan->getPosition(), 1.0f);
}

void SamosaView_3::lightStove() {
    frame.beginSuccess();
    const Vec2 use = frame.at(kLighterUse);
    m_lighter->runAction(sequence(moveTo(0.3, use), delay(0.5), moveTo(0.5, {kExitX, use.y})));
    m_flame->runAction(sequence(delay(0.5), show()));
    frame.simmer(*this, m_oilInPan->getPosition(), 3, 0.5f);
    frame.endDrag();

    const Vec2 tray = frame.at(kTrayHome);
    m_tray->runAction(slideInAfter(1, tray));
    m_paper->runAction(slideInAfter(1, tray));
    for (int i = 0; i < kSamosas; ++i) {
        m_samosas[i]->runAction(slideInAfter(1, frame.at(kTraySlots[i])));
    }
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(m_oilInPan->getPosition(), 1.0f);
}

// A samosa let go over the pan slides into the oil and fries; let go
// anywhere else it stays there, still held by the finger's next move.
void SamosaView_3::dropSamosa(Vec2 p) {
    Sprite* s = samosa(m_selected);
    s->setPosition(p);
    if (!m_panBack->getBoundingBox().containsPoint(p)) {
        return;
    }
    frame.endDrag();
    m_inPan[m_selected - 1] = true;
    s->setLocalZOrder(9);
    s->runAction(moveTo(0.4, frame.at(kOilSpots[std::min(m_inPanCount, kSamosas - 1)])));
    s->runAction(sequence(delay(2.2), animate(fryPictures(), 0.2)));
    TouchOff();
    frame.after("TouchOn", 1.2f, [this] { TouchOn(); });
    frame.after("changeSamosaCount", 1.2f, [this] { changeSamosaCount(); });
}

void SamosaView_3::changeSamosaCount() {
    ++m_inPanCount;
    frame.hintLayer->HideHandHint();
    if (m_inPanCount < kSamosas) {
        return;
    }
    celebrate(m_oilInPan->getPosition(), 0.5f);
    frame.after("chnageSeqNo", 0.5f, [this] { chnageSeqNo(); });
    m_spoon->runAction(slideInAfter(0.5, frame.at(kSpoonHome)));
    frame.hintLayer->OneWayHint(0.3f, frame.at(kSpoonHome), m_oilInPan->getPosition());
}

void SamosaView_3::moveSpoon(Vec2 p) {
    frame.follow(p);
    m_probe->setPosition(p + kSpoonBowl);
    const Rect bowlOfSpoon = m_probe->getBoundingBox();
    if (!m_holding) {
        // Scoop: only a samosa still in the oil.
        for (int i = 0; i < kSamosas; ++i) {
            if (m_samosas[i]->getOpacity() == 255 &&
                m_samosas[i]->getBoundingBox().intersectsRect(bowlOfSpoon)) {
                m_holding = true;
                m_selected = i + 1;
            }
        }
        return;
    }
    samosa(m_selected)->setPosition(m_probe->getPosition());
    if (bowlOfSpoon.intersectsRect(frame.rectAt(kTrayDropArea))) {
        liftOut();
    }
}

void SamosaView_3::liftOut() {
    m_holding = false;
    frame.endDrag();
    Sprite* s = samosa(m_selected);
    s->runAction(moveTo(0.2, frame.at(kTraySlots[m_selected - 1])));
    m_spoon->runAction(moveTo(0.2, frame.at(kSpoonHome)));
    s->setOpacity(kOnTrayOpacity);
    m_selected = 0;
    m_probe->setPosition(kProbeParked);

    const bool allOut = std::all_of(m_samosas.begin(), m_samosas.end(),
                                    [](Sprite* x) { return x->getOpacity() == kOnTrayOpacity; });
    if (allOut) {
        frame.beginSuccess();
        celebrate(m_tray->getPosition(), 0.2f);
        frame.after("chnageSeqNo", 0.5f, [this] { chnageSeqNo(); });
    }
}
