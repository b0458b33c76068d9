// The chopping board.
#include "shared/stations/Chopping.h"

#include "app/GameState.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "shared/ViewFrame.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kBoard{526, 246};
constexpr Vec2 kKnifeHome{867, 357};
constexpr Vec2 kPlateStart{-137, 240};
constexpr Vec2 kPlateHome{137, 247};
constexpr Vec2 kOnPlate{145, 270};
constexpr OffsetPoint kVegetableHome{{396, 572}, {100, -300}};

// The knife's cut path, points 1 to 11: 1..3 the half cut of vegetable 1,
// 4..11 the chop.
constexpr Vec2 kCutPath[] = {{503, 295}, {504, 227}, {505, 179}, {443, 299}, {439, 271}, {443, 211},
                             {550, 276}, {554, 255}, {554, 189}, {448, 252}, {684, 252}};

constexpr float kKnifeScale = 0.7f;
// Screen units: where the knife leaves to, how far plate and vegetable go left.
constexpr float kKnifeExitX = 1200;
constexpr float kLeaveLeft = 500;

constexpr int kWhole = 1;
constexpr int kHalfCut = 2;
constexpr int kChopped = 4;
constexpr float kChopTime = 4.5f;  // from the drop until the plate step

// Tag of a prop's way home after a miss: taking the prop again ends it.
constexpr int kWayHomeTag = 1;

StepTable::WayHome wayHome(Vec2 to, float after) {
    return [to, after] {
        auto way = sequence(delay(after), moveTo(0.5, to));
        way->setTag(kWayHomeTag);
        return way;
    };
}

// Gives sprite another picture, as a step of a sequence.
ActionPtr picture(Sprite* sprite, std::string file) {
    return callFunc([sprite, file] { sprite->setTexture(file); });
}
}  // namespace

std::string Chopping::vegetableFile(int vegetable, int stage) {
    return "veg_" + std::to_string(std::clamp(vegetable, 1, kVegetables)) + "_" + std::to_string(stage) +
           ".png";
}

// The accent of this vegetable's chop: sparks from the chilli, a flutter of
// coriander leaves; the onion and the tomato show their pieces alone.
Particle::Accent Chopping::accent() const {
    switch (m_number) {
        case 3:
            return Particle::Accent::Sparks;
        case 4:
            return Particle::Accent::Leaves;
        default:
            return Particle::Accent::None;
    }
}

void Chopping::build(ViewFrame& frame, const Description& description) {
    m_frame = &frame;
    m_description = description;
    m_number = WHichBhel_VegCutting;
    m_cuts = m_number == 1 ? 0 : 1;
    frame.prop("Common_Board.png", kBoard);
    m_vegetable = frame.prop(vegetableFile(m_number, kWhole), 0, 0);
    m_vegetable->setPosition(frame.at(kVegetableHome));
    m_plate = frame.prop("Common_plate.png", kPlateStart);
    m_knife = frame.prop("Common_Knife_icon.png", kKnifeHome, 0, kKnifeScale);
    frame.hintLayer->OneWayHint(0.3f, m_knife->getPosition(), m_vegetable->getPosition());
}

