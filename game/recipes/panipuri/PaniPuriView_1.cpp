// Pani puri, view 1: the dough.
#include "recipes/panipuri/PaniPuriView_1.h"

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
constexpr Vec2 kWhiskStir{610, 327};

constexpr Vec2 kHomes[] = {kFlourHome, kSaltHome, kJugHome, kWhiskHome};

// The whisk's hint starts this far (screen units) below its home.
constexpr float kWhiskHintBelow = 50;
}  // namespace

std::unique_ptr<PaniPuriView_1> PaniPuriView_1::create() {
    return buildLayer<PaniPuriView_1>();
}

std::unique_ptr<Scene> PaniPuriView_1::createScene() {
    return sceneWith<PaniPuriView_1>();
}

bool PaniPuriView_1::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"panipuri.png"};
    pictures.order = ViewFrame::PictureOrder::DustTableTitle;
    frame.addCommonPictures(pictures);
    createProps();
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { frame.follow(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    TouchOn();
    frame.hintLayer->OneWayHint(1.0f, frame.at(kFlourHome), m_bowlFront->getPosition());
    return true;
}

void PaniPuriView_1::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    m_bowlBack = frame.prop("Common_Bowl_Back.png", 506, 280);
    // The ingredients grow to the absolute scale 1 as they are poured.
    m_flourInBowl = frame.prop("SamosaView_Flour_InBowl.png", 525, 293, 0, 0);
    m_waterInBowl = frame.prop("Common_Water.png", 506, 303, 0, 0);
    m_stirringWhisk = frame.prop("VadaPavView_Whisk.png", kWhiskStir);
    m_stirringWhisk->setVisible(false);
    m_whisk = frame.prop("VadaPavView_Whisk.png", -kWhiskHome.x, kWhiskHome.y, 4);
    m_batter = frame.prop("SamosaView_batter_6.png", 0, 0, 2);
    m_batter->setPosition(524 * X - 10, 281 * Y + 10);
    m_batter->setOpacity(0);
    m_saltInBowl = frame.prop("SamosaView_Salt_Bowl.png", 451, 307, 0, 0);
    m_saltStream = frame.stream("Salt.plist", 412, 482, 2, true);
    m_saltPack = frame.prop("Common_salt.png", 0, 0, 2);
    m_saltPack->setPosition(kSaltHome.x * X - 400, kSaltHome.y * Y);
    m_saltPack->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, frame.at(kSaltHome)))));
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
}

Sprite* PaniPuriView_1::propOfStep(int step) const {
    switch (step) {
        case 1:
            return m_flourPack;
        case 2:
            return m_saltPack;
        case 3:
            return m_jug;
        case 4:
            return m_whisk;
        default:
            return nullptr;
    }
}

void PaniPuriView_1::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    frame.pickUp(propOfStep(frame.seqNo()), p, 4);
}

void PaniPuriView_1::onTouchEnded(Vec2 p) {
    const int step = frame.seqNo();
    if (step < 1 || step >= kLastSeqNo) {
        return;
    }
    const Vec2 home = kHomes[step - 1];
    if (frame.drop(p, *m_bowlFront, frame.at(home))) {
        runStep(step, p);
    }
}

void PaniPuriView_1::celebrate(float d) {
    frame.particleLayer->showParticle(m_bowlFront->getPosition(), false, d);
}

void PaniPuriView_1::runStep(int step, Vec2 drop) {
    const Vec2 bowl = m_bowlFront->getPosition();
    switch (step) {
        case 1:
            pourFlour(drop.y);
            frame.hintLayer->OneWayHint(2.0f, frame.at(kSaltHome), bowl);
            break;
        case 2:
            pourSalt(drop.y);
            frame.hintLayer->OneWayHint(2.0f, frame.at(kJugHome), bowl);
            break;
        case 3:
            pourWater(drop.y);
            frame.hintLayer->OneWayHint(2.0f, frame.at(kWhiskHome) - Vec2(0, kWhiskHintBelow), bowl);
            break;
        case 4:
            whisk(drop.y);
            frame.after("changeSeqNo", 3.3f, [this] { changeSeqNo(); });
            return;
    }
    celebrate(1.8f);
    frame.after("changeSeqNo", 2.0f, [this] { changeSeqNo(); });
}

void PaniPuriView_1::pourFlour(float exitY) {
    m_flourPack->runAction(sequence(moveTo(0.5, frame.at(kFlourPour)), hide(), delay(1), show(), delay(0.2),
                                    ViewFrame::exitRight(exitY)));
    m_pouringFlour->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_flourInBowl->runAction(sequence(delay(0.5), scaleTo(1, 1.0f)));
}

// The salt pack tips over the bowl; the stream starts 0.7 s in, and the jug
// slides in from the right for the next step.
void PaniPuriView_1::pourSalt(float exitY) {
    m_saltPack->runAction(ViewFrame::pour(frame.at(kSaltPour), 90, exitY));
    frame.after("showSaltParticle", 0.7f, [this] { showSaltParticle(); });
    m_saltInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_saltPack->setLocalZOrder(1);
    m_jug->runAction(sequence(delay(2), moveTo(0.5, frame.at(kJugHome))));
}

void PaniPuriView_1::pourWater(float exitY) {
    const Vec2 pour = frame.at(kJugPour);
    m_jug->runAction(
        sequence(moveTo(0.5, pour), hide(), delay(1), show(), delay(0.2), ViewFrame::exitRight(exitY)));
    m_pouringJug->runAction(sequence(moveTo(0.5, pour), show(), delay(1), hide()));
    m_waterStream->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_waterInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_whisk->runAction(sequence(delay(2), moveTo(0.5, frame.at(kWhiskHome))));
}

void PaniPuriView_1::whisk(float exitY) {
    // A rectangle walked twice; its sides are screen units.
    const Vec2 s = m_stirringWhisk->getPosition();
    const Vec2 corners[] = {{s.x - 90, s.y}, {s.x - 90, s.y + 25}, {s.x, s.y + 25}, s};
    auto path = [&] {
        std::vector<ActionPtr> moves;
        for (int round = 0; round < 2; ++round) {
            for (const Vec2& c : corners) {
                moves.push_back(moveTo(0.3, c));
            }
        }
        return sequence(std::move(moves));
    };
    // The icon walks the path hidden; the visible stirring is the other whisk.
    m_whisk->runAction(sequence(moveTo(0.5, s), hide(), path(), show(), ViewFrame::exitRight(exitY)));
    m_stirringWhisk->runAction(sequence(delay(0.5), show(), path(), hide()));
    for (Sprite* inBowl : {m_flourInBowl, m_saltInBowl, m_waterInBowl}) {
        inBowl->runAction(sequence(delay(0.5), fadeTo(2.4, 0)));
    }
    m_batter->runAction(sequence(delay(0.5), fadeTo(2.4, 255)));
    celebrate(3.0f);
}
