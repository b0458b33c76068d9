// Vada pav, view 3: frying.
#include "recipes/vadapav/VadaPav_View_3.h"

#include "engine/Actions.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kOilPour{311, 475};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLighterLeaving{504, 175};
constexpr Vec2 kSpoonHome{781, 251};
constexpr Vec2 kDipTop{567, 370};
constexpr Vec2 kDipBottom{567, 266};

// Points given in screen units: a design point scaled, plus an unscaled
// offset.
constexpr OffsetPoint kPlatePoint{{844, 240}, {50, 0}};
constexpr OffsetPoint kBowlPoint{{506, 280}, {60, 30}};
constexpr OffsetPoint kBatterPoint{{524, 281}, {60, 30}};
constexpr OffsetPoint kVadaSpots[VadaPav_View_3::kVadas] = {
    {{755, 313}, {30, 0}}, {{857, 323}, {30, 0}}, {{919, 273}, {30, 0}},
    {{851, 231}, {30, 0}}, {{752, 232}, {30, 0}},
};

// Areas with a scaled origin and an unscaled size.
constexpr Rect kBatterArea{492, 283, 150, 80};
constexpr Rect kServingArea{545, 234, 250, 100};

// Where a dipped vada falls, by the number of vadas fried before it, and how
// long it shows each browning picture.
struct PanSpot {
    Vec2 a;
    Vec2 b;
    double browning;
};
constexpr PanSpot kPanSpots[VadaPav_View_3::kVadas] = {
    {{205, 497}, {205, 404}, 0.2}, {{101, 447}, {101, 382}, 0.2}, {{297, 490}, {297, 364}, 0.2},
    {{216, 414}, {216, 345}, 0.4}, {{143, 400}, {143, 340}, 0.2},
};

constexpr int kFirstFriedPicture = 2;
constexpr int kLastFriedPicture = 5;

// Off-screen x (screen units) where used tools leave to.
constexpr float kExitX = 1300;

std::vector<std::string> friedPictures() {
    std::vector<std::string> files;
    for (int i = kFirstFriedPicture; i <= kLastFriedPicture; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "VadaPavView_FriedVada_%d.png", i);
        files.emplace_back(name);
    }
    return files;
}

ActionPtr slideInAfter(double wait, Vec2 to) {
    return sequence(delay(wait), moveTo(0.5, to));
}
}  // namespace

std::unique_ptr<VadaPav_View_3> VadaPav_View_3::create() {
    return buildLayer<VadaPav_View_3>();
}

std::unique_ptr<Scene> VadaPav_View_3::createScene() {
    return sceneWith<VadaPav_View_3>();
}

bool VadaPav_View_3::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"vadapav.png"};
    pictures.moreAppsLast = true;
    frame.addCommonPictures(pictures);
    createProps();
    TouchOn();
    return true;
}

void VadaPav_View_3::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    // A sprite at a position in screen units.
    auto placed = [&](const char* file, Vec2 pos, int z, float scale) {
        return addSprite(*this, file, pos, z, scale * X, scale * Y);
    };

    frame.prop("Common_Stove.png", 161, 265);
    m_fire = frame.prop("Common_Fire_1.png", 209, 293);
    m_fire->setVisible(false);
    m_fire->runAction(repeatForever(animate({"Common_Fire_1.png", "Common_Fire_2.png"}, 0.2)));
    frame.prop("Common_Pan_Back.png", 211, 331);
    m_oilInPan = frame.prop("Common_OilInPan.png", 207, 350, 0, 0);
    m_oilStream = frame.prop("Common_OilFall_1.png", 208, 429);
    m_oilStream->setVisible(false);
    m_oilStream->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
    m_oilBottle = frame.prop("Common_Oil_icon.png", 1200, 306, 4);
    m_oilBottle->runAction(easeBackOut(moveTo(0.5, frame.at(kOilBottleHome))));
    m_panFront = frame.prop("Common_Pan_Front.png", 211, 331, 3);
    m_lighter = frame.prop("Common_Lighter_On.png", 1300, 242, 3);
    // Invisible; its box is the lighter's flame tip, later the spoon's bowl.
    m_probe = frame.prop("dummy.png", 211, 331, -3);

    const Vec2 plate = frame.at(kPlatePoint);
    m_plate = placed("VadaPavView_plate.png", {plate.x + 500, 240 * Y}, 0, 1);
    for (int i = 0; i < kVadas; ++i) {
        m_vadas[i] = placed("VadaPavView_Vada.png", frame.at(kVadaSpots[i]) + Vec2(500, 0), 8, 1);
    }
    const Vec2 offRight{600, 0};
    m_bowlBack = placed("Common_Bowl_Back.png", frame.at(kBowlPoint) + offRight, 0, 0.8f);
    m_batter = placed("VadaPavView_batter_6.png", frame.at(kBatterPoint) + offRight, 2, 0.8f);
    m_bowlFront = placed("Common_Bowl_Front.png", frame.at(kBowlPoint) + offRight, 3, 0.8f);
    m_spoon = frame.prop("Common_Fry_Spoon_Icon.png", 1300, 251, 8);
    frame.addMoreAppsButton();

    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

