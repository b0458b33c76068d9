// Pani puri, view 6: pani into the puris, dipping, eating.
#include "recipes/panipuri/PaniPuriView_6.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kPlate{237, 240};
constexpr Vec2 kSpoonHome{388, 177};
constexpr Vec2 kBowlPoints[PaniPuriView_6::kPaniBowls] = {{538, 319}, {585, 207}, {784, 283}};
constexpr Vec2 kPani[PaniPuriView_6::kPaniBowls] = {{539, 335}, {588, 234}, {789, 307}};
// Where the spoon fills up at the two small bowls, and the point it carries
// the pani out by.
constexpr Vec2 kSpoonDips[] = {{618, 423}, {663, 306}};
constexpr Vec2 kSpoonCarries[] = {{532, 422}, {619, 322}};
constexpr Vec2 kPurisOnPlate[PaniPuriView_6::kPuris] = {
    {109, 268}, {177, 312}, {287, 304}, {292, 229}, {191, 221}};

// Offsets in screen units.
constexpr Vec2 kMasalaOffset{10, 0};     // masala and first pani, from the puri
constexpr Vec2 kSecondPaniOffset{0, 9};  // second pani, from the puri
constexpr Vec2 kSpoonOverPuri{80, 130};  // where the spoon pours, from the puri
constexpr float kTableShift = 563;       // how far the served puris move right
constexpr float kPlateServedX = 247;     // the plate's x once served
constexpr Vec2 kSpoonAway{1500, 240};    // screen units
constexpr float kBowlsAwayX = 1200;      // screen units

constexpr float kPuriScale = 0.9f;
constexpr float kFirstPaniScale = 0.9f;   // uniform, times POSAVG
constexpr float kSecondPaniScale = 0.6f;  // times (POSX, POSY)
// The pani left in bowls 1 and 2 after serving puri i (uniform, times POSAVG).
constexpr float kPaniLeft[2][PaniPuriView_6::kPuris] = {{0.9f, 0.8f, 0.7f, 0.6f, 0.4f},
                                                        {0.9f, 0.8f, 0.7f, 0.6f, 0.5f}};
constexpr float kInputOffAfterServing = 2.3f;
constexpr float kServeAfter = 3.0f;  // from the last dip to eating

const char* const kSpoonWithPani[] = {"WaterInSpoon_1.png", "WaterInSpoon_2.png"};

// The served puris are the view's own dish.
constexpr Eating::Description kEating{PaniPuriView_6::kBites};

