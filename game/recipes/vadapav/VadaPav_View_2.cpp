// Vada pav, view 2: the potato filling and the five vadas.
#include "recipes/vadapav/VadaPav_View_2.h"

#include "engine/Actions.h"
#include "shared/Moves.h"

#include <vector>

using namespace engine;

namespace {

// Steps 1 to 3, the potato peeled, on its plate and mashed: the shared layout.
constexpr PeelAndMash::Description kPeelAndMash{};

// Fixed points, design space.
constexpr Vec2 kSecondPlateStart{1300, 240};
constexpr Vec2 kSecondPlateTarget{844, 240};
constexpr Vec2 kPourPoint{528, 398};
constexpr Vec2 kChilliStart{-165, 194};
constexpr Vec2 kChilliHome{165, 194};
constexpr Vec2 kTurmericStart{-292, 244};
constexpr Vec2 kTurmericHome{292, 244};
constexpr Vec2 kAsafoetidaStart{-190, 310};
constexpr Vec2 kAsafoetidaHome{190, 310};
constexpr Vec2 kGarlicStart{-190, 188};
constexpr Vec2 kGarlicHome{300, 188};
constexpr Vec2 kSidePlateStart{-190, 310};
constexpr Vec2 kSidePlateHome{190, 310};
constexpr Vec2 kCorianderPoint{576, 262};
constexpr Vec2 kPotatoMix{576, 282};
constexpr Vec2 kChilliInMix{599, 307};
constexpr OffsetPoint kTurmericInMix{{520, 276}, {30, 10}};
constexpr Vec2 kHingInMix{603, 261};
constexpr Vec2 kGarlicInMix{603, 261};
constexpr Vec2 kSpoonStart{-160, 274};
constexpr Vec2 kSpoonHome{160, 274};
constexpr Vec2 kSpoonPath[] = {{685, 157}, {512, 137}, {497, 195}, {657, 196}};  // walked twice
constexpr Vec2 kSpoonExit{1200, 196};
constexpr Vec2 kStream{546, 432};
constexpr Vec2 kGarlicStream{566, 432};
constexpr Vec2 kVadaSpots[VadaPav_View_2::kVadas] = {
    {755, 313}, {857, 323}, {919, 273}, {851, 231}, {752, 232}};

constexpr Vec2 kFarAway{10000, 10000};  // screen units: where the shaping hand waits
constexpr float kOffLeft = -200;        // screen units: x of props that leave to the left
constexpr int kLemonSqueezes = 3;       // calls of changeLemonTexture

constexpr float kTilt = 60;  // how far the spices tip while pouring

constexpr auto kPictures = ViewFrame::Pictures{"vadapav.png"}.moreAppsAfterProps();
}  // namespace

// The steps: peel (four taps), the potato to the plate, mash, four spices,
// lemon, coriander, mix, then five portions of the mix to the second plate.
void VadaPav_View_2::declareSteps() {
    auto& steps = frame.steps;
    m_peelAndMash.addSteps(1, {[this] { changeSeqNo(); }, nullptr, [this] { mashed(); }});
    const struct {
        Sprite* jar;
        Vec2 home;
    } spices[] = {{m_chilliPowder, kChilliHome},
                  {m_turmericPowder, kTurmericHome},
                  {m_asafoetida, kAsafoetidaHome},
                  {m_garlicBowl, kGarlicHome}};
    for (int k = 0; k < 4; ++k) {
        const int step = 4 + k;
        auto& row = steps.at(step, spices[k].jar).raise(6).onto(*potato()).home(frame.at(spices[k].home));
        row.then([this, step](Vec2 p) { pourSpice(step, p.y); });
        if (step == 6) {
            row.silent();  // the asafoetida is taken silently
        }
    }
    const Vec2 sidePlateHome = frame.at(kSidePlateHome);
    auto backToSidePlate = [sidePlateHome] {
        return sequence(easeOut(moveTo(0.3, sidePlateHome), 1.0f), hide());
    };
    // The lemon and the coriander leave the side plate for the finger.
    steps.at(8, m_sidePlate)
        .carrying(m_squeezingLemon)
        .raise(6)
        .onto(*potato())
        .home(backToSidePlate)
        .onMoved([this](Vec2) {
            m_squeezingLemon->setVisible(true);
            m_plateLemon->setVisible(false);
        })
        .onMissed([this](Vec2) { m_plateLemon->runAction(sequence(delay(0.3), show())); })
        .then([this](Vec2 p) { squeezeLemon(p.y); });
    steps.at(9, m_sidePlate)
        .carrying(m_potatoCoriander)
        .keepZ()
        .onto(*potato())
        .home(backToSidePlate)
        .onMoved([this](Vec2) {
            m_potatoCoriander->setVisible(true);
            m_plateCoriander->setVisible(false);
        })
        .onMissed([this](Vec2) { m_plateCoriander->runAction(sequence(delay(0.3), show())); })
        .then([this](Vec2) { addCoriander(); });
    steps.at(10, m_spoon).raise(6).onto(*potato()).home(frame.at(kSpoonHome)).then([this](Vec2) { mix(); });
    // One portion at a time, in the shaping hand; the last taken ends the step.
    steps.at(11, m_potatoMix)
        .carrying([this]() -> Node* { return m_nextVada <= kVadas ? m_vadas[m_nextVada - 1] : nullptr; })
        .keepZ()
        .onto(*m_secondPlate)
        .closesStepWhen([this] { return m_nextVada == kVadas; })
        .home([this] { return sequence(moveTo(0.3, m_potatoMix->getPosition()), hide()); })
        .onTaken([this](Vec2 p) { takePortion(p); })
        .onMoved([this](Vec2 p) { m_shapingHand->setPosition(p); })
        .onMissed([this](Vec2) { returnPortion(); })
        .then([this](Vec2) { shapeVada(); });
}