// Both props are taken even while they move (the knife on its half cut's
// path, either on its way home); a step whose success is under way takes no
// pick-up: a knife taken during the chop would still be held when the plate
// step begins.
void Chopping::addSteps(int first, std::function<void()> advance) {
    m_advance = std::move(advance);
    ViewFrame& frame = *m_frame;
    auto& steps = frame.steps;
    if (m_description.quietUnderOverlays) {
        steps.ignoreTouchesWhen([](Vec2) { return isLoadingScreen || isExitShow; });
    }
    // The finger wins over the way home, which would pull the prop away from
    // it (and a vegetable off the plate after a later hit).
    auto endWayHome = [](Sprite* prop) { return [prop](Vec2) { prop->stopActionByTag(kWayHomeTag); }; };

    auto& knife = steps.at(first, m_knife)
                      .keepZ()
                      .evenWhileMoving()
                      .onto(*m_vegetable)
                      .portions(m_cuts, kCutsToChop)
                      .onTaken(endWayHome(m_knife))
                      .onMoved([this](Vec2) { m_knife->setTexture("Common_Knife_use.png"); })
                      .then([this](Vec2) { knifeOnVegetable(); });
    if (m_description.knifeGoesHome) {
        knife.home(wayHome(frame.at(kKnifeHome), 0.5f)).onMissed([this](Vec2) {
            m_knife->setTexture("Common_Knife_icon.png");
        });
    } else {
        knife.home([] { return delay(0); });  // it stays where it fell
    }
    steps.at(first + 1, m_vegetable)
        .keepZ()
        .evenWhileMoving()
        .onto(*m_plate)
        .home(wayHome(frame.at(kVegetableHome), m_description.vegetableHomeAfter))
        .onTaken(endWayHome(m_vegetable))
        .onMoved([this](Vec2) { m_vegetable->setLocalZOrder(4); })
        .then([this](Vec2) { toPlate(); });
    steps.logTouchWith([](Vec2) {});  // the chopping views write no touch line
}

void Chopping::knifeOnVegetable() {
    ++m_cuts;
    if (m_cuts == 1) {
        firstCut();
    } else if (m_cuts == kCutsToChop) {
        chop();
    }
}

// Vegetable 1's first knife drop: a half cut; the knife waits on the board
// for the next drop, and no hint follows.
void Chopping::firstCut() {
    ViewFrame& frame = *m_frame;
    auto to = [&frame](int point) { return moveTo(0.5, frame.at(kCutPath[point - 1])); };
    m_knife->runAction(sequence(to(1), delay(m_description.firstCutPause), to(2), sounds::when(sounds::chop),
                                delay(0.1), to(3), sounds::when(sounds::chop)));
    m_vegetable->runAction(sequence(delay(1.6), picture(m_vegetable, vegetableFile(m_number, kHalfCut))));
}

// The chop: the knife works across the vegetable and leaves; the plate comes
// in for the next step.
void Chopping::chop() {
    ViewFrame& frame = *m_frame;
    auto to = [&frame](int point) { return moveTo(0.5, frame.at(kCutPath[point - 1])); };
    const auto chopped = [] { return sounds::when(sounds::chop); };  // the blade reaches the board
    m_knife->runAction(sequence(to(4), to(5), to(6), chopped(), delay(0.1), to(7), to(8), to(9), chopped(),
                                picture(m_knife, "Common_Knife_rot.png"), delay(0.1), to(10), to(11)));
    m_knife->runAction(sequence(delay(kChopTime), moveTo(0.3, {kKnifeExitX, frame.at(kKnifeHome).y}),
                                picture(m_knife, "Common_Knife_icon.png")));
    m_vegetable->runAction(
        sequence(delay(kChopTime), picture(m_vegetable, vegetableFile(m_number, kChopped))));
    const Vec2 plateHome = frame.at(kPlateHome);
    m_plate->runAction(sequence(delay(kChopTime), moveTo(0.5, plateHome)));
    frame.celebrate(m_vegetable->getPosition(), kChopTime, accent());
    frame.hintLayer->OneWayHint(kChopTime, m_vegetable->getPosition(), plateHome);
    frame.after("changeSeqNo", kChopTime, m_advance);
}

// The chopped vegetable settles on the plate and both leave to the left.
void Chopping::toPlate() {
    ViewFrame& frame = *m_frame;
    const Vec2 gone = frame.at(kPlateHome) - Vec2{kLeaveLeft, 0};
    m_vegetable->runAction(sequence(delay(0.3), moveTo(0.5, frame.at(kOnPlate))));
    for (Sprite* s : {m_plate, m_vegetable}) {
        s->runAction(sequence(delay(2.5), moveTo(0.5, gone)));
    }
    frame.celebrate(m_plate->getPosition(), m_description.plateCelebration, accent());
    frame.after("changeSeqNo", 2.5f, m_advance);
}
