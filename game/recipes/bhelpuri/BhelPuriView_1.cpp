// Bhel puri, view 1: chopping one vegetable.
#include "recipes/bhelpuri/BhelPuriView_1.h"

#include "app/GameState.h"
#include "engine/Actions.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kBoard{526, 246};
constexpr Vec2 kPlateStart{-137, 240};
constexpr Vec2 kPlateTarget{137, 247};
constexpr Vec2 kVegetableOnPlate{145, 270};
constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kFirstCut[] = {{503, 295}, {504, 227}, {505, 179}};   // cut points 1 to 3
constexpr Vec2 kCutAcross[] = {{443, 299}, {439, 271}, {443, 211}};  // 4 to 6
constexpr Vec2 kCutAlong[] = {{550, 276}, {554, 255}, {554, 189}};   // 7 to 9
constexpr Vec2 kCutThrough[] = {{448, 252}, {684, 252}};             // 10, 11

constexpr float kKnifeScale = 0.7f;
constexpr float kExitRightX = 1200;  // screen units: where the knife leaves to
constexpr float kExitLeft = -500;    // screen units, added to the plate target's x
constexpr int kWhole = 1;
constexpr int kHalfCut = 2;
constexpr int kCut = 4;

// The cut counter starts at 0 for vegetable 1 and at 1 for the others, so
// only vegetable 1 has a knife drop that makes the count 1: its half cut.
constexpr int kHalfCutCount = 1;

// Tag of a prop's way home after a miss: taking the prop again ends it.
constexpr int kWayHomeTag = 1;

ActionPtr wayHome(Vec2 home) {
    auto way = sequence(delay(0.5), moveTo(0.5, home));
    way->setTag(kWayHomeTag);
    return way;
}
}  // namespace

std::unique_ptr<BhelPuriView_1> BhelPuriView_1::create() {
    return buildLayer<BhelPuriView_1>();
}

std::unique_ptr<Scene> BhelPuriView_1::createScene() {
    return sceneWith<BhelPuriView_1>();
}

std::string BhelPuriView_1::vegetableFile(int vegetable, int stage) {
    if (stage == kHalfCut) {
        return "veg_1_2.png";  // only vegetable 1 is cut in two goes
    }
    char name[32];
    std::snprintf(name, sizeof name, stage == kWhole ? "veg_%d_1.png" : "veg_%d_4.png",
                  std::clamp(vegetable, 1, kVegetables));
    return name;
}

bool BhelPuriView_1::init() {
    frame.build(*this, kName);
    frame.addCommonPictures({"bhel.png"});
    m_vegetableNumber = WHichBhel_VegCutting;
    m_cutCount = m_vegetableNumber == 1 ? 0 : kHalfCutCount;
    createProps();
    TouchOn();
    return true;
}

void BhelPuriView_1::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    frame.prop("Common_Board.png", kBoard);
    m_vegetable = frame.prop(vegetableFile(m_vegetableNumber, kWhole), 0, 0);
    m_vegetable->setPosition(396 * X + 100, 572 * Y - 300);
    m_plate = frame.prop("Common_plate.png", kPlateStart);
    m_knife = frame.prop("Common_Knife_icon.png", kKnifeHome, 0, kKnifeScale);
    frame.hintLayer->OneWayHint(0.3f, m_knife->getPosition(), m_vegetable->getPosition());
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

void BhelPuriView_1::setVegetableStage(int stage) {
    m_vegetable->setTexture(vegetableFile(m_vegetableNumber, stage));
}

// --- touches -------------------------------------------------------------------

void BhelPuriView_1::onTouchBegan(Vec2 p) {
    if (isLoadingScreen || isExitShow) {
        return;
    }
    frame.pressMoreApps(p);
    // Moving props may be taken; a prop whose step is already under way may not.
    Sprite* prop = frame.seqNo() == 1 ? m_knife : frame.seqNo() == 2 ? m_vegetable : nullptr;
    if (prop && !frame.isSuccessPending() && prop->getBoundingBox().containsPoint(p)) {
        // The finger wins over the way home, which would pull the prop away
        // from it (and a vegetable off the plate after a later hit).
        prop->stopActionByTag(kWayHomeTag);
        frame.take(prop, -1);
    }
}