bool VadaPav_View_2::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void VadaPav_View_2::createProps() {
    auto prop = [this](const char* file, Vec2 d, int z = 0, float scale = 1) {
        return frame.prop(file, d, z, scale);
    };
    auto unscaled = [this](const char* file, Vec2 pos, int z) { return addSprite(*this, file, pos, z); };

    m_peelAndMash.build(frame, kPeelAndMash);
    m_secondPlate = prop("VadaPavView_plate.png", kSecondPlateStart);
    for (int i = 0; i < kVadas; ++i) {
        m_vadas[i] = prop("VadaPavView_Vada.png", kVadaSpots[i], 8);
        m_vadas[i]->setVisible(false);
    }
    m_peelAndMash.addMasher();
    m_chilliPowder = prop("VadaPavView_RedChilliPowder.png", kChilliStart);
    m_turmericPowder = prop("VadaPavView_TurmericPowder.png", kTurmericStart);
    m_asafoetida = prop("VadaPavView_Asafetida.png", kAsafoetidaStart);
    m_garlicBowl = prop("VadaPavView_GarlicBowl.png", kGarlicStart);
    m_sidePlate = prop("Common_plate.png", kSidePlateStart);
    // The lemon, and later the coriander, lie on the side plate and travel with it.
    const Size plate = m_sidePlate->getContentSize();
    const Vec2 onPlate{plate.width / 2, plate.height / 2 + 20};
    m_plateLemon = addSprite(*m_sidePlate, "VadaPavView_Lemon.png", onPlate);
    m_plateCoriander = addSprite(*m_sidePlate, "VadaPavView_coriender.png", onPlate);
    m_plateCoriander->setVisible(false);
    m_squeezingLemon = unscaled("VadaPavView_Lemon.png", onPlate, 0);
    m_squeezingLemon->setVisible(false);
    m_potatoCoriander = unscaled("VadaPavView_coriender.png", frame.at(kCorianderPoint), 6);
    m_potatoCoriander->setVisible(false);
    m_potatoMix = unscaled("VadaPavView_PotatoMix.png", frame.at(kPotatoMix), 7);
    m_potatoMix->setOpacity(0);
    // The spices in the mix grow to the absolute scale 1 as they are poured.
    m_chilliInMix = prop("VadaPavView_2_RedChilliPowder.png", kChilliInMix, 5, 0);
    m_turmericInMix = prop("VadaPavView_2_TurmericPowder.png", {}, 5, 0);
    m_turmericInMix->setPosition(frame.at(kTurmericInMix));
    m_hingInMix = prop("VadaPavView_2_Hing.png", kHingInMix, 5, 0);
    m_garlicInMix = prop("VadaPavView_Garlic.png", kGarlicInMix, 5, 0);
    m_spoon = prop("Common_Spoon.png", kSpoonStart);
    m_spoon->setRotation(110);
    m_shapingHand = unscaled("VadaPavView_Hand.png", kFarAway, 7);

    storeSetting("rectads", false);
    m_turmericStream = frame.stream("Turmeric.plist", kStream, 2, true);
    m_chilliStream = frame.stream("Redchilli.plist", kStream, 2, true);
    m_hingStream = frame.stream("Asafetida.plist", kStream, 2, true);
    m_garlicStream = frame.stream("Garlic.plist", kGarlicStream, 2, true);
    frame.addMoreAppsButton();
    declareSteps();
    frame.listenToSteps();
}

