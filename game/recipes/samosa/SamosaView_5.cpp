// Samosa, view 5: the filling.
#include "recipes/samosa/SamosaView_5.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kOilBottleHome{737, 306};
constexpr Vec2 kOilPour{311, 475};
constexpr Vec2 kLighterHome{773, 242};
constexpr Vec2 kLighterUse{504, 175};
constexpr Vec2 kPanPour{233, 491};  // bowls and the spice spoon tip here
constexpr Vec2 kStirringSpoonHome{737, 306};
constexpr Vec2 kTrayHome{758, 261};
constexpr Vec2 kSpiceSpoonHome{542, 264};

constexpr Vec2 kBowlHomes[SamosaView_5::kBowls] = {
    {541, 305}, {539, 191}, {730, 307}, {731, 189}, {921, 307}, {929, 191}, {737, 306},
};
constexpr Vec2 kSpiceBowlHomes[SamosaView_5::kSpices] = {
    {700, 316},
    {807, 316},
    {702, 238},
    {817, 236},
};
constexpr Vec2 kScoopPoints[SamosaView_5::kSpices] = {
    {758, 372},
    {845, 391},
    {799, 318},
    {881, 318},
};
// Where each bowl's pieces (and spice n, on the first four) lie in the pan.
constexpr Vec2 pos_VegInPan[SamosaView_5::kBowls] = {
    {137, 337}, {219, 353}, {178, 341}, {201, 323}, {165, 362}, {134, 325}, {178, 331},
};

constexpr const char* kBits[SamosaView_5::kBowls] = {
    "chilli.plist", "coriender.plist", "Garlic.plist", "onion.plist",
    "potato.plist", "tomato.plist",    "pea.plist",
};
constexpr const char* kDust[SamosaView_5::kSpices] = {
    "Turmeric.plist",
    "CorrienderPowder.plist",
    "Redchilli.plist",
    "GaramMasala.plist",
};
constexpr Vec2 kDustAt{222, 442};  // the spices' dust; the bits stream from the pan's stream point

// Off-screen: props wait this far right of their homes (screen units), and
// used tools leave to these x.
constexpr float kWaitingRight = 600;
constexpr float kBottleExitX = 1300;
constexpr float kExitX = 1200;
constexpr Vec2 kSpoonGone{2500, 2500};

// The pan; the stir walks its four points twice, from the first.
constexpr PanFilling::Description kPan{
    {211, 331},
    "SamosaView_SamosaMix_1.png",
    {207, 350},
    kStirringSpoonHome,
    {323, 383},
    {{221, 397}, {270, 423}, {389, 400}, {323, 383}, {221, 397}, {270, 423}, {389, 400}, {323, 383}},
    {{1, "SamosaView_SamosaMix_2.png"}, {1.5f, "SamosaView_SamosaMix_1.png"}},
    kPanPour,
};

ActionPtr slideInAfter(double wait, Vec2 to) {
    return sequence(delay(wait), moveTo(0.5, to));
}

ActionPtr setPicture(Sprite* s, std::string file) {
    return callFunc([s, file] { s->setTexture(file); });
}

constexpr auto kPictures = ViewFrame::Pictures{"samosa.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTitle);
}  // namespace

