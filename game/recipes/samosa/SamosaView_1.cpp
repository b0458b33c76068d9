// Samosa, view 1: the dough.
#include "recipes/samosa/SamosaView_1.h"

#include "engine/Actions.h"

#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kFlourHome{159, 264};
constexpr Vec2 kFlourPour{601, 406};
constexpr Vec2 kSaltHome{291, 363};
constexpr Vec2 kSaltPour{332, 473};
constexpr Vec2 kJugHome{872, 255};
constexpr Vec2 kJugPour{669, 436};
constexpr Vec2 kWhiskHome{163, 267};
constexpr Vec2 kStirringWhisk{610, 327};

constexpr Vec2 kHomes[] = {kFlourHome, kSaltHome, kJugHome, kWhiskHome};

constexpr float kStepTime = 2.0f;      // from a drop to the next step
constexpr float kWhiskTime = 3.3f;     // from the whisk's drop to the last step
constexpr float kCelebration = 1.8f;   // from a drop to the fruit burst
constexpr float kWhiskHintBelow = 50;  // screen units: the hint starts under the whisk
}  // namespace

std::unique_ptr<SamosaView_1> SamosaView_1::create() {
    return buildLayer<SamosaView_1>();
}

std::unique_ptr<Scene> SamosaView_1::createScene() {
    return sceneWith<SamosaView_1>();
}

bool SamosaView_1::init() {
    frame.build(*this, kName);
    frame.addCommonPictures({"samosa.png"});
    createProps();
    frame.hintLayer->OneWayHint(1.0f, frame.at(kFlourHome), m_bowlFront->getPosition());
    TouchOn();
    return true;
}

void SamosaView_1::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    m_bowlBack = frame.prop("Common_Bowl_Back.png", 506, 280);
    // The ingredients grow to the absolute scale 1 as they are poured.
    m_flourInBowl = frame.prop("SamosaView_Flour_InBowl.png", 525, 293, 0, 0);
    m_waterInBowl = frame.prop("Common_Water.png", 506, 303, 0, 0);
    m_stirringWhisk = frame.prop("VadaPavView_Whisk.png", kStirringWhisk);
    m_stirringWhisk->setVisible(false);
    m_whisk = frame.prop("VadaPavView_Whisk.png", -kWhiskHome.x, kWhiskHome.y, 4);
    m_dough = frame.prop("SamosaView_batter_6.png", 0, 0, 2);
    m_dough->setPosition(524 * X - 10, 281 * Y + 10);
    m_dough->setOpacity(0);
    m_saltInBowl = frame.prop("SamosaView_Salt_Bowl.png", 451, 307, 0, 0);
    m_saltStream = frame.stream("Salt.plist", 412, 482, 2, true);
    m_saltJar = frame.prop("Common_salt.png", 0, 0, 2);
    m_saltJar->setPosition(kSaltHome.x * X - 400, kSaltHome.y * Y);
    m_saltJar->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, frame.at(kSaltHome)))));
    m_bowlFront = frame.prop("Common_Bowl_Front.png", 506, 280, 2);
    m_flourPack = frame.prop("SamosaView_FlourPack_Icon.png", 0, 0, 2);
    m_flourPack->setPosition(kFlourHome.x * X - 300, kFlourHome.y * Y);
    m_flourPack->runAction(easeBackOut(moveTo(0.5, frame.at(kFlourHome))));
    m_pouringFlour = frame.prop("SamosaView_FlourPack_USe.png", kFlourPour, 2);
    m_pouringFlour->setVisible(false);
    m_pouringFlour->runAction(repeatForever(jumpTo(1, m_pouringFlour->getPosition(), 5, 1)));
    m_jug = frame.prop("Common_Jug_icon.png", 1100, kJugHome.y, 4);
    m_pouringJug = frame.prop("Common_Jug_Use.png", kJugPour);
    m_pouringJug->setVisible(false);
    m_waterStream = frame.prop("Common_WaterFall_1.png", 587, 356);
    m_waterStream->setVisible(false);
    m_waterStream->runAction(
        repeatForever(animate({"Common_WaterFall_1.png", "Common_WaterFall_2.png"}, 0.2)));

    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { frame.follow(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
}

Sprite* SamosaView_1::propOfStep(int step) const {
    switch (step) {
        case 1:
            return m_flourPack;
        case 2:
            return m_saltJar;
        case 3:
            return m_jug;
        case 4:
            return m_whisk;
        default:
            return nullptr;
    }
}

void SamosaView_1::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    frame.pickUp(propOfStep(frame.seqNo()), p, 4);
}

