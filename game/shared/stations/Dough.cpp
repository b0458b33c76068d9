// The dough station.
#include "shared/stations/Dough.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"
#include "shared/ViewFrame.h"

#include <vector>

using namespace engine;

// The order matters: createProps reads m_frame and m_d, and declareSteps and the hint need the
// sprites it creates. The description is copied, but the frame is kept as a pointer and has to
// outlive the station.
void Dough::build(ViewFrame& frame, const Description& description, std::function<void()> nextStep,
                  int firstStep) {
    m_frame = &frame;
    m_d = description;
    m_nextStep = std::move(nextStep);
    createProps();
    declareSteps(firstStep);
    frame.hintLayer->OneWayHint(1.0f, frame.at(m_d.flourHome), m_bowlFront->getPosition());
}

// The z values make the bowl hold things: its back and the loose ingredients are at 0, its front
// at 2, so whatever lies inside shows behind the rim. Props for later steps are created now, but
// off to the side, hidden or transparent.
void Dough::createProps() {
    ViewFrame& f = *m_frame;
    m_bowlBack = f.prop("Common_Bowl_Back.png", m_d.bowl);
    // The ingredients grow to the absolute scale 1 as they are poured.
    m_flourInBowl = f.prop(m_d.flourInBowl, 525, 293, 0, 0);
    m_waterInBowl = f.prop("Common_Water.png", 506, 303, 0, 0);
    m_stirringWhisk = f.prop("VadaPavView_Whisk.png", m_d.stirringWhisk);
    m_stirringWhisk->setVisible(false);
    // The negated x parks the whisk beyond the left edge, by default at -163 for a home at 163;
    // pourWater brings it in.
    m_whisk = f.prop("VadaPavView_Whisk.png", -m_d.whiskHome.x, m_d.whiskHome.y, 4);
    m_dough = f.prop(m_d.dough, 0, 0, 2);
    m_dough->setPosition(f.at(OffsetPoint{{524, 281}, {-10, 10}}));
    // Transparent rather than hidden, so that whisk can fade it in.
    m_dough->setOpacity(0);
    m_saltInBowl = f.prop(m_d.saltInBowl, 451, 307, 0, 0);
    m_saltStream = f.stream("Salt.plist", 412, 482, 2, true);
    m_saltJar = f.prop("Common_salt.png", 0, 0, 2);
    m_saltJar->setPosition(f.at(m_d.saltHome) - Vec2(400, 0));
    // The ease overshoots the home a little and settles back.
    m_saltJar->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, f.at(m_d.saltHome)))));
    m_bowlFront = f.prop("Common_Bowl_Front.png", m_d.bowl, 2);
    m_flourPack = f.prop(m_d.flourPack, 0, 0, 2);
    m_flourPack->setPosition(f.at(m_d.flourHome) - Vec2(300, 0));
    m_flourPack->runAction(easeBackOut(moveTo(0.5, f.at(m_d.flourHome))));
    m_pouringFlour = f.prop(m_d.pouringFlour, m_d.flourPour, 2);
    m_pouringFlour->setVisible(false);
    // Jumping to its own position makes the picture bob on the spot, 5 high once a second.
    m_pouringFlour->runAction(repeatForever(jumpTo(1, m_pouringFlour->getPosition(), 5, 1)));
    m_jug = f.prop("Common_Jug_icon.png", 1100, m_d.jugHome.y, 4);
    m_pouringJug = f.prop("Common_Jug_Use.png", m_d.jugPour);
    m_pouringJug->setVisible(false);
    m_waterStream = f.prop("Common_WaterFall_1.png", 587, 356);
    m_waterStream->setVisible(false);
    m_waterStream->runAction(
        repeatForever(animate({"Common_WaterFall_1.png", "Common_WaterFall_2.png"}, 0.2)));
}

// Four drops on the bowl; each prop goes home (0.3 s, ease-out) on a miss.
void Dough::declareSteps(int first) {
    // Each drop hands its height on as exitY, for the tool's way out. The first three steps end
    // through done, which is given the home of the next prop as the start of its hint.
    ViewFrame& f = *m_frame;
    const float whiskHintBelow = m_d.whiskHintBelow;
    f.steps.at(first, m_flourPack).onto(*m_bowlFront).home(f.at(m_d.flourHome)).then([this](Vec2 p) {
        pourFlour(p.y);
        done(m_frame->at(m_d.saltHome), Particle::Accent::Puff);
    });
    f.steps.at(first + 1, m_saltJar).onto(*m_bowlFront).home(f.at(m_d.saltHome)).then([this](Vec2 p) {
        pourSalt(p.y);
        done(m_frame->at(m_d.jugHome), Particle::Accent::Sparks);
    });
    f.steps.at(first + 2, m_jug)
        .onto(*m_bowlFront)
        .home(f.at(m_d.jugHome))
        .then([this, whiskHintBelow](Vec2 p) {
            pourWater(p.y);
            done(m_frame->at(m_d.whiskHome) - Vec2{0, whiskHintBelow}, Particle::Accent::Splash);
        });
    // The last step skips done: no prop is left to hint at, and whisk times its own celebration.
    f.steps.at(first + 3, m_whisk).onto(*m_bowlFront).home(f.at(m_d.whiskHome)).then([this](Vec2 p) {
        whisk(p.y);
        m_frame->after("changeSeqNo", m_d.whiskTime, [this] { m_nextStep(); });
    });
}

