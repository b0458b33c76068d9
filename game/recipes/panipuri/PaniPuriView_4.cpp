// Pani puri, view 4: peeling and mashing the potato.
#include "recipes/panipuri/PaniPuriView_4.h"

#include "engine/Actions.h"

#include <string>

using namespace engine;

namespace {

// Fixed points, design space.
constexpr Vec2 kBoard{526, 246};
constexpr OffsetPoint kPotatoStart{{396, 572}, {100, -300}};
// Where the peeler starts each stroke; after the last it lies far off screen.
constexpr OffsetPoint kStrokeStarts[PaniPuriView_4::kPeelStrokes] = {
    {{350, 566}, {100, -300}},  // 1
    {{339, 506}, {100, -200}},  // 2
    {{364, 607}, {100, -300}},  // 3
    {{367, 446}, {100, -150}},  // 4
    {{30067, 446}, {0, 0}},     // 5
};
constexpr Vec2 kPlateStart{1300, 240};
constexpr Vec2 kPlateHome{844, 240};
constexpr Vec2 kMasherStart{-300, 333};
constexpr Vec2 kMasherHome{213, 333};
constexpr Vec2 kMashingPoint{579, 411};
constexpr Vec2 kMasherArea{417, 260};  // the drop area's origin; 200 x 200 screen units
constexpr float kMasherAreaSize = 200;

constexpr float kStrokeLength = 160;  // screen units
constexpr float kShift = 150;         // screen units the potato and the board move left after peeling
constexpr int kMashBeats = 5;
constexpr float kMasherExitX = 1300;  // screen units
constexpr float kBoardExitX = -400;   // screen units

}  // namespace

std::unique_ptr<PaniPuriView_4> PaniPuriView_4::create() {
    return buildLayer<PaniPuriView_4>();
}

std::unique_ptr<Scene> PaniPuriView_4::createScene() {
    return sceneWith<PaniPuriView_4>();
}

bool PaniPuriView_4::init() {
    frame.build(*this, kName);
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { frame.follow(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    scheduleUpdate();
    TouchOn();
    ViewFrame::Pictures pictures{"panipuri.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    return true;
}

void PaniPuriView_4::createProps() {
    m_cuttingBoard = frame.prop("Common_Board.png", kBoard);
    m_potato = frame.prop("VadapavView_Potato_1.png", 0, 0);
    m_potato->setPosition(frame.at(kPotatoStart));
    m_peeler = frame.prop("EatingView_Peeler.png", 0, 0);
    m_peeler->setPosition(frame.at(kStrokeStarts[0]));
    m_peeler->setRotation(-90);
    m_plate = frame.prop("VadaPavView_plate.png", kPlateStart);
    m_masher = frame.prop("VadaPavView_PotatoMasher.png", kMasherStart);
}

void PaniPuriView_4::changePotatoTexture() {
    ++m_potatoStage;
    m_potato->setTexture("VadapavView_Potato_" + std::to_string(m_potatoStage) + ".png");
}

// --- touches -------------------------------------------------------------------

void PaniPuriView_4::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    switch (frame.seqNo()) {
        case 1:
            if (m_potatoStage < kPeelStrokes && m_peeler->numberOfRunningActions() == 0 &&
                m_peeler->getBoundingBox().containsPoint(p)) {
                peelStroke();
            }
            break;
        case 2:
            frame.pickUp(m_potato, p, 2);
            break;
        case 3:
            frame.pickUp(m_masher, p, 3);
            break;
        default:
            break;
    }
}

void PaniPuriView_4::onTouchEnded(Vec2 p) {
    frame.logTouch(p);
    switch (frame.seqNo()) {
        case 2:
            if (frame.drop(p, *m_plate, moveTo(0.5, frame.at(kPotatoStart)))) {
                potatoToPlate();
            }
            break;
        case 3: {
            const Rect area(kMasherArea.x * frame.POSX, kMasherArea.y * frame.POSY, kMasherAreaSize,
                            kMasherAreaSize);
            if (frame.drop(p, area, moveTo(0.5, frame.at(kMasherHome)))) {
                mash();
            }
            break;
        }
        default:
            break;
    }
}

// --- steps ---------------------------------------------------------------------

// Step 1, one tap: the peeler strokes along the potato, which shows less skin,
// and waits at the next stroke's start. The fifth stroke ends the peeling:
// the potato and the board move aside and the plate comes in.
void PaniPuriView_4::peelStroke() {
    const int stage = m_potatoStage;
    playSound("potato_peel.mp3");
    const Vec2 from = m_peeler->getPosition();
    m_peeler->runAction(sequence(easeOut(moveTo(0.5, {from.x + kStrokeLength, from.y}), 1.0f),
                                 callFunc([this] { changePotatoTexture(); }),
                                 place(frame.at(kStrokeStarts[stage]))));
    if (stage != kPeelStrokes - 1) {
        return;
    }
    frame.beginSuccess();
    const Vec2 potatoAt = m_potato->getPosition();
    const Vec2 plateHome = frame.at(kPlateHome);
    for (Sprite* s : {m_potato, m_cuttingBoard}) {
        s->runAction(sequence(delay(0.5), moveTo(0.3, {s->getPositionX() - kShift, s->getPositionY()})));
    }
    m_plate->runAction(sequence(delay(0.5), moveTo(0.3, plateHome)));
    frame.after("changeSeqNo", 1.3f, [this] { changeSeqNo(); });
    frame.particleLayer->showParticle(potatoAt, false, 0.9f);
    frame.hintLayer->OneWayHint(1.5f, {potatoAt.x - kShift, potatoAt.y}, plateHome);
}

// Step 2: the potato lands on the plate and rides it to the middle; the board
// leaves and the masher comes in.
void PaniPuriView_4::potatoToPlate() {
    const Vec2 onPlate{kPlateHome.x * frame.POSX - 10, kPlateHome.y * frame.POSY + 30};
    m_potato->runAction(
        sequence(moveTo(0.3, onPlate), delay(0.2), moveTo(0.5, {onPlate.x - 250, onPlate.y})));
    m_plate->runAction(
        sequence(delay(0.5), moveTo(0.5, {kPlateHome.x * frame.POSX - 250, kPlateHome.y * frame.POSY})));
    m_cuttingBoard->runAction(
        sequence(delay(0.3), moveTo(0.5, {kBoardExitX, m_cuttingBoard->getPositionY()})));
    m_masher->runAction(sequence(delay(1.3), moveTo(0.3, frame.at(kMasherHome))));
    frame.particleLayer->showParticle(onPlate, false, 0.4f);
    frame.after("changeSeqNo", 1.3f, [this] { changeSeqNo(); });
}

// Step 3: five beats of the masher, one picture of the potato each, then the
// masher leaves.
void PaniPuriView_4::mash() {
    const Vec2 work = frame.at(kMashingPoint);
    m_masher->setPosition(work);
    m_potato->runAction(repeat(sequence(callFunc([this] { changePotatoTexture(); }), delay(1)), kMashBeats));
    m_masher->runAction(repeat(jumpTo(1, work, 10, 1), kMashBeats));
    m_masher->runAction(sequence(delay(5), moveTo(0.5, {kMasherExitX, work.y})));
    frame.particleLayer->showParticle(m_potato->getPosition(), false, 5.0f);
    frame.after("changeSeqNo", 6.5f, [this] { changeSeqNo(); });
}