void SamosaView_1::onTouchEnded(Vec2 p) {
    frame.logTouch(p);
    const int step = frame.seqNo();
    if (step < 1 || step > 4) {
        return;
    }
    const Vec2 home = kHomes[step - 1];
    if (frame.drop(p, *m_bowlFront, frame.at(home))) {
        runStep(step, p.y);
    }
}

void SamosaView_1::celebrate(float d) {
    frame.particleLayer->showParticle(m_bowlFront->getPosition(), false, d);
}

// The hand shows the next prop going from `from` (screen units) to the bowl.
void SamosaView_1::nextHint(Vec2 from) {
    frame.hintLayer->OneWayHint(2.0f, from, m_bowlFront->getPosition());
}

void SamosaView_1::runStep(int step, float exitY) {
    switch (step) {
        case 1:
            pourFlour(exitY);
            nextHint(frame.at(kSaltHome));
            break;
        case 2:
            pourSalt(exitY);
            nextHint(frame.at(kJugHome));
            break;
        case 3:
            pourWater(exitY);
            nextHint(frame.at(kWhiskHome) - Vec2{0, kWhiskHintBelow});
            break;
        case 4:
            whisk(exitY);
            frame.after("changeSeqNo", kWhiskTime, [this] { changeSeqNo(); });
            return;
    }
    celebrate(kCelebration);
    frame.after("changeSeqNo", kStepTime, [this] { changeSeqNo(); });
}

void SamosaView_1::pourFlour(float exitY) {
    m_flourPack->runAction(sequence(moveTo(0.5, frame.at(kFlourPour)), hide(), delay(1), show(), delay(0.2),
                                    ViewFrame::exitRight(exitY)));
    m_pouringFlour->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_flourInBowl->runAction(sequence(delay(0.5), scaleTo(1, 1.0f)));
}

// The jar tips over the bowl, the salt streams 0.7 s in and grows in the
// bowl; the jug slides in from the right for the next step.
void SamosaView_1::pourSalt(float exitY) {
    m_saltJar->runAction(ViewFrame::pour(frame.at(kSaltPour), 90, exitY));
    frame.after("showSaltParticle", 0.7f, [this] { showSaltParticle(); });
    m_saltInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_saltJar->setLocalZOrder(1);
    m_jug->runAction(sequence(delay(2), moveTo(0.5, frame.at(kJugHome))));
}

void SamosaView_1::pourWater(float exitY) {
    const Vec2 pour = frame.at(kJugPour);
    m_jug->runAction(
        sequence(moveTo(0.5, pour), hide(), delay(1), show(), delay(0.2), ViewFrame::exitRight(exitY)));
    m_pouringJug->runAction(sequence(moveTo(0.5, pour), show(), delay(1), hide()));
    m_waterStream->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_waterInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_whisk->runAction(sequence(delay(2), moveTo(0.5, frame.at(kWhiskHome))));
}

void SamosaView_1::whisk(float exitY) {
    // A rectangle walked twice.
    const float X = kStirringWhisk.x * frame.POSX, Y = kStirringWhisk.y * frame.POSY;
    const Vec2 corners[] = {{X - 90, Y}, {X - 90, Y + 25}, {X, Y + 25}, {X, Y}};
    auto path = [&] {
        std::vector<ActionPtr> moves;
        for (int round = 0; round < 2; ++round) {
            for (const Vec2& c : corners) {
                moves.push_back(moveTo(0.3, c));
            }
        }
        return sequence(std::move(moves));
    };
    m_whisk->runAction(sequence(moveTo(0.5, m_stirringWhisk->getPosition()), hide(), path(), show(),
                                ViewFrame::exitRight(exitY)));
    m_stirringWhisk->runAction(sequence(delay(0.5), show(), path(), hide()));
    for (Sprite* s : {m_flourInBowl, m_saltInBowl, m_waterInBowl}) {
        s->runAction(sequence(delay(0.5), fadeTo(2.4, 0)));
    }
    m_dough->runAction(sequence(delay(0.5), fadeTo(2.4, 255)));
    celebrate(3.0f);
}
