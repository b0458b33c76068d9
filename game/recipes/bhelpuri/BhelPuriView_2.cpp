// Bhel puri, view 2: boiling the potato and the chickpeas.
#include "recipes/bhelpuri/BhelPuriView_2.h"

#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kSpoonStart{1316, 426};
constexpr Vec2 kPan{211, 331};
constexpr Vec2 kWater{207, 330};
constexpr Vec2 kPanContent{210, 337};
constexpr Vec2 kLighterHome{736, 285};
constexpr Vec2 kLighterRest{504, 175};
constexpr Vec2 kPlateTarget{644, 232};
constexpr Vec2 kChickpeaBowlHome{644, 232};
constexpr Vec2 kPourPoint{233, 491};
constexpr Vec2 kSpoonScoop[] = {{316, 426}, {745, 328}};
constexpr Vec2 kContentScoop[] = {{231, 347}, {639, 272}};

// Screen units.
constexpr float kOffRight = 600;      // added to a scaled x: waiting off-screen right
constexpr float kContentsAbove = 20;  // the potato and the chickpeas ride above their container
constexpr float kExitX = 1300;        // where the lighter leaves to
constexpr float kSpoonExitX = 1200;

constexpr float kSpoonScale = 0.8f;
constexpr float kTilt = -60;

// The spoon's waiting spot, right of the table.
constexpr OffsetPoint kSpoonSpot{{844, 240}, {50, 0}};
// Where the containers wait off-screen right, and leave to.
constexpr OffsetPoint kWaitingRight{kPlateTarget, {kOffRight, 0}};

// Tip the prop over the pan and bring it back to its waiting point.
ActionPtr pourAndBack(Vec2 pourPoint, Vec2 waitingPoint) {
    return sequence(moveTo(0.5, pourPoint), rotateTo(0.3, kTilt), delay(1), rotateTo(0.3, 0), delay(0.2),
                    moveTo(0.5, waitingPoint));
}

constexpr auto kPictures = ViewFrame::Pictures{"bhel.png"};
}  // namespace

// The steps: the lighter to the burner, the potato into the water, the
// spoon scoops it out, the chickpeas in, the spoon scoops them out.
void BhelPuriView_2::declareSteps() {
    auto& steps = frame.steps;
    // The flame goes with the finger from the pick-up, so the lighter
    // lights only where its flame is carried; a lighter that missed stays
    // where it was let go.
    steps.at(1, m_lighter)
        .keepZ()
        .anywhere()
        .closesStepWhen([this] { return m_burner.tipOnFire(); })
        .onTaken([this](Vec2 p) { placeTip(p); })
        .onMoved([this](Vec2 p) { placeTip(p); })
        .then([this](Vec2) { tryLighting(); });
    // A container is taken by itself or by what is in it, unless both are
    // still moving; what is in it rides above it, a bowl's front with it.
    const struct {
        int step;
        Sprite* container;
        Sprite* contents;
        Sprite* front;  // nullptr: none
        Vec2 home;
        void (BhelPuriView_2::*pour)();
    } containers[] = {
        {2, m_plate, m_potato, nullptr, frame.at(kPlateTarget), &BhelPuriView_2::potatoIntoWater},
        {4, m_chickpeaBowl, m_chickpeas, m_chickpeaBowlFront, frame.at(kChickpeaBowlHome),
         &BhelPuriView_2::chickpeasIntoWater},
    };
    for (const auto& c : containers) {
        for (Sprite* hit : {c.container, c.contents}) {
            steps.at(c.step, hit)
                .carrying(c.container)
                .keepZ()
                .evenWhileMoving()
                .only([c](Vec2) {
                    return c.container->numberOfRunningActions() == 0 ||
                           c.contents->numberOfRunningActions() == 0;
                })
                .onto(*m_pan)
                .home(StepTable::slideTo(c.home, 0.5))
                .onMoved([c](Vec2 p) {
                    if (c.front) {
                        c.front->setPosition(p);
                    }
                    c.contents->setPosition(p.x, p.y + kContentsAbove);
                    for (Sprite* s : {c.container, c.contents, c.front}) {
                        if (s) {
                            s->setLocalZOrder(4);
                        }
                    }
                })
                .onMissed([c](Vec2) {
                    if (c.front) {
                        c.front->runAction(moveTo(0.5, c.home));
                    }
                    c.contents->runAction(moveTo(0.5, {c.home.x, c.home.y + kContentsAbove}));
                })
                .then([this, pour = c.pour](Vec2) { (this->*pour)(); });
        }
    }
    // The spoon may be taken while it slides in; let go beside the pan it
    // stays in the hand, and the next touch carries it again.
    for (const int step : {3, 5}) {
        steps.at(step, m_spoon)
            .keepZ()
            .evenWhileMoving()
            .onto(*m_pan)
            .staysHeld()
            .onMoved([this](Vec2) { m_spoon->setLocalZOrder(3); })
            .then([this, step](Vec2) {
                if (step == 3) {
                    scoopPotato();
                } else {
                    scoopChickpeas();
                }
            });
    }
}

