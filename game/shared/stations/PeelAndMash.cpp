// The potato station: peel, onto the plate, mash.
#include "shared/stations/PeelAndMash.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

using namespace engine;

namespace {
constexpr float kStroke = 160;       // screen units the peeler slides per stroke
constexpr float kShift = 150;        // screen units the potato and the board move aside once peeled
constexpr Vec2 kOnPlate{-10, 30};    // screen units: the potato on the plate, from the plate's target
constexpr float kToMiddle = 250;     // screen units the plate carries the potato to the left
constexpr float kBoardExitX = -400;  // screen units
constexpr float kPeeledSeconds = 1.3f;
constexpr float kOnPlateSeconds = 1.3f;
constexpr float kMashSeconds = 6.5f;
}  // namespace

void PeelAndMash::build(ViewFrame& frame, const Description& description) {
    m_frame = &frame;
    m_d = description;
    m_stage = m_d.firstStage;
    m_board = frame.prop(m_d.board, m_d.boardAt);
    m_potato = frame.prop(potatoPicture(m_stage < 1 ? 1 : m_stage), Vec2{});
    m_potato->setPosition(frame.at(m_d.potatoStart));
    m_peeler = frame.prop(m_d.peeler, Vec2{});
    m_peeler->setPosition(frame.at(m_d.peelPoses[0]));
    m_peeler->setRotation(-90);
    m_plate = frame.prop(m_d.plate, m_d.plateStart);
}

void PeelAndMash::addMasher() {
    m_masher = m_frame->prop(m_d.masher, m_d.masherStart);
}

void PeelAndMash::addSteps(int firstStep, Choreography choreography) {
    m_c = std::move(choreography);
    ViewFrame& frame = *m_frame;
    frame.steps.at(firstStep, m_peeler)
        .tap()
        .only([this](Vec2) { return m_stage < kPeeled; })
        .then([this](Vec2) { peel(); });
    frame.steps.at(firstStep + 1, m_potato)
        .raise(2)
        .onto(*m_plate)
        .home(StepTable::slideTo(frame.at(m_d.potatoStart), 0.5))
        .then([this](Vec2) { potatoToPlate(); });
    frame.steps.at(firstStep + 2, m_masher)
        .raise(3)
        .into(frame.rectAt(m_d.mashArea))
        .home(StepTable::slideTo(frame.at(m_d.masherHome), 0.5))
        .then([this](Vec2) { mash(); });
}

void PeelAndMash::changePotatoTexture() {
    ++m_stage;
    m_potato->setTexture(potatoPicture(m_stage));
    if (m_d.mashBeatSound && m_stage > kPeeled) {
        playSound(m_d.mashBeatSound);
    }
}

std::string PeelAndMash::potatoPicture(int stage) const {
    return numberedPicture(m_d.potatoPictures, stage);
}

void PeelAndMash::celebrate(Vec2 at, float delay, Particle::Accent accent) {
    if (m_d.celebrates) {
        m_frame->celebrate(at, delay, accent);
    }
}

// One tap, one stroke: the peeler slides along the potato, which shows less
// skin, and waits at its next pose. The stroke that peels the potato also
// moves it and the board aside and brings the plate in.
void PeelAndMash::peel() {
    ViewFrame& frame = *m_frame;
    const int stage = m_stage;
    playSound("potato_peel.mp3");
    const Vec2 from = m_peeler->getPosition();
    m_peeler->runAction(sequence(easeOut(moveTo(0.5, {from.x + kStroke, from.y}), 1.0f),
                                 callFunc([this] { changePotatoTexture(); }),
                                 place(frame.at(m_d.peelPoses[stage]))));
    if (stage + 1 != kPeeled) {
        return;
    }
    frame.beginSuccess();
    const Vec2 potatoAt = m_potato->getPosition();
    const Vec2 plate = frame.at(m_d.plateTarget);
    for (Sprite* s : {m_potato, m_board}) {
        s->runAction(sequence(delay(0.5), moveTo(0.3, {s->getPositionX() - kShift, s->getPositionY()})));
    }
    m_plate->runAction(sequence(delay(0.5), moveTo(0.3, plate)));
    frame.after("changeSeqNo", kPeeledSeconds, m_c.changeSeqNo);
    celebrate(potatoAt, 0.9f);
    frame.hintLayer->OneWayHint(1.5f, {potatoAt.x - kShift, potatoAt.y}, plate);
}

// The potato lands on the plate and rides it to the middle; the board leaves
// and the masher comes in.
void PeelAndMash::potatoToPlate() {
    ViewFrame& frame = *m_frame;
    const Vec2 target = frame.at(m_d.plateTarget);
    const Vec2 onPlate = target + kOnPlate;
    m_potato->runAction(
        sequence(moveTo(0.3, onPlate), delay(0.2), moveTo(0.5, {onPlate.x - kToMiddle, onPlate.y})));
    m_plate->runAction(sequence(delay(0.5), moveTo(0.5, {target.x - kToMiddle, target.y})));
    m_board->runAction(sequence(delay(0.3), moveTo(0.5, {kBoardExitX, m_board->getPositionY()})));
    m_masher->runAction(sequence(delay(1.3), moveTo(0.3, frame.at(m_d.masherHome))));
    celebrate(onPlate, 0.4f, Particle::Accent::Puff);  // the boiled potato steams
    frame.after("changeSeqNo", kOnPlateSeconds, m_c.changeSeqNo);
    if (m_c.potatoOnPlate) {
        m_c.potatoOnPlate();
    }
}

// Five beats of the masher, one mashed picture each, one a second; then the
// masher leaves to the right.
void PeelAndMash::mash() {
    ViewFrame& frame = *m_frame;
    const Vec2 work = frame.at(m_d.masherWork);
    m_masher->setPosition(work);
    m_potato->runAction(repeat(sequence(callFunc([this] { changePotatoTexture(); }), delay(1)), kMashBeats));
    m_masher->runAction(repeat(jumpTo(1, work, 10, 1), kMashBeats));
    m_masher->runAction(sequence(delay(kMashBeats), moveTo(0.5, {m_d.masherExitX, work.y})));
    celebrate(m_potato->getPosition(), 5.0f, Particle::Accent::Puff);
    frame.after("changeSeqNo", kMashSeconds, m_c.changeSeqNo);
    if (m_c.mashing) {
        m_c.mashing();
    }
}
