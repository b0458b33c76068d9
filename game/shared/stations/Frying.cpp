// The frying station.
#include "shared/stations/Frying.h"

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"
#include "shared/Screen.h"
#include "shared/ViewFrame.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kPan{211, 331};
constexpr Vec2 kOilPour{311, 475};
constexpr Vec2 kLighterLeaving{504, 175};

// Screen units: where used tools leave to, and the probe's offsets from the
// finger (the lighter's flame tip, the spoon's bowl) and its parking place.
constexpr float kExitX = 1300;
constexpr Vec2 kSpoonBowl{-110, 0};
constexpr Vec2 kProbeParked{100000, 100000};
}  // namespace

// --- building ------------------------------------------------------------------

Sprite* Frying::add(const Prop& prop) {
    return addSprite(m_frame->view(), prop.picture, m_frame->at(prop.start), prop.z,
                     m_frame->POSX * prop.scale, m_frame->POSY * prop.scale);
}

void Frying::createStove(ViewFrame& frame, const Description& dish) {
    m_frame = &frame;
    m_dish = &dish;
    const Stove& s = dish.stove;
    m_burner.addStove(frame);
    m_panBack = frame.prop("Common_Pan_Back.png", kPan);
    m_oilInPan = frame.prop("Common_OilInPan.png", 207, 350, 0, 0);
    m_oilStream = frame.prop("Common_OilFall_1.png", 208, 429);
    m_oilStream->setVisible(false);
    m_oilStream->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
    m_bottle = add(s.bottle);
    auto slideHome = easeBackOut(moveTo(0.5, frame.at(s.bottleHome)));
    if (s.bottleWait > 0) {
        m_bottle->runAction(sequence(delay(s.bottleWait), std::move(slideHome)));
    } else {
        m_bottle->runAction(std::move(slideHome));
    }
    m_panFront = frame.prop("Common_Pan_Front.png", kPan, s.panFrontZ);
    m_lighter = add(s.lighter);
    if (!dish.probeLast) {
        m_burner.addFlameTip(*m_frame);
    }
}

void Frying::createItems() {
    const Description& d = *m_dish;
    for (int i = 0; i < d.items; ++i) {
        m_items[i] = addSprite(m_frame->view(), d.item.picture, m_frame->at(d.homes[i]) + d.waiting, d.item.z,
                               m_frame->POSX * d.item.scale, m_frame->POSY * d.item.scale);
    }
}

void Frying::createSpoon() {
    m_spoon = add(m_dish->spoon);
    if (m_dish->probeLast) {
        m_burner.addFlameTip(*m_frame);
    }
}

// --- the steps -------------------------------------------------------------------

void Frying::declareSteps(int first, Hooks hooks) {
    using Table = StepTable;
    m_hooks = std::move(hooks);
    const Description& d = *m_dish;
    ViewFrame& frame = *m_frame;
    StepTable& steps = frame.steps;

    // The oil bottle onto the pan: the oil pours in.
    const Vec2 bottleHome = frame.at(d.stove.bottleHome);
    auto& oil =
        steps.at(first, m_bottle)
            .onto(d.stove.oilOntoPanBack ? *m_panBack : *m_panFront)
            .home(d.stove.bottleEasesHome ? Table::easeTo(bottleHome) : Table::slideTo(bottleHome, 0.5))
            .then([this](Vec2) { pourOil(); });
    if (!d.stove.bottleRaised) {
        oil.keepZ();
    }

    // The lighter, until its flame's tip meets the fire: it lights on the
    // move, so it has no drop target (the spoon neither: it serves on the move).
    steps.at(first + 1, m_lighter)
        .keepZ()
        .noTarget()
        .home(Table::slideTo(frame.at(d.stove.lighterHome), 0.5))
        .onMoved([this](Vec2 p) { flameTipTo(p); });

    // Any item not yet in the oil; of items under the finger the last one.
    for (int number = d.items; number >= 1; --number) {
        auto& row = steps.at(first + 2, m_items[number - 1])
                        .raise(d.takenZ)
                        .repeatable()
                        .only([this, number](Vec2) { return !m_inPan[number - 1]; })
                        .home(Table::slideTo(frame.at(d.homes[number - 1]), 0.5))
                        .onTaken([this, number](Vec2 p) { take(number, p); })
                        .onMissed([this](Vec2 p) { missed(p); })
                        .then([this, number](Vec2 p) { intoOil(number, p); });
        if (!d.itemSound) {
            row.silent();
        }
        if (d.takenWhileMoving) {
            row.evenWhileMoving();
        }
        switch (d.into) {
            case IntoOil::DipInArea:
                row.reachingArea(frame.rectAt(d.dipArea));
                break;
            case IntoOil::ReachingOil:
                row.reaching(*m_oilInPan);
                break;
            case IntoOil::LetGoOverPan:
                row.onto(*m_panBack).staysHeld();
                break;
        }
    }

    // The spoon scoops an item from the oil and serves it on the move; let
    // go with an item (or always, as the dish says) it stays, still held.
    steps.at(first + 3, m_spoon)
        .keepZ()
        .noTarget()
        .home(Table::slideTo(frame.at(d.spoonHome), 0.5))
        .staysHeldWhen([this](Vec2) { return m_dish->spoonAlwaysHeld || m_carrying; })
        .onMoved([this](Vec2 p) { moveSpoon(p); });
}