bool BhelPuriView_2::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void BhelPuriView_2::createProps() {
    const float Y = frame.POSY;
    auto prop = [this](const char* file, Vec2 d, int z = 0, float scale = 1) {
        return frame.prop(file, d, z, scale);
    };
    auto waitingRight = [&](const char* file, float above) {
        Sprite* s = prop(file, {});
        s->setPosition(frame.at(kWaitingRight) + Vec2(0, above));
        return s;
    };

    m_burner.addStove(frame);
    m_plate = waitingRight("Common_plate.png", 0);
    m_potato = waitingRight("potato.png", kContentsAbove);
    m_chickpeaBowl = waitingRight("Common_SauceBowl_Back.png", 0);
    m_chickpeas = waitingRight("chana.png", kContentsAbove);
    m_chickpeaBowlFront = waitingRight("Common_SauceBowl_Front.png", 0);
    m_spoon = prop("bhel_spoon.png", kSpoonStart, 4, kSpoonScale);
    m_pan = prop("Common_Pan_Back.png", kPan);
    m_water = prop("Common_Water.png", kWater);
    m_panContent = prop("potato.png", kPanContent, 0, 0);
    prop("Common_Pan_Front.png", kPan, 3);
    m_lighter = prop("Common_Lighter_Off.png", {});
    m_lighter->setPosition(1300, kLighterHome.y * Y);
    m_lighter->runAction(sequence(delay(0.3), moveTo(1, frame.at(kLighterHome))));
    m_burner.addFlameTip(frame);

    frame.hintLayer->OneWayHint(3, frame.at(kLighterHome), frame.at(Burner::kFire));
    declareSteps();
    frame.listenToSteps();
}

// --- the lighter --------------------------------------------------------------

void BhelPuriView_2::placeTip(Vec2 finger) {
    m_burner.moveTip(finger);
}

void BhelPuriView_2::tryLighting() {
    if (m_burner.tipOnFire()) {
        lightStove();
    }
}

// --- steps ---------------------------------------------------------------------

// Step 1: the stove lights and keeps burning, its sound looping while the
// view lasts; the potato comes in on its plate.
void BhelPuriView_2::lightStove() {
    const Vec2 plateTarget = frame.at(kPlateTarget);
    m_burner.light("stove_burning.mp3");
    m_lighter->runAction(sequence(moveTo(0.3, frame.at(kLighterRest)), delay(0.2),
                                  moveTo(0.5, {kExitX, kLighterRest.y * frame.POSY})));
    moves::simmer(*this, m_water->getPosition(), 3, 0.5f);
    frame.after("boiling", 0.5f, [this] { m_boiling.start("boiling_loop.mp3"); });
    m_plate->runAction(sequence(delay(1.2), moveTo(0.5, plateTarget)));
    m_potato->runAction(sequence(delay(1.2), moveTo(0.5, {plateTarget.x, plateTarget.y + kContentsAbove})));
    frame.hintLayer->OneWayHint(1.2f, plateTarget, m_pan->getPosition());
    frame.after("changeSeqNo", 1.2f, [this] { changeSeqNo(); });
    frame.celebrate(m_water->getPosition(), 1, Particle::Accent::Puff);  // the boil's steam
}