void VadaPav_View_3::onTouchBegan(Vec2 p) {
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
            pickVada(p);
            break;
        case 4:
            frame.pickUp(m_spoon, p, -1);
            break;
        default:
            break;
    }
}

// Any vada not yet in the pan, moving or not; of overlapping vadas the last
// one follows the finger. A dipped vada stays in the pan: dipping it again
// would count it twice and leave another one raw.
void VadaPav_View_3::pickVada(Vec2 p) {
    int taken = 0;
    for (int i = 0; i < kVadas; ++i) {
        if (!m_dipped[i] && m_vadas[i]->getBoundingBox().containsPoint(p)) {
            frame.take(m_vadas[i], 11);
            taken = i + 1;
        }
    }
    if (taken > 0) {
        m_pickedVada = taken;
        // The finger wins over a slide-in or a way back still running.
        vada(taken)->stopAllActions();
    }
}

void VadaPav_View_3::onTouchMoved(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            frame.follow(p);
            break;
        case 2:
            frame.follow(p);
            m_probe->setPosition(p.x - 200, p.y + 60);
            if (m_probe->getBoundingBox().intersectsRect(m_fire->getBoundingBox())) {
                lightStove();
            }
            break;
        case 3:
            frame.follow(p);
            if (frame.rectAt(kBatterArea).containsPoint(p)) {
                dip(m_pickedVada);
            }
            break;
        case 4:
            moveSpoon(p);
            break;
        default:
            break;
    }
}

void VadaPav_View_3::onTouchEnded(Vec2 p) {
    frame.logTouch(p);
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
            frame.release(moveTo(0.5, frame.at(kVadaSpots[m_pickedVada - 1])));
            m_pickedVada = 0;
            break;
        case 4:
            // A spoon that carries a vada stays where the finger left it,
            // still held: the next move brings both to the finger.
            if (!m_carrying) {
                frame.release(moveTo(0.5, frame.at(kSpoonHome)));
            }
            break;
        default:
            break;
    }
}

void VadaPav_View_3::celebrate(Vec2 at, float d) {
    frame.particleLayer->showParticle(at, false, d);
}

void VadaPav_View_3::pourOil() {
    const Vec2 pour = frame.at(kOilPour);
    m_oilBottle->runAction(sequence(moveTo(0.3, pour), rotateTo(0.2, -60), delay(0.8), rotateTo(0.2, 0),
                                    moveTo(0.5, {kExitX, pour.y})));
    m_oilStream->runAction(sequence(delay(0.5), show(), delay(0.8), hide()));
    m_oilInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 1.0f)));
    m_lighter->runAction(slideInAfter(1, frame.at(kLighterHome)));
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(m_oilInPan->getPosition(), 1.0f);
}

void VadaPav_View_3::lightStove() {
    frame.beginSuccess();
    const Vec2 leaving = frame.at(kLighterLeaving);
    m_lighter->runAction(sequence(moveTo(0.3, leaving), delay(0.5), moveTo(0.5, {kExitX, leaving.y})));
    m_fire->runAction(sequence(delay(0.5), show()));
    frame.simmer(*this, m_oilInPan->getPosition(), 3, 0.5f);
    frame.endDrag();

    const Vec2 bowl = frame.at(kBowlPoint), batter = frame.at(kBatterPoint);
    const Vec2 plate = frame.at(kPlatePoint);
    m_bowlBack->runAction(slideInAfter(1.2, bowl));
    m_bowlFront->runAction(slideInAfter(1.2, bowl));
    m_batter->runAction(slideInAfter(1.2, batter));
    m_plate->runAction(slideInAfter(1.2, plate));
    for (int i = 0; i < kVadas; ++i) {
        m_vadas[i]->runAction(slideInAfter(1.2, frame.at(kVadaSpots[i])));
    }
    frame.hintLayer->OneWayHint(1.2f, plate, batter);
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(m_oilInPan->getPosition(), 1.0f);
}