constexpr auto kPictures = ViewFrame::Pictures{"panipuri.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// The steps: five servings from each small bowl, five dips into the large
// bowl, then the bites (the eating station's row).
void PaniPuriView_6::declareSteps() {
    auto& steps = frame.steps;
    for (const int bowlNo : {1, 2}) {
        // The spoon may be taken on its way home; let go anywhere, it serves
        // the next puri.
        steps.at(bowlNo, m_puriSpoon)
            .keepZ()
            .evenWhileMoving()
            .anywhere()
            .hintHidesOnMove()
            .onMoved([this](Vec2) { m_puriSpoon->setLocalZOrder(4); })
            .repeatable()
            .then([this, bowlNo](Vec2) { serve(bowlNo); });
    }
    // Any puri not yet dipped, taken silently, even on its way back; where
    // puris overlap the higher number wins.
    for (int i = kPuris; i >= 1; --i) {
        Sprite* shell = puri(i).shell;
        steps.at(kDipStep, shell)
            .silent()
            .keepZ()
            .evenWhileMoving()
            .only([shell](Vec2) { return shell->getOpacity() == 255; })
            .onto(*paniBowl(3).back)
            .hintHidesOnMove()
            .home(StepTable::slideTo(frame.at(kPurisOnPlate[i - 1]), 0.5))
            .onTaken([this, i](Vec2) { m_selectedPuri = i; })
            .onMoved([this, i](Vec2 p) { carryPuri(i, p); })
            .onMissed([this, i](Vec2) { returnPuri(i); })
            .repeatable()
            .then([this, i](Vec2) { dip(i); });
    }
}

bool PaniPuriView_6::init() {
    frame.build(*this, kName, kPictures);
    scheduleUpdate();
    TouchOn();
    createProps();
    frame.hintLayer->OneWayHint(0.3f, m_puriSpoon->getPosition(), frame.at(kBowlPoints[0]));
    return true;
}

void PaniPuriView_6::createProps() {
    auto prop = [this](const std::string& file, Vec2 d, float scale = 1) {
        return frame.prop(file, d, 0, scale);
    };
    m_plate = prop("VadaPavView_plate.png", kPlate);
    m_puriSpoon = prop("panipuri_spoon.png", kSpoonHome);
    for (int k = 0; k < kPaniBowls; ++k) {
        m_bowls[k].back = prop("Common_SauceBowl_Back.png", kBowlPoints[k]);
    }
    m_bowls[2].back->setTexture("Common_Bowl_Back.png");
    for (int k = 0; k < kPaniBowls; ++k) {
        m_bowls[k].pani = prop(numberedPicture("water_", k + 1), kPani[k]);
    }
    for (int k = 0; k < kPaniBowls; ++k) {
        m_bowls[k].front = prop("Common_SauceBowl_Front.png", kBowlPoints[k]);
    }
    m_bowls[2].front->setTexture("Common_Bowl_Front.png");

    for (int i = 0; i < kPuris; ++i) {
        m_puris[i].shell = prop("puri.png", kPurisOnPlate[i], kPuriScale);
        m_puris[i].shell->setOpacity(255);
    }
    for (int i = 0; i < kPuris; ++i) {
        m_puris[i].masala = prop("masalaInpuri.png", {}, kPuriScale);
    }
    for (int i = 0; i < kPuris; ++i) {
        m_puris[i].paniFirst = prop("waterInpuri_1.png", {}, 0);
    }
    for (int i = 0; i < kPuris; ++i) {
        m_puris[i].paniSecond = prop("waterInpuri_2.png", {}, 0);
    }
    for (int i = 1; i <= kPuris; ++i) {
        placePuri(i, frame.at(kPurisOnPlate[i - 1]));
    }
    m_eating.build(frame, kEating, kEatStep);
    declareSteps();
    frame.listenToSteps();
}

// Puri i's four pictures around the point of its shell.
void PaniPuriView_6::placePuri(int i, Vec2 at) {
    const Puri& p = puri(i);
    p.shell->setPosition(at);
    p.masala->setPosition(at + kMasalaOffset);
    p.paniFirst->setPosition(at + kMasalaOffset);
    p.paniSecond->setPosition(at + kSecondPaniOffset);
}

// Carried, the masala rides at the finger with the shell.
void PaniPuriView_6::carryPuri(int i, Vec2 at) {
    placePuri(i, at);
    puri(i).masala->setPosition(at);
}

void PaniPuriView_6::eat() {
    std::vector<Node*> dish;
    for (const Puri& p : m_puris) {
        dish.insert(dish.end(), {p.shell, p.masala, p.paniFirst, p.paniSecond});
    }
    m_eating.serve(dish, m_plate);
}

// A puri let go off the large bowl goes back to its place.
void PaniPuriView_6::returnPuri(int i) {
    const Puri& pu = puri(i);
    const Vec2 home = frame.at(kPurisOnPlate[i - 1]);
    pu.masala->runAction(moveTo(0.5, home + kMasalaOffset));
    pu.paniFirst->runAction(moveTo(0.5, home + kMasalaOffset));
    pu.paniSecond->runAction(moveTo(0.5, home + kSecondPaniOffset));
}

// --- steps ---------------------------------------------------------------------

// Steps 1 and 2, one release: the spoon fills at the step's bowl and pours
// into the next puri in turn, wherever the finger let go. Five servings a
// step; the spoon is free again as soon as input is back.
void PaniPuriView_6::serve(int bowlNo) {
    ++m_fillCount;
    m_selectedPuri = m_fillCount;
    TouchOff();
    frame.after("TouchOn", kInputOffAfterServing, [this] { TouchOn(); });
    const int i = m_fillCount;
    const int b = bowlNo - 1;
    const Vec2 puriAt = frame.at(kPurisOnPlate[i - 1]);
    m_puriSpoon->runAction(sequence(moveTo(0.3, frame.at(kSpoonDips[b])), rotateTo(0.2, -20), delay(0.8),
                                    rotateTo(0.2, 0), moveTo(0.3, frame.at(kSpoonCarries[b])),
                                    moveTo(0.5, puriAt + kSpoonOverPuri), delay(0.8),
                                    moveTo(0.5, frame.at(kSpoonHome))));
    m_puriSpoon->runAction(
        sequence(delay(0.3), callFunc([this, b] { m_puriSpoon->setTexture(kSpoonWithPani[b]); }), delay(2.3),
                 callFunc([this] { m_puriSpoon->setTexture("panipuri_spoon.png"); })));
    const float X = frame.POSX, Y = frame.POSY, avg = frame.POSAVG;
    if (bowlNo == 1) {
        puri(i).paniFirst->runAction(sequence(delay(2.5), scaleTo(0.5, kFirstPaniScale * avg)));
    } else {
        puri(i).paniSecond->runAction(
            sequence(delay(2.5), scaleTo(0.5, kSecondPaniScale * X, kSecondPaniScale * Y)));
    }
    paniBowl(bowlNo).pani->runAction(sequence(delay(0.5), scaleTo(0.5, kPaniLeft[b][i - 1] * avg)));
    if (i < kPuris) {
        return;
    }
    frame.jumpToStep(frame.seqNo() + 1);
    m_fillCount = 0;
    const Vec2 bowlAt = frame.at(kBowlPoints[b]);
    frame.celebrate(bowlAt, 1.0f);
    if (bowlNo == 1) {
        frame.hintLayer->OneWayHint(2.5f, frame.at(kSpoonHome), frame.at(kBowlPoints[1]));
    } else {
        frame.hintLayer->OneWayHint(3.0f, frame.at(kPurisOnPlate[0]), frame.at(kBowlPoints[2]));
    }
}

// Step 3, one drop: puri i dips into the large bowl, tilts and comes back to
// its place on the plate, dipped; the others may be taken meanwhile. The
// fifth clears the table for eating.
void PaniPuriView_6::dip(int i) {
    ++m_fillCount;
    const Puri& pu = puri(i);
    const Vec2 d = frame.at(kPani[2]);
    const Vec2 home = frame.at(kPurisOnPlate[i - 1]);
    auto dipTo = [](Vec2 dipAt, Vec2 back) {
        return sequence(moveTo(0.5, dipAt), rotateTo(0.3, -20), delay(1), rotateTo(0.3, 20),
                        moveTo(0.5, back));
    };
    pu.shell->runAction(dipTo(d, home));
    pu.shell->setOpacity(kDippedOpacity);
    pu.masala->runAction(dipTo(d, home + kMasalaOffset));
    pu.paniFirst->runAction(dipTo(d, home + kMasalaOffset));
    pu.paniSecond->runAction(dipTo(d, home + kSecondPaniOffset));
    pu.shell->runAction(
        sequence(delay(0.7), callFunc([s = pu.shell] { s->setTexture("waterInpuri_3.png"); })));
    if (m_fillCount == kPuris) {
        clearTable();
    }
}

// After the last dip everything but the plate leaves to the right and the
// puris are served as one picture.
void PaniPuriView_6::clearTable() {
    frame.jumpToStep(kEatStep);
    frame.after("moveNext", kServeAfter, [this] { moveNext(); });
    auto leave = [](Node* n, Vec2 to) { n->runAction(sequence(delay(kServeAfter), moveTo(0.5, to))); };
    for (int k = 0; k < kPaniBowls; ++k) {
        const float y = kBowlPoints[k].y * frame.POSY;
        for (Sprite* s : {m_bowls[k].back, m_bowls[k].pani, m_bowls[k].front}) {
            leave(s, {kBowlsAwayX, y});
        }
    }
    leave(m_puriSpoon, kSpoonAway);
    // The puris from their places on the plate (the last one is still in
    // the bowl); they are hidden by then.
    const Vec2 shift{kTableShift, 0};
    for (int i = 1; i <= kPuris; ++i) {
        const Puri& pu = puri(i);
        const Vec2 home = frame.at(kPurisOnPlate[i - 1]) + shift;
        leave(pu.shell, home);
        leave(pu.masala, home + kMasalaOffset);
        leave(pu.paniFirst, home + kMasalaOffset);
        leave(pu.paniSecond, home + kSecondPaniOffset);
    }
    leave(m_plate, {kPlateServedX, kPlate.y * frame.POSY});
}