void VadaPav_View_2::changeLemonTexture() {
    ++m_squeezeCount;
    if (m_squeezeCount == 1) {
        m_squeezingLemon->setTexture("VadaPavView_Lemon_2.png");
    } else if (m_squeezeCount == 2) {
        m_squeezingLemon->setTexture("VadaPavView_Lemon_3.png");
    }
}

// --- steps ---------------------------------------------------------------------

void VadaPav_View_2::hintToPotato(float d, Vec2 home, float below) {
    frame.hintLayer->OneWayHint(d, frame.at(home.x, home.y - below), potato()->getPosition());
}

// Step 3, while the potato is mashed: the first three spices come in.
void VadaPav_View_2::mashed() {
    const struct {
        Sprite* prop;
        Vec2 home;
        float after;
    } arrivals[] = {{m_chilliPowder, kChilliHome, 5.9f},
                    {m_turmericPowder, kTurmericHome, 5.5f},
                    {m_asafoetida, kAsafoetidaHome, 5.7f}};
    for (const auto& a : arrivals) {
        a.prop->runAction(sequence(delay(a.after), easeBackOut(moveTo(0.5, frame.at(a.home)))));
    }
    hintToPotato(6.5f, kChilliHome, 50);
}

// Steps 4 to 7: a spice pours over the potato, its stream runs and its
// picture grows in the mix.
void VadaPav_View_2::pourSpice(int step, float exitY) {
    const struct {
        Sprite* prop;
        Sprite* inMix;
        const char* streamTimer;
        void (VadaPav_View_2::*restartStream)();
        Vec2 nextHome;
        float hintDelay;
    } pours[] = {
        {m_chilliPowder, m_chilliInMix, "showChiliParticle", &VadaPav_View_2::showChiliParticle,
         kTurmericHome, 2.0f},
        {m_turmericPowder, m_turmericInMix, "showTurmericParticle", &VadaPav_View_2::showTurmericParticle,
         kAsafoetidaHome, 2.0f},
        {m_asafoetida, m_hingInMix, "showHingParticle", &VadaPav_View_2::showHingParticle, kGarlicHome, 2.5f},
        {m_garlicBowl, m_garlicInMix, "showGarlicParticle", &VadaPav_View_2::showGarlicParticle,
         kSidePlateHome, 2.0f},
    };
    const auto& pour = pours[step - 4];
    pour.prop->runAction(moves::pour(frame.at(kPourPoint), kTilt, exitY));
    frame.after(pour.streamTimer, 0.7f, [this, restart = pour.restartStream] { (this->*restart)(); });
    pour.inMix->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    frame.celebrate(potato()->getPosition(), 1.8f, Particle::Accent::Sparks);  // a spice's sparkle
    hintToPotato(pour.hintDelay, pour.nextHome, 50);
    if (step == 6) {
        m_garlicBowl->runAction(sequence(delay(1.8), easeBackOut(moveTo(0.5, frame.at(kGarlicHome)))));
        m_sidePlate->runAction(sequence(delay(2.0), easeBackOut(moveTo(0.5, frame.at(kSidePlateHome)))));
    }
    frame.after("changeSeqNo", 2.0f, [this] { changeSeqNo(); });
}

// Step 8: the lemon is squeezed over the potato; the side plate leaves and
// comes back carrying the coriander.
void VadaPav_View_2::squeezeLemon(float exitY) {
    m_squeezingLemon->runAction(
        sequence(moveTo(0, frame.at(kPourPoint)), delay(1), moveTo(0.5, {kOffLeft, exitY})));
    m_sidePlate->runAction(sequence(delay(1.5), moveTo(0.5, {kOffLeft, m_sidePlate->getPositionY()}),
                                    moveTo(0.3, frame.at(kSidePlateHome))));
    m_plateCoriander->runAction(sequence(delay(2), show()));
    m_plateLemon->runAction(sequence(delay(2), hide()));
    squeezeAfter(0.1f);
    frame.celebrate(potato()->getPosition(), 1.8f, Particle::Accent::Splash);  // lemon juice
    hintToPotato(2.3f, kSidePlateHome, 50);
    frame.after("changeSeqNo", 2.0f, [this] { changeSeqNo(); });
}

