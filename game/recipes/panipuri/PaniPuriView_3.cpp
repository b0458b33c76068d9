// Pani puri, view 3: frying.
#include "recipes/panipuri/PaniPuriView_3.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <algorithm>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kOilHome{737, 306};
constexpr Vec2 kOilPour{311, 475};
constexpr Vec2 kLighterHome{736, 285};
constexpr Vec2 kLighterExit{504, 175};
constexpr Vec2 kFirePoint{209, 293};
constexpr Vec2 kSpoonHome{736, 285};

// Points given in screen units: a design point scaled, plus an unscaled
// offset.
constexpr OffsetPoint kPlateHome{{844, 240}, {50, 0}};
constexpr OffsetPoint kPuriPlaces[PaniPuriView_3::kPuris] = {
    {{755, 313}, {30, 0}}, {{857, 323}, {30, 0}}, {{919, 273}, {30, 0}},
    {{851, 231}, {30, 0}}, {{752, 232}, {30, 0}},
};

// Where a puri dropped into the oil goes, by the number fried before it:
// first to a, then to b.
struct FryingSpot {
    Vec2 a;
    Vec2 b;
};
constexpr FryingSpot kFryingSpots[PaniPuriView_3::kPuris] = {
    {{205, 497}, {205, 404}}, {{101, 447}, {101, 382}}, {{297, 490}, {297, 364}},
    {{216, 414}, {216, 345}}, {{143, 400}, {143, 340}},
};

// The plate area the spoon sets puris down in: origin scaled, size unscaled.
constexpr Rect kPlateArea{545, 234, 250, 100};

// Off-screen x (screen units) of the props waiting to come in or gone.
constexpr float kOffRightX = 1200;
constexpr float kLighterOffX = 1300;
// How far right of their places the plate and its puris wait (screen units).
constexpr float kPlateWaitingOffset = 500;
// How far left the plate moves for the lifting step (screen units).
constexpr float kPlateShift = 200;
// The flame tip and the spoon's bowl, relative to the finger (screen units).
constexpr Vec2 kFlameTip{-200, 60};
constexpr Vec2 kSpoonBowl{-110, 0};

ActionPtr slideInAfter(double wait, double seconds, Vec2 to) {
    return sequence(delay(wait), moveTo(seconds, to));
}
}  // namespace

std::unique_ptr<PaniPuriView_3> PaniPuriView_3::create() {
    return buildLayer<PaniPuriView_3>();
}

std::unique_ptr<Scene> PaniPuriView_3::createScene() {
    return sceneWith<PaniPuriView_3>();
}

bool PaniPuriView_3::init() {
    m_touchLogCount = 1;
    frame.build(*this, kName);
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    scheduleUpdate();
    TouchOn();
    ViewFrame::Pictures pictures{"panipuri.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    return true;
}

void PaniPuriView_3::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    // A sprite at a position in screen units.
    auto placed = [&](const char* file, Vec2 pos, int z) { return addSprite(*this, file, pos, z, X, Y); };

    m_stove = frame.prop("Common_Stove.png", 161, 265);
    m_fire = frame.prop("Common_Fire_1.png", kFirePoint);
    m_fire->setVisible(false);
    m_fire->runAction(repeatForever(animate({"Common_Fire_1.png", "Common_Fire_2.png"}, 0.2)));
    m_panBack = frame.prop("Common_Pan_Back.png", 211, 331);
    m_oilInPan = frame.prop("Common_OilInPan.png", 207, 350, 0, 0);
    m_oilFall = frame.prop("Common_OilFall_1.png", 208, 429);
    m_oilFall->setVisible(false);
    m_oilFall->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
    m_oilIcon = placed("Common_Oil_icon.png", {kOffRightX, kOilHome.y * Y}, 0);
    m_oilIcon->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, frame.at(kOilHome)))));
    frame.hintLayer->OneWayHint(0.3f, frame.at(kOilHome), m_panBack->getPosition());
    m_panFront = frame.prop("Common_Pan_Front.png", 211, 331, 3);
    m_lighter = placed("Common_Lighter_Off.png", {kLighterOffX, kLighterHome.y * Y}, 0);

    const Vec2 plate = frame.at(kPlateHome);
    m_plate = placed("VadaPavView_plate.png", {plate.x + kPlateWaitingOffset, plate.y}, 0);
    for (int i = 0; i < kPuris; ++i) {
        m_puris[i] = placed("panipuri_puri.png", frame.at(kPuriPlaces[i]) + Vec2(kPlateWaitingOffset, 0), 8);
    }
    m_frySpoon = placed("Common_Fry_Spoon_Icon.png", {kOffRightX, kSpoonHome.y * Y}, 0);
    // Invisible; its box is the lighter's flame tip, later the spoon's bowl.
    m_tipProbe = frame.prop("dummy.png", 211, 331, -3);
}