void Frying::nextStepAfter(float seconds) {
    m_frame->after(m_dish->nextStepTimer, seconds, m_hooks.nextStep);
}

// The oil: the bottle pours and leaves, the pan fills, the lighter comes in.
void Frying::pourOil() {
    const Stove& s = m_dish->stove;
    ViewFrame& frame = *m_frame;
    std::vector<ActionPtr> pour;
    pour.push_back(moveTo(s.pourIn, frame.at(kOilPour)));
    pour.push_back(rotateTo(s.tilt, -60));
    pour.push_back(delay(s.pourHold));
    pour.push_back(rotateTo(s.tilt, 0));
    if (s.pourRest > 0) {
        pour.push_back(delay(s.pourRest));
    }
    pour.push_back(moveTo(0.5, frame.at(s.pourExit)));
    m_bottle->runAction(sequence(std::move(pour)));
    m_oilStream->runAction(sequence(delay(s.streamAfter), show(), delay(0.8), hide()));
    m_oilInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 1.0f)));
    m_lighter->runAction(sequence(delay(s.lighterAfter), moveTo(s.lighterSeconds, frame.at(s.lighterHome))));
    if (s.hintLighter) {
        frame.hintLayer->OneWayHint(static_cast<float>(s.lighterAfter), frame.at(s.lighterHome),
                                    frame.at(Burner::kFire));
    }
    m_frame->celebrate(frame.at(s.pourCelebration), static_cast<float>(s.pourCelebrationAfter),
                       Particle::Accent::Sparks);  // the oil shimmers
    nextStepAfter(static_cast<float>(s.lighterStepAfter));
}

// The lighter follows the finger; the stove lights as soon as the flame's
// tip meets the fire's box (the fire is hidden, its box is not).
void Frying::flameTipTo(Vec2 p) {
    m_burner.moveTip(p);
    if (m_burner.tipOnFire()) {
        light();
    }
}

void Frying::light() {
    ViewFrame& frame = *m_frame;
    frame.beginSuccess();
    const Vec2 leaving = frame.at(kLighterLeaving);
    m_lighter->runAction(sequence(moveTo(0.3, leaving), delay(0.5), moveTo(0.5, {kExitX, leaving.y})));
    m_burner.light(m_dish->stove.lightSound);
    moves::simmer(frame.view(), m_oilInPan->getPosition(), 3, 0.5f);
    frame.endDrag();
    m_hooks.lit();
    nextStepAfter(1.2f);
    m_frame->celebrate(m_oilInPan->getPosition(), 1.0f, Particle::Accent::Sparks);
}

void Frying::itemsArrive(double wait) {
    for (int i = 0; i < m_dish->items; ++i) {
        m_items[i]->runAction(sequence(delay(wait), moveTo(0.5, m_frame->at(m_dish->homes[i]))));
    }
}

// An item taken. Where the finger wins over moves, each item under it is
// taken in turn (its sound, its z) and the last one follows the finger.
void Frying::take(int number, Vec2 p) {
    const Description& d = *m_dish;
    m_picked = number;
    if (!d.takenWhileMoving) {
        return;
    }
    for (int i = 0; i < number - 1; ++i) {
        if (!m_inPan[i] && m_items[i]->getBoundingBox().containsPoint(p)) {
            if (d.itemSound) {
                playSound("tool_pick_up.mp3");
            }
            if (d.takenZ >= 0) {
                m_items[i]->setLocalZOrder(d.takenZ);
            }
        }
    }
    item(number)->stopAllActions();
}

// Let go short of the oil: home, or (let go over the pan's side) placed
// where it was let go, still held.
void Frying::missed(Vec2 p) {
    if (m_dish->into == IntoOil::LetGoOverPan) {
        item(m_picked)->setPosition(p);
    } else {
        m_picked = 0;
    }
}