// Step 2: the potato is tipped into the water and the spoon comes in.
void BhelPuriView_2::potatoIntoWater() {
    const Vec2 pour = frame.at(kPourPoint);
    const Vec2 plateTarget = frame.at(kPlateTarget);
    m_plate->runAction(pourAndBack(pour, plateTarget));
    m_potato->runAction(pourAndBack(pour, {plateTarget.x, plateTarget.y + kContentsAbove}));
    m_potato->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    m_panContent->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, frame.POSAVG)));
    m_spoon->runAction(sequence(delay(1.6), moveTo(0.5, frame.at(kSpoonSpot))));
    frame.hintLayer->OneWayHint(2, frame.at(kSpoonSpot), m_pan->getPosition());
    frame.after("changeSeqNo", 2, [this] { changeSeqNo(); });
}

// Steps 3 and 5: the spoon lifts what is in the pan out to the right.
void BhelPuriView_2::scoop() {
    const float Y = frame.POSY;
    auto at = [this](Vec2 d) { return frame.at(d); };
    m_spoon->setLocalZOrder(5);
    m_panContent->setLocalZOrder(10);
    m_spoon->runAction(sequence(delay(0.2), moveTo(0.5, at(kSpoonScoop[0])), delay(0.4),
                                moveTo(0.5, at(kSpoonScoop[1])), delay(0.2),
                                moveTo(0.5, {kSpoonExitX, kSpoonScoop[1].y * Y})));
    m_panContent->runAction(sequence(scaleTo(0.2, 0.6f * frame.POSX, 0.6f * Y),
                                     moveTo(0.5, at(kContentScoop[0])), delay(0.4),
                                     moveTo(0.5, at(kContentScoop[1])), delay(0.2), scaleTo(0.2, 0.0f)));
}

// Step 3: the boiled potato is back on its plate and leaves with it; the
// chickpeas come in.
void BhelPuriView_2::scoopPotato() {
    scoop();
    m_potato->runAction(sequence(scaleTo(0, 0.0f), delay(1.7), scaleTo(0.5, frame.POSX, frame.POSY)));
    m_potato->runAction(sequence(delay(2.5), moveTo(0.5, frame.at(kWaitingRight))));
    m_plate->runAction(sequence(delay(2.5), moveTo(0.5, frame.at(kWaitingRight))));
    const Vec2 bowlHome = frame.at(kChickpeaBowlHome);
    for (Sprite* s : {m_chickpeaBowl, m_chickpeaBowlFront}) {
        s->runAction(sequence(delay(3), moveTo(0.5, bowlHome)));
    }
    m_chickpeas->runAction(sequence(delay(3), moveTo(0.5, {bowlHome.x, bowlHome.y + kContentsAbove})));
    frame.hintLayer->OneWayHint(3.2f, bowlHome, m_pan->getPosition());
    frame.after("changeSeqNo", 3.2f, [this] { changeSeqNo(); });
}

// Step 4: the chickpeas go into the water (the pan now shows them) and the
// spoon comes back.
void BhelPuriView_2::chickpeasIntoWater() {
    const Vec2 pour = frame.at(kPourPoint);
    const Vec2 bowlHome = frame.at(kChickpeaBowlHome);
    m_chickpeaBowl->runAction(pourAndBack(pour, bowlHome));
    m_chickpeaBowlFront->runAction(pourAndBack(pour, bowlHome));
    m_chickpeas->runAction(pourAndBack(pour, {bowlHome.x, bowlHome.y + kContentsAbove}));
    m_chickpeas->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    m_panContent->setPosition(frame.at(kPanContent));
    m_panContent->setTexture("chana.png");
    m_panContent->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, frame.POSX, frame.POSY)));
    m_spoon->runAction(sequence(delay(1.5), moveTo(0.5, frame.at(kSpoonSpot))));
    frame.hintLayer->OneWayHint(2, frame.at(kSpoonSpot), m_pan->getPosition());
    frame.after("changeSeqNo", 2, [this] { changeSeqNo(); });
}

// Step 5: the chickpeas are back in their bowl, which leaves; the view ends.
void BhelPuriView_2::scoopChickpeas() {
    scoop();
    m_chickpeas->runAction(sequence(scaleTo(0, 0.0f), delay(1.7), scaleTo(0.5, frame.POSX, frame.POSY)));
    for (Sprite* s : {m_chickpeas, m_chickpeaBowl, m_chickpeaBowlFront}) {
        s->runAction(sequence(delay(2.5), moveTo(0.5, frame.at(kWaitingRight))));
    }
    frame.after("changeSeqNo", 2.5f, [this] { changeSeqNo(); });
}