void PaniPuriView_3::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    if (frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            frame.pickUp(m_oilIcon, p, 4);
            break;
        case 2:
            frame.pickUp(m_lighter, p, -1);
            break;
        case 3:
            pickPuri(p);
            break;
        case 4:
            frame.pickUp(m_frySpoon, p, -1);
            break;
        default:
            break;
    }
}

// Any puri not yet in the oil, moving or not; of overlapping puris the last
// one follows the finger. A puri in the oil stays there: dropping it in
// again would count it twice and leave another one raw on the plate.
void PaniPuriView_3::pickPuri(Vec2 p) {
    int taken = 0;
    for (int i = 0; i < kPuris; ++i) {
        if (!m_inPan[i] && m_puris[i]->getBoundingBox().containsPoint(p)) {
            frame.take(m_puris[i], 11, false);
            taken = i + 1;
        }
    }
    if (taken > 0) {
        m_selectedPuri = taken;
        // The finger wins over a slide-in or a way back still running.
        puri(taken)->stopAllActions();
    }
}

void PaniPuriView_3::onTouchMoved(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            frame.follow(p);
            break;
        case 2:
            frame.follow(p);
            m_tipProbe->setPosition(p + kFlameTip);
            // The fire's box counts although the fire is hidden.
            if (m_tipProbe->getBoundingBox().intersectsRect(m_fire->getBoundingBox())) {
                lightBurner();
            }
            break;
        case 3:
            frame.follow(p);
            if (m_oilInPan->getBoundingBox().containsPoint(p)) {
                fry(m_selectedPuri);
            }
            break;
        case 4:
            moveSpoon(p);
            break;
        default:
            break;
    }
}

void PaniPuriView_3::onTouchEnded(Vec2 p) {
    engine::logDebug("pos_cutting_use[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_touchLogCount, p.x, p.y);
    ++m_touchLogCount;
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            if (frame.drop(p, *m_panBack, frame.at(kOilHome))) {
                pourOil();
            }
            break;
        case 2:
            frame.release(moveTo(0.5, frame.at(kLighterHome)));
            break;
        case 3:
            frame.release(moveTo(0.5, frame.at(kPuriPlaces[m_selectedPuri - 1])));
            m_selectedPuri = 0;
            break;
        case 4:
            // A spoon that carries a puri stays where the finger left it,
            // still held: the next move brings both to the finger.
            if (!m_puriOnSpoon) {
                frame.release(moveTo(0.5, frame.at(kSpoonHome)));
            }
            break;
        default:
            break;
    }
}

void PaniPuriView_3::celebrate(Vec2 at, float d) {
    frame.particleLayer->showParticle(at, false, d);
}

void PaniPuriView_3::pourOil() {
    const float Y = frame.POSY;
    m_oilIcon->runAction(sequence(moveTo(0.5, frame.at(kOilPour)), rotateTo(0.3, -60), delay(1),
                                  rotateTo(0.3, 0), delay(0.2), moveTo(0.5, {kOffRightX, kOilHome.y * Y})));
    m_oilFall->runAction(sequence(delay(0.7), show(), delay(0.8), hide()));
    m_oilInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 1.0f)));
    celebrate(m_panBack->getPosition(), 1.8f);
    m_lighter->runAction(slideInAfter(3, 1, frame.at(kLighterHome)));
    frame.hintLayer->OneWayHint(3.0f, frame.at(kLighterHome), frame.at(kFirePoint));
    frame.after("changeSeqNo", 3.0f, [this] { changeSeqNo(); });
}