// Into the oil: the item falls into its spot and browns; input rests while
// it falls, and the view counts it 1.2 s later.
void Frying::intoOil(int number, Vec2 p) {
    const Description& d = *m_dish;
    ViewFrame& frame = *m_frame;
    Sprite* it = item(number);
    if (d.into == IntoOil::LetGoOverPan) {
        it->setPosition(p);
    }
    m_inPan[number - 1] = true;
    if (!m_sizzle.playing()) {
        m_sizzle.start("sizzle_loop.mp3");
    }
    it->setLocalZOrder(9);
    if (m_hooks.intoOil) {
        m_hooks.intoOil();
    }
    const PanSpot& spot = d.panSpots[std::min(m_inOil, d.items - 1)];
    std::vector<ActionPtr> fall;
    if (d.into == IntoOil::DipInArea) {
        const Vec2 top = frame.at(d.dipTop);
        it->setPosition(top);
        fall.push_back(moveTo(0.2, frame.at(d.dipBottom)));
        fall.push_back(moveTo(0.2, top));
    }
    if (d.fallsFromAbove) {
        fall.push_back(moveTo(0.4, frame.at(spot.above)));
    }
    fall.push_back(moveTo(0.4, frame.at(spot.rest)));
    if (fall.size() == 1) {
        it->runAction(std::move(fall.front()));
    } else {
        it->runAction(sequence(std::move(fall)));
    }
    std::vector<std::string> browning;
    for (int n = d.firstBrowning; n <= d.lastBrowning; ++n) {
        browning.push_back(numberedPicture(d.browning, n));
    }
    it->runAction(sequence(delay(2.2), animate(std::move(browning), spot.browning)));

    setTouchEnabled(false);
    const bool last = m_inOil == d.items - 1;
    frame.after("TouchOn", static_cast<float>(last ? d.lastTouchOff : 1.2), [] { setTouchEnabled(true); });
    frame.after(d.countTimer, 1.2f, m_hooks.countInOil);
}

void Frying::countInOil() {
    const Description& d = *m_dish;
    ViewFrame& frame = *m_frame;
    ++m_inOil;
    frame.hintLayer->HideHandHint();
    if (m_inOil < d.items) {
        if (m_hooks.oneMoreInOil) {
            m_hooks.oneMoreInOil();
        }
        return;
    }
    m_frame->celebrate(m_oilInPan->getPosition(), 0.5f, Particle::Accent::Puff);  // a sizzle of steam
    nextStepAfter(0.5f);
    if (m_hooks.allInOil) {
        m_hooks.allInOil();
    }
    m_spoon->runAction(sequence(delay(0.5), moveTo(0.5, frame.at(d.spoonHome))));
    frame.hintLayer->OneWayHint(0.3f, frame.at(d.spoonHome), m_oilInPan->getPosition());
}

// The spoon follows the finger. Empty, its bowl scoops an item still in the
// oil (the last it meets) and carries it from the next move on; carrying,
// the item rides in the bowl and is served when the bowl meets the serving
// area.
void Frying::moveSpoon(Vec2 p) {
    probe()->setPosition(p + kSpoonBowl);
    const Rect bowl = probe()->getBoundingBox();
    if (!m_carrying) {
        for (int i = 0; i < m_dish->items; ++i) {
            if (m_items[i]->getOpacity() == 255 && m_items[i]->getBoundingBox().intersectsRect(bowl)) {
                m_carrying = true;
                m_picked = i + 1;
            }
        }
        return;
    }
    item(m_picked)->setPosition(probe()->getPosition());
    if (bowl.intersectsRect(m_frame->rectAt(m_dish->servingArea))) {
        serve();
    }
}

void Frying::serve() {
    const Description& d = *m_dish;
    ViewFrame& frame = *m_frame;
    m_carrying = false;
    frame.endDrag();
    Sprite* it = item(m_picked);
    it->runAction(moveTo(0.2, frame.at(d.homes[m_picked - 1]) + d.servedShift));
    it->setOpacity(kServedOpacity);
    m_spoon->runAction(moveTo(0.2, frame.at(d.spoonHome)));
    m_picked = 0;
    probe()->setPosition(kProbeParked);

    const auto first = m_items.begin();
    if (std::all_of(first, first + d.items, [](Sprite* s) { return s->getOpacity() == kServedOpacity; })) {
        m_sizzle.stop();  // the pan is empty
        frame.beginSuccess();
        m_frame->celebrate(m_hooks.plate->getPosition(), 0.2f, Particle::Accent::Puff);
        nextStepAfter(0.5f);
    }
}