// The steps: oil, the lighter (lit on the move), six bowls in any order, the
// peas, four spices from the tray and the stir. A bowl or a spoon let go off
// its target stays held where it fell.
void SamosaView_5::declareSteps() {
    auto& steps = frame.steps;
    steps.logTouchWith([this](Vec2 p) {
        engine::logDebug("pos_VegInPan[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_logCount, p.x, p.y);
        ++m_logCount;
    });
    steps.at(1, m_oilBottle)
        .keepZ()
        .onto(*m_pan.front())
        .home(StepTable::slideTo(frame.at(kOilBottleHome), 0.5))
        .then([this](Vec2) { pourOil(); });
    // The stove lights when the lighter's flame tip (200 left of and 60
    // above the finger) meets the fire: no drop target.
    steps.at(2, m_lighter)
        .keepZ()
        .noTarget()
        .home(StepTable::slideTo(frame.at(kLighterHome), 0.5))
        .onMoved([this](Vec2 p) {
            m_burner.moveTip(p);
            if (m_burner.tipOnFire()) {
                lightStove();
            }
        });
    // Any vegetable bowl at rest; of overlapping ones the last in order.
    for (int i = kBowls - 2; i >= 0; --i) {
        bowlStep(3, i + 1);
    }
    bowlStep(4, kBowls);
    // The tray and the spoon slide in together, so the tray is at rest
    // whenever the spoon can be held.
    steps.at(5, m_spiceSpoon)
        .onto(*m_tray)
        .portions(m_spiceCount, kSpices)
        .staysHeld()
        .onTaken([this](Vec2) { m_spareSpoon->setLocalZOrder(5); })
        .then([this](Vec2) { addSpice(); });
    m_pan.stirStep(6, m_stirringSpoon, *m_pan.back())
        .goesHomeStillHeld()
        .onMoved([this](Vec2) { m_stirringSpoon->setLocalZOrder(3); })
        .then([this](Vec2 p) { stir(p.y); });
}

// Bowl number (1..7) over the pan's back; off it, it stays where it fell.
void SamosaView_5::bowlStep(int step, int number) {
    Sprite* bowl = m_bowls[number - 1];
    frame.steps.at(step, bowl)
        .onto(*m_pan.back())
        .portions(m_bowlsPoured, kBowls - 1)  // the sixth bowl ends step 3, the peas step 4
        .staysHeld()
        .onTaken([this, number](Vec2) { m_selectedBowl = number; })
        .onMissed([bowl](Vec2 p) { bowl->setPosition(p); })
        .then([this, bowl](Vec2 p) {
            bowl->setPosition(p);
            pourBowl();
        });
}

bool SamosaView_5::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void SamosaView_5::createProps() {
    const float X = frame.POSX, Y = frame.POSY;
    auto design = [&](Vec2 p) { return frame.at(p); };
    // A sprite waiting kWaitingRight right of its home.
    auto waiting = [&](const std::string& file, Vec2 home, float scale) {
        Sprite* s = frame.prop(file, home, 0, scale);
        s->setPosition(frame.at(home) + Vec2(kWaitingRight, 0));
        return s;
    };

    m_burner.addStove(frame);
    m_pan.buildPan(frame, kPan, [&] {
        m_oilInPan = frame.prop("Common_OilInPan.png", 207, 330, 0, 0);
        m_oilStream = frame.prop("Common_OilFall_1.png", 208, 429);
        m_oilStream->setVisible(false);
        m_oilStream->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
        m_oilBottle = frame.prop("Common_Oil_icon.png", 1200, 306, 4);
        m_oilBottle->runAction(easeBackOut(moveTo(0.5, design(kOilBottleHome))));
        m_stirringSpoon = frame.prop("Common_Spoon.png", 1200, 306, 4);
    });
    m_lighter = frame.prop("Common_Lighter_On.png", 1300, 242, 3);
    m_burner.addFlameTip(frame);

    for (int i = 0; i < kBowls; ++i) {
        m_bowls[i] = waiting(numberedPicture("SamosaView_Vegetables_", i + 1), kBowlHomes[i], 0.8f);
    }
    m_bowls[kBowls - 1]->setScale(0);  // the peas grow in later
    m_tray = waiting("tray_masala.png", kTrayHome, 1);
    m_trayFront2 = waiting("tray_masala_front_2.png", kTrayHome, 1);
    m_trayFront = waiting("tray_masala_front.png", kTrayHome, 1);
    for (int i = 0; i < kSpices; ++i) {
        m_spiceBowls[i] = waiting(numberedPicture("samosa_masala_bowl_", i + 1), kSpiceBowlHomes[i], 0.9f);
    }
    m_spiceSpoon = waiting("spoon-empty.png", kSpiceSpoonHome, 1);
    m_spareSpoon =
        addSprite(*this, "masalaInSpoon_1.png", frame.at(kSpiceSpoonHome) + Vec2(kWaitingRight, 20), 0, X, Y);
    for (int i = 0; i < kBowls; ++i) {
        m_vegInPan[i] = m_pan.addHeap(numberedPicture("SamosaView_VeggiesInBowl_", i + 1), pos_VegInPan[i]);
    }
    for (int i = 0; i < kSpices; ++i) {
        m_spiceInPan[i] = m_pan.addHeap(numberedPicture("masalaInPan_", i + 1), pos_VegInPan[i]);
    }

    frame.listenToSteps();
    for (int i = 0; i < kBowls; ++i) {
        m_bits[i] = m_pan.addStream(kBits[i]);
    }
    for (int i = 0; i < kSpices; ++i) {
        m_dust[i] = frame.stream(kDust[i], kDustAt, 2, true);
    }
    declareSteps();
}

void SamosaView_5::celebrate(const Node& at, float d) {
    frame.celebrate(at.getPosition(), d, Particle::Accent::Puff);  // the pan steams
}

void SamosaView_5::showParticle() {
    if (m_selectedBowl > 0) {
        m_bits[m_selectedBowl - 1]->resetSystem();
    }
    if (m_currentSpice > 0) {
        m_dust[m_currentSpice - 1]->resetSystem();
    }
}

void SamosaView_5::ChangeMasalaCount() {
    if (m_bowlsPoured != kBowls - 1) {
        frame.hintLayer->HideHandHint();
        return;
    }
    const Vec2 home = frame.at(kBowlHomes[kBowls - 1]);
    m_bowls[kBowls - 1]->runAction(
        sequence(delay(1), scaleTo(0.3, frame.POSX, frame.POSY), moveTo(0.5, home)));
}

// Step 1: the bottle pours; the lighter comes in.
void SamosaView_5::pourOil() {
    const Vec2 pour = frame.at(kOilPour);
    m_oilBottle->runAction(sequence(moveTo(0.3, pour), rotateTo(0.2, -60), delay(0.8), rotateTo(0.2, 0),
                                    moveTo(0.5, {kBottleExitX, pour.y})));
    m_oilStream->runAction(sequence(delay(0.5), show(), delay(0.8), hide()));
    PanFilling::grow(*m_oilInPan, 0.5, 0.7f * frame.POSAVG);
    m_lighter->runAction(slideInAfter(1, frame.at(kLighterHome)));
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(*m_oilInPan, 1.0f);
}

// Step 2, on the move: the flame lights and the oil simmers; the bowls come in.
void SamosaView_5::lightStove() {
    frame.beginSuccess();
    frame.endDrag();
    const Vec2 use = frame.at(kLighterUse);
    m_lighter->runAction(sequence(moveTo(0.3, use), delay(0.5), moveTo(0.5, {kBottleExitX, use.y})));
    m_burner.light();
    moves::simmer(*this, m_oilInPan->getPosition(), 3, 0.5f);
    for (int i = 0; i < kBowls - 1; ++i) {
        m_bowls[i]->runAction(slideInAfter(1, frame.at(kBowlHomes[i])));
    }
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(*m_oilInPan, 1.0f);
}

// One bowl over the pan: steps 3 (bowls 1 to 6) and 4 (the peas).
void SamosaView_5::pourBowl() {
    ++m_bowlsPoured;
    const bool peas = frame.seqNo() == 4;
    if (peas) {
        m_selectedBowl = kBowls;
    }
    const int i = m_selectedBowl - 1;
    Sprite* bowl = m_bowls[i];
    m_pan.tipIn(*bowl, frame.at(kBowlHomes[i]).y);
    m_pan.growHeap(*m_vegInPan[i], 0.5);
    frame.after("showParticle", 0.7f, [this] { showParticle(); });

    if (peas) {
        bowl->runAction(sequence(delay(0.7), setPicture(bowl, "SamosaView_BowlEmpty.png")));
        for (Sprite* s : {m_tray, m_trayFront2, m_trayFront}) {
            s->runAction(slideInAfter(1, frame.at(kTrayHome)));
        }
        m_spiceSpoon->runAction(slideInAfter(1, frame.at(kSpiceSpoonHome)));
        for (int k = 0; k < kSpices; ++k) {
            m_spiceBowls[k]->runAction(slideInAfter(1, frame.at(kSpiceBowlHomes[k])));
        }
        celebrate(*m_pan.back(), 1.0f);
        frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
        return;
    }

    // No touch while the bowl pours; after the sixth, a second more.
    TouchOff();
    bowl->runAction(sequence(delay(1), setPicture(bowl, "Common_plate.png")));
    if (m_bowlsPoured == kBowls - 1) {
        celebrate(*m_pan.back(), 1.0f);
        frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
        frame.after("TouchOn", 2.2f, [this] { TouchOn(); });
    } else {
        frame.after("TouchOn", 1.2f, [this] { TouchOn(); });
    }
    frame.after("ChangeMasalaCount", 1.2f, [this] { ChangeMasalaCount(); });
}

// Step 5: spices go in the order 1 to 4, wherever on the tray the spoon is
// dropped; the fourth ends the step.
void SamosaView_5::addSpice() {
    const int n = ++m_spiceCount;
    const bool last = n == kSpices;
    m_selectedBowl = 0;
    m_spareSpoon->setLocalZOrder(0);
    m_currentSpice = n;
    m_spiceBowls[n - 1]->setOpacity(200);
    frame.after("showParticle", 1.9f, [this] { showParticle(); });

    std::vector<ActionPtr> trip;
    trip.push_back(moveTo(0.5, frame.at(kScoopPoints[n - 1])));
    trip.push_back(delay(0.5));
    trip.push_back(moveTo(0.5, frame.at(kPanPour)));
    trip.push_back(rotateTo(0.3, -60));
    trip.push_back(delay(1));
    trip.push_back(rotateTo(0.3, 0));
    if (!last) {
        // After the fourth spice the spoon leaves instead (below); a way home
        // running beside that would bring it back.
        trip.push_back(delay(0.2));
        trip.push_back(moveTo(0.5, frame.at(kSpiceSpoonHome)));
    }
    m_spiceSpoon->runAction(sequence(std::move(trip)));
    m_spiceSpoon->runAction(sequence(delay(0.3),
                                     setPicture(m_spiceSpoon, numberedPicture("masalaInSpoon_", n)),
                                     delay(2.3), setPicture(m_spiceSpoon, "spoon-empty.png")));
    celebrate(*m_pan.back(), 2.5f);
    m_pan.growHeap(*m_spiceInPan[n - 1], 2);

    if (!last) {
        return;
    }
    m_spiceCount = 0;
    auto leaveRight = [this](Sprite* s, Vec2 home) {
        s->runAction(sequence(delay(3), moveTo(0.5, {kExitX, frame.at(home).y})));
    };
    for (Sprite* s : {m_tray, m_trayFront2, m_trayFront}) {
        leaveRight(s, kTrayHome);
    }
    for (int k = 0; k < kSpices; ++k) {
        leaveRight(m_spiceBowls[k], kSpiceBowlHomes[k]);
    }
    m_spiceSpoon->runAction(sequence(delay(3), moveTo(0.5, kSpoonGone)));
    m_stirringSpoon->runAction(sequence(delay(3), moveTo(0.5, frame.at(kStirringSpoonHome))));
    frame.after("chnageSeqNo", 3.0f, [this] { chnageSeqNo(); });
    celebrate(*m_oilInPan, 3.0f);
}

// Step 6: the spoon circles the pan twice; the pieces melt into the filling.
void SamosaView_5::stir(float releaseY) {
    // The spoon stays in the hand while it stirs, but the stir runs once.
    frame.beginDrag(m_stirringSpoon);
    m_pan.stir(*m_stirringSpoon, releaseY);
    celebrate(*m_pan.back(), 2.0f);
    frame.after("chnageSeqNo", 3.5f, [this] { chnageSeqNo(); });
}