void Dough::showSaltParticle() {
    m_saltStream->resetSystem();
}

void Dough::celebrate(float d, Particle::Accent accent) {
    m_frame->celebrate(m_bowlFront->getPosition(), d, accent);
}

void Dough::done(Vec2 hintFrom, Particle::Accent accent) {
    m_frame->hintLayer->OneWayHint(2.0f, hintFrom, m_bowlFront->getPosition());
    celebrate(m_d.celebration, accent);
    // The callback reads m_nextStep through this when the timer fires, so the station must still
    // exist then.
    m_frame->after("changeSeqNo", m_d.stepTime, [this] { m_nextStep(); });
}

// The pack and its pouring picture swap by matching times: the pack arrives at 0.5 s and hides
// until 1.5 s, just while the pouring picture shows and the flour grows. At 1.7 s the pack leaves.
void Dough::pourFlour(float exitY) {
    m_flourPack->runAction(sequence(moveTo(0.5, m_frame->at(m_d.flourPour)), hide(), delay(1), show(),
                                    delay(0.2), moves::exitRight(exitY)));
    m_pouringFlour->runAction(sequence(delay(0.5), show(), sounds::when(sounds::pour), delay(1), hide()));
    m_flourInBowl->runAction(sequence(delay(0.5), scaleTo(1, 1.0f)));
}

// The jar tips over the bowl, the salt streams 0.7 s in and grows in the
// bowl; the jug slides in from the right for the next step.
void Dough::pourSalt(float exitY) {
    m_saltJar->runAction(moves::pour(m_frame->at(m_d.saltPour), 90, exitY));
    m_frame->after("showSaltParticle", 0.7f, [this] { showSaltParticle(); });
    m_saltInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    // Below the bowl front's 2, so the jar passes behind the rim.
    m_saltJar->setLocalZOrder(1);
    m_jug->runAction(sequence(delay(2), moveTo(0.5, m_frame->at(m_d.jugHome))));
}

void Dough::pourWater(float exitY) {
    const Vec2 pour = m_frame->at(m_d.jugPour);
    m_jug->runAction(
        sequence(moveTo(0.5, pour), hide(), delay(1), show(), delay(0.2), moves::exitRight(exitY)));
    // This sprite was created at the pour point, so its move only waits out the 0.5 s the jug
    // needs to get there; then the two swap.
    m_pouringJug->runAction(
        sequence(moveTo(0.5, pour), show(), sounds::when(sounds::pour), delay(1), hide()));
    m_waterStream->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    // Starts 0.3 s after the stream shows and ends at 1.8 s, 0.3 s after it hides.
    m_waterInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_whisk->runAction(sequence(delay(2), moveTo(0.5, m_frame->at(m_d.whiskHome))));
}

// The whisk walks a rectangle twice (its sides in screen units), hidden: the
// stirring whisk over the bowl shows it; the ingredients fade into dough.
void Dough::whisk(float exitY) {
    const Vec2 s = m_stirringWhisk->getPosition();
    // The last corner is the start itself, so the second round joins the first without a jump. Two
    // rounds of four 0.3 s moves take 2.4 s, the length of the fades below; change them together.
    const Vec2 corners[] = {{s.x - 90, s.y}, {s.x - 90, s.y + 25}, {s.x, s.y + 25}, s};
    // Called once for each whisk, so the two sequences don't share action objects.
    auto path = [&] {
        std::vector<ActionPtr> moves;
        for (int round = 0; round < 2; ++round) {
            for (const Vec2& c : corners) {
                moves.push_back(moveTo(0.3, c));
            }
        }
        return sequence(std::move(moves));
    };
    // Moving along the same path while hidden, the dragged whisk is back at s when it reappears at
    // 2.9 s, ready to leave from there.
    m_whisk->runAction(sequence(moveTo(0.5, s), hide(), path(), show(), moves::exitRight(exitY)));
    m_stirringWhisk->runAction(sequence(delay(0.5), show(), moves::stirring(m_stirSound, path()), hide()));
    for (Sprite* inBowl : {m_flourInBowl, m_saltInBowl, m_waterInBowl}) {
        inBowl->runAction(sequence(delay(0.5), fadeTo(2.4, 0)));
    }
    m_dough->runAction(sequence(delay(0.5), fadeTo(2.4, 255)));
    // Waits for the stirring, which ends at 2.9 s; the default whiskTime turns the step at 3.3 s.
    celebrate(3.0f, Particle::Accent::Puff);  // a puff of flour
}