void VadaPav_View_3::dip(int number) {
    Sprite* v = vada(number);
    m_dipped[number - 1] = true;
    frame.endDrag();
    // Behind the bowl's rim while it dips.
    v->setLocalZOrder(9);
    m_bowlFront->setLocalZOrder(10);

    const PanSpot& spot = kPanSpots[std::min(m_friedCount, kVadas - 1)];
    const Vec2 top = frame.at(kDipTop);
    v->setPosition(top);
    v->runAction(sequence(moveTo(0.2, frame.at(kDipBottom)), moveTo(0.2, top), moveTo(0.4, frame.at(spot.a)),
                          moveTo(0.4, frame.at(spot.b))));
    v->runAction(sequence(delay(2.2), animate(friedPictures(), spot.browning)));

    TouchOff();
    const bool fifth = m_friedCount == kVadas - 1;
    frame.after("TouchOn", fifth ? 2.2f : 1.2f, [this] { TouchOn(); });
    frame.after("changeVadaCount", 1.2f, [this] { changeVadaCount(); });
}

void VadaPav_View_3::changeVadaCount() {
    ++m_friedCount;
    if (m_friedCount < kVadas) {
        frame.hintLayer->HideHandHint();
        frame.hintLayer->OneWayHint(0.3f, frame.at(kPlatePoint), frame.at(kBatterPoint));
        return;
    }
    celebrate(m_oilInPan->getPosition(), 0.5f);
    frame.after("chnageSeqNo", 0.5f, [this] { chnageSeqNo(); });
    // Bowl and batter leave right; the plate moves in where the bowl was.
    const Vec2 bowl = frame.at(kBowlPoint), batter = frame.at(kBatterPoint);
    const Vec2 plate = frame.at(kPlatePoint);
    m_bowlBack->runAction(moveTo(0.5, {bowl.x + 800, bowl.y}));
    m_bowlFront->runAction(moveTo(0.5, {bowl.x + 800, bowl.y}));
    m_batter->runAction(moveTo(0.5, {batter.x + 800, batter.y}));
    m_plate->runAction(moveTo(0.5, {plate.x - 200, plate.y}));
    m_spoon->runAction(slideInAfter(0.5, frame.at(kSpoonHome)));
    frame.hintLayer->HideHandHint();
    frame.hintLayer->OneWayHint(0.3f, frame.at(kSpoonHome), m_oilInPan->getPosition());
}

void VadaPav_View_3::moveSpoon(Vec2 p) {
    frame.follow(p);
    m_probe->setPosition(p.x - 110, p.y);
    const Rect bowlOfSpoon = m_probe->getBoundingBox();
    if (!m_carrying) {
        // Scoop: only a vada still in the pan (not yet served).
        for (int i = 0; i < kVadas; ++i) {
            if (m_vadas[i]->getOpacity() == 255 && m_vadas[i]->getBoundingBox().intersectsRect(bowlOfSpoon)) {
                m_carrying = true;
                m_pickedVada = i + 1;
            }
        }
        return;
    }
    vada(m_pickedVada)->setPosition(m_probe->getPosition());
    if (bowlOfSpoon.intersectsRect(frame.rectAt(kServingArea))) {
        serve();
    }
}

void VadaPav_View_3::serve() {
    m_carrying = false;
    frame.endDrag();
    Sprite* v = vada(m_pickedVada);
    // Its place on the plate, which moved 200 left.
    v->runAction(moveTo(0.2, frame.at(kVadaSpots[m_pickedVada - 1]) - Vec2(200, 0)));
    v->setOpacity(kServedOpacity);
    m_spoon->runAction(moveTo(0.2, frame.at(kSpoonHome)));
    m_pickedVada = 0;
    m_probe->setPosition(100000, 100000);

    const bool allServed = std::all_of(m_vadas.begin(), m_vadas.end(),
                                       [](Sprite* s) { return s->getOpacity() == kServedOpacity; });
    if (allServed) {
        frame.beginSuccess();
        celebrate(m_plate->getPosition(), 0.2f);
        frame.after("chnageSeqNo", 0.5f, [this] { chnageSeqNo(); });
    }
}