void BhelPuriView_1::onTouchMoved(Vec2 p) {
    if (!frame.dragged()) {
        return;
    }
    frame.follow(p);
    if (frame.seqNo() == 1) {
        m_knife->setTexture("Common_Knife_use.png");
    } else {
        m_vegetable->setLocalZOrder(4);
    }
}

void BhelPuriView_1::onTouchEnded(Vec2 p) {
    if (!frame.dragged()) {
        return;
    }
    const float X = frame.POSX, Y = frame.POSY;
    if (frame.seqNo() == 1) {
        const Vec2 home = frame.at(kKnifeHome);
        if (!frame.drop(p, *m_vegetable, wayHome(home))) {
            m_knife->setTexture("Common_Knife_icon.png");
            return;
        }
        if (++m_cutCount == kHalfCutCount) {
            firstCut();
        } else {
            cut();
        }
        return;
    }
    const Vec2 home{396 * X + 100, 572 * Y - 300};
    if (frame.drop(p, *m_plate, wayHome(home))) {
        toPlate();
    }
}

// --- steps ---------------------------------------------------------------------

// Vegetable 1's first knife drop: a half cut, and the knife waits on the board
// for the next drop.
void BhelPuriView_1::firstCut() {
    frame.endSuccess();
    auto at = [this](Vec2 d) { return frame.at(d); };
    m_knife->runAction(sequence(moveTo(0.5, at(kFirstCut[0])), delay(0.2), moveTo(0.5, at(kFirstCut[1])),
                                delay(0.1), moveTo(0.5, at(kFirstCut[2]))));
    m_vegetable->runAction(sequence(delay(1.6), callFunc([this] { setVegetableStage(kHalfCut); })));
}

// The cut proper: the knife works across the vegetable and leaves; the plate
// comes in for the next step. The knife is not taken again until then (a
// second cut would end the visit without the plate step), so the cut counter
// stops here.
void BhelPuriView_1::cut() {
    auto at = [this](Vec2 d) { return frame.at(d); };
    std::vector<ActionPtr> strokes;
    for (const Vec2& c : kCutAcross) {
        strokes.push_back(moveTo(0.5, at(c)));
    }
    strokes.push_back(delay(0.1));
    for (const Vec2& c : kCutAlong) {
        strokes.push_back(moveTo(0.5, at(c)));
    }
    strokes.push_back(callFunc([this] { m_knife->setTexture("Common_Knife_rot.png"); }));
    strokes.push_back(delay(0.1));
    for (const Vec2& c : kCutThrough) {
        strokes.push_back(moveTo(0.5, at(c)));
    }
    m_knife->runAction(sequence(std::move(strokes)));
    m_knife->runAction(sequence(delay(4.5), moveTo(0.3, {kExitRightX, kKnifeHome.y * frame.POSY}),
                                callFunc([this] { m_knife->setTexture("Common_Knife_icon.png"); })));
    m_vegetable->runAction(sequence(delay(4.5), callFunc([this] { setVegetableStage(kCut); })));
    m_plate->runAction(sequence(delay(4.5), moveTo(0.5, at(kPlateTarget))));
    const Vec2 vegetableAt = m_vegetable->getPosition();
    frame.particleLayer->showParticle(vegetableAt, false, 4.5f);
    frame.hintLayer->OneWayHint(4.5f, vegetableAt, at(kPlateTarget));
    frame.after("changeSeqNo", 4.5f, [this] { changeSeqNo(); });
}

// The cut vegetable settles on the plate and both leave to the left.
void BhelPuriView_1::toPlate() {
    const Vec2 leftOut{kPlateTarget.x * frame.POSX + kExitLeft, kPlateTarget.y * frame.POSY};
    m_vegetable->runAction(sequence(delay(0.3), moveTo(0.5, frame.at(kVegetableOnPlate))));
    for (Sprite* s : {m_plate, m_vegetable}) {
        s->runAction(sequence(delay(2.5), moveTo(0.5, leftOut)));
    }
    frame.particleLayer->showParticle(m_plate->getPosition(), false, 1);
    frame.after("changeSeqNo", 2.5f, [this] { changeSeqNo(); });
}