// changeLemonTexture as a repeating timer: 0.1 s, then every 0.3 s.
void VadaPav_View_2::squeezeAfter(float d) {
    frame.after("changeLemonTexture", d, [this] {
        changeLemonTexture();
        if (m_squeezeCount < kLemonSqueezes) {
            squeezeAfter(0.3f);
        }
    });
}

// Step 9: the coriander goes onto the potato; the side plate leaves for good
// and the spoon comes in.
void VadaPav_View_2::addCoriander() {
    m_potatoCoriander->runAction(moveTo(0.3, frame.at(kCorianderPoint)));
    m_sidePlate->runAction(sequence(delay(0.3), moveTo(0.5, {kOffLeft, m_sidePlate->getPositionY()})));
    m_spoon->runAction(sequence(delay(1), moveTo(0.5, frame.at(kSpoonHome))));
    frame.celebrate(potato()->getPosition(), 1.2f, Particle::Accent::Leaves);
    hintToPotato(1.5f, kSpoonHome, 20);
    frame.after("changeSeqNo", 1.5f, [this] { changeSeqNo(); });
}

// Step 10: the spoon stirs; everything on the potato fades into one mix,
// which moves aside while the second plate comes in.
void VadaPav_View_2::mix() {
    std::vector<ActionPtr> stirs;
    for (int round = 0; round < 2; ++round) {
        for (const Vec2& point : kSpoonPath) {
            stirs.push_back(moveTo(0.3, frame.at(point)));
        }
    }
    m_spoon->runAction(sequence(moves::stirring(m_stirSound, sequence(std::move(stirs))),
                                moveTo(0.5, frame.at(kSpoonExit))));
    for (Sprite* s :
         {potato(), m_chilliInMix, m_turmericInMix, m_hingInMix, m_garlicInMix, m_potatoCoriander}) {
        s->runAction(sequence(delay(0.3), fadeTo(2.1, 0)));
    }
    const Vec2 mixAt = m_potatoMix->getPosition();
    m_potatoMix->runAction(sequence(delay(0.3), fadeTo(2.1, 255)));
    m_potatoMix->runAction(sequence(delay(2.5), moveTo(0.5, {mixAt.x - 250, mixAt.y})));
    Sprite* plate = firstPlate();
    plate->runAction(sequence(delay(2.5), moveTo(0.5, {plate->getPositionX() - 250, plate->getPositionY()})));
    m_secondPlate->runAction(sequence(delay(3.0), moveTo(0.5, frame.at(kSecondPlateTarget))));
    frame.celebrate(mixAt, 2.2f, Particle::Accent::Leaves);  // the coriander in the mix
    frame.after("changeSeqNo", 2.5f, [this] { changeSeqNo(); });
}

// Step 11, a portion taken: it is no longer in the mix, and the shaping hand
// holds it under the finger.
void VadaPav_View_2::takePortion(Vec2 p) {
    m_potatoMix->setScale(mixScale(kVadas - m_nextVada));
    m_shapingHand->stopAllActions();
    m_shapingHand->setPosition(p);
    m_shapingHand->setVisible(true);
    Sprite* portion = m_vadas[m_nextVada - 1];
    portion->setPosition(p);
    portion->setVisible(true);
}

// A portion let go off the plate goes back into the mix.
void VadaPav_View_2::returnPortion() {
    const Vec2 mixAt = m_potatoMix->getPosition();
    m_shapingHand->runAction(sequence(moveTo(0.3, mixAt), hide()));
    m_potatoMix->runAction(sequence(delay(0.3), scaleTo(0, mixScale(kVadas - m_nextVada + 1))));
}

// Step 11, one portion on the plate: the vada rolls to its spot. The step
// ends with the fifth.
void VadaPav_View_2::shapeVada() {
    const Vec2 spot = kVadaSpots[m_nextVada - 1];
    m_vadas[m_nextVada - 1]->runAction(moveTo(0.3, frame.at(spot)));
    m_shapingHand->setVisible(false);
    ++m_nextVada;
    if (m_nextVada <= kVadas) {
        return;
    }
    frame.celebrate(m_secondPlate->getPosition(), 1.0f, Particle::Accent::Puff);
    frame.after("changeSeqNo", 1.0f, [this] { changeSeqNo(); });
}