void PaniPuriView_3::lightBurner() {
    frame.beginSuccess();
    playSound("stove_burning.mp3");
    const Vec2 exit = frame.at(kLighterExit);
    m_lighter->runAction(sequence(moveTo(0.3, exit), delay(0.5), moveTo(0.5, {kLighterOffX, exit.y})));
    m_fire->runAction(sequence(delay(0.5), show()));
    frame.simmer(*this, m_oilInPan->getPosition(), 3, 0.5f);
    frame.endDrag();

    // The plate with the raw puris slides in.
    const Vec2 plate = frame.at(kPlateHome);
    m_plate->runAction(slideInAfter(1.2, 0.5, plate));
    for (int i = 0; i < kPuris; ++i) {
        m_puris[i]->runAction(slideInAfter(1.2, 0.5, frame.at(kPuriPlaces[i])));
    }
    frame.hintLayer->OneWayHint(1.2f, plate, m_panBack->getPosition());
    frame.after("changeSeqNo", 1.2f, [this] { changeSeqNo(); });
    celebrate(m_oilInPan->getPosition(), 1.0f);
}

void PaniPuriView_3::fry(int number) {
    Sprite* p = puri(number);
    m_inPan[number - 1] = true;
    frame.endDrag();
    p->setLocalZOrder(9);

    const FryingSpot& spot = kFryingSpots[std::min(m_puriCount, kPuris - 1)];
    p->runAction(sequence(moveTo(0.4, frame.at(spot.a)), moveTo(0.4, frame.at(spot.b))));
    p->runAction(sequence(delay(2.2), animate({"puri_fry_1.png", "puri_fry_2.png"}, 0.2)));

    TouchOff();
    const bool fifth = m_puriCount == kPuris - 1;
    frame.after("TouchOn", fifth ? 2.2f : 1.2f, [this] { TouchOn(); });
    frame.after("changePuriCount", 1.2f, [this] { changePuriCount(); });
}

void PaniPuriView_3::changePuriCount() {
    ++m_puriCount;
    if (m_puriCount < kPuris) {
        frame.hintLayer->HideHandHint();
        return;
    }
    celebrate(m_oilInPan->getPosition(), 0.5f);
    frame.after("changeSeqNo", 0.5f, [this] { changeSeqNo(); });
    const Vec2 plate = frame.at(kPlateHome);
    m_plate->runAction(moveTo(0.5, {plate.x - kPlateShift, plate.y}));
    m_frySpoon->runAction(slideInAfter(0.5, 0.5, frame.at(kSpoonHome)));
    frame.hintLayer->HideHandHint();
    frame.hintLayer->OneWayHint(0.3f, frame.at(kSpoonHome), m_oilInPan->getPosition());
}

void PaniPuriView_3::moveSpoon(Vec2 p) {
    frame.follow(p);
    m_tipProbe->setPosition(p + kSpoonBowl);
    if (m_puriOnSpoon) {
        puri(m_selectedPuri)->setPosition(m_tipProbe->getPosition());
    }
    const Rect bowlOfSpoon = m_tipProbe->getBoundingBox();
    if (!m_puriOnSpoon) {
        // Only a puri not yet lifted; it rides from the next move on.
        for (int i = 0; i < kPuris; ++i) {
            if (m_puris[i]->getOpacity() == 255 && m_puris[i]->getBoundingBox().intersectsRect(bowlOfSpoon)) {
                m_puriOnSpoon = true;
                m_selectedPuri = i + 1;
            }
        }
        return;
    }
    const Rect plateArea{kPlateArea.origin.x * frame.POSX, kPlateArea.origin.y * frame.POSY,
                         kPlateArea.size.width, kPlateArea.size.height};
    if (bowlOfSpoon.intersectsRect(plateArea)) {
        setDown();
    }
}

void PaniPuriView_3::setDown() {
    m_puriOnSpoon = false;
    frame.endDrag();
    Sprite* p = puri(m_selectedPuri);
    // Its place on the plate, which moved left.
    p->runAction(moveTo(0.2, frame.at(kPuriPlaces[m_selectedPuri - 1]) - Vec2(kPlateShift, 0)));
    m_frySpoon->runAction(moveTo(0.2, frame.at(kSpoonHome)));
    p->setOpacity(kLiftedOpacity);
    m_selectedPuri = 0;
    m_tipProbe->setPosition(100000, 100000);

    const bool allLifted = std::all_of(m_puris.begin(), m_puris.end(),
                                       [](Sprite* s) { return s->getOpacity() == kLiftedOpacity; });
    if (allLifted) {
        frame.beginSuccess();
        celebrate(m_plate->getPosition(), 0.2f);
        frame.after("changeSeqNo", 0.5f, [this] { changeSeqNo(); });
    }
}
