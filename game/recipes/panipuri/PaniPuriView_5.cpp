// Pani puri, view 5: the masala.
#include "recipes/panipuri/PaniPuriView_5.h"

#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kPlateHome{641, 231};
constexpr Vec2 kPotatoPieces{646, 252};
constexpr Vec2 kSauceBowls[PaniPuriView_5::kBowls] = {{951, 220}, {929, 330}, {794, 309}, {817, 192}};
constexpr Vec2 kMasalaPiles[PaniPuriView_5::kBowls] = {{168, 274}, {247, 289}, {224, 261}, {249, 265}};

// The pan; the spoon rests on the plate and stirs from (414, 313).
constexpr PanFilling::Description kPan{
    {245, 254},
    "Masala.png",
    {248, 253},
    kPlateHome,
    {414, 313},
    {{315, 303}, {243, 325}, {307, 367}, {400, 355}, {414, 313}, {315, 303}, {243, 325}, {307, 367}},
    {{1.5f, "Masala.png"}},
};

constexpr float kSpoonOffRight = 600;    // screen units right of the plate home
constexpr float kPotatoAbovePlate = 14;  // screen units
constexpr float kMasalaAboveBowl = 20;   // screen units
constexpr float kScaleInPan = 0.9f;      // absolute
constexpr float kSpoonArrives = 3.5f;    // seconds after the last ingredient
constexpr float kLeaveAfterStir = 2.5f;
constexpr float kReadyAfterStir = 2.15f;  // the masala is mixed at 2 s

constexpr auto kPictures = ViewFrame::Pictures{"panipuri.png"}
                               .ordered(ViewFrame::PictureOrder::DustTitleTable)
                               .moreAppsBefore(ViewFrame::MoreAppsAt::BeforeTable);
}  // namespace

// The steps: the potato, then the four bowls in any order (each drop opens
// the next step at once), then the stir. What is taken is tested by its box
// alone: a prop on its way home can be taken again.
void PaniPuriView_5::declareSteps() {
    auto& steps = frame.steps;
    steps.logTouchesNumbered("pos_masalaInPan");
    // The plate is taken by itself or by its potato, and carries the potato.
    for (Sprite* prop : {m_plate, m_potatoPieces}) {
        steps.at(1, prop)
            .carrying(m_plate)
            .evenWhileMoving()
            .onto(*m_pan.front())
            .home(StepTable::slideTo(frame.at(kPlateHome), 0.5))
            .onTaken([this](Vec2) { m_potatoPieces->setLocalZOrder(4); })
            .onMoved([this](Vec2 p) { m_potatoPieces->setPosition(p.x, p.y + kPotatoAbovePlate); })
            .onMissed([this](Vec2) { m_potatoPieces->runAction(moveTo(0.5, frame.at(kPotatoPieces))); })
            .repeatable()
            .then([this](Vec2) { potatoIntoPan(); });
    }
    for (int step = 2; step <= 1 + kBowls; ++step) {
        // Any bowl not yet poured; where bowls overlap the higher number wins.
        for (int k = kBowls; k >= 1; --k) {
            bowlStep(step, k);
        }
    }
    // One stir: once it has begun the spoon is not taken again; the view
    // leaves after it.
    m_pan.stirStep(kStirStep, m_spoon, *m_pan.front()).then([this](Vec2) { stir(); });
}

// Bowl k, taken by its front, its contents or its back; the three travel
// together, the contents 20 above.
void PaniPuriView_5::bowlStep(int step, int k) {
    const Bowl& b = bowl(k);
    const Vec2 home = frame.at(kSauceBowls[k - 1]);
    for (Sprite* part : {b.front, b.masala, b.back}) {
        frame.steps.at(step, part)
            .carrying(b.back)
            .evenWhileMoving()
            .only([this, k](Vec2) { return !isPoured(k); })
            .onto(*m_pan.front())
            .home(StepTable::slideTo(home, 0.5))
            .onTaken([this, k](Vec2) {
                m_selectedBowl = k;
                bowl(k).masala->setLocalZOrder(4);
                bowl(k).front->setLocalZOrder(4);
            })
            .onMoved([this, k](Vec2 p) {
                bowl(k).front->setPosition(p);
                bowl(k).masala->setPosition(p.x, p.y + kMasalaAboveBowl);
            })
            .onMissed([this, k, home](Vec2) {
                bowl(k).front->runAction(moveTo(0.5, home));
                bowl(k).masala->runAction(moveTo(0.5, {home.x, home.y + kMasalaAboveBowl}));
            })
            .repeatable()
            .then([this, k](Vec2) { bowlIntoPan(k); });
    }
}

bool PaniPuriView_5::init() {
    frame.build(*this, kName, kPictures);
    frame.listenToSteps();
    scheduleUpdate();
    TouchOn();
    createProps();
    return true;
}

void PaniPuriView_5::createProps() {
    auto prop = [this](const std::string& file, Vec2 d, int z = 0, float scale = 1) {
        return frame.prop(file, d, z, scale);
    };
    m_pan.buildPan(frame, kPan, {});
    m_plate = prop("Common_plate.png", kPlateHome, 0, 0.9f);
    m_spoon = prop("Common_Spoon.png", {});
    m_spoon->setPosition(frame.at(kPlateHome) + Vec2(kSpoonOffRight, 0));
    m_potatoPieces = prop("potato_cutting.png", kPotatoPieces, 0, 0.9f);
    frame.hintLayer->OneWayHint(2.0f, frame.at(kPlateHome), m_pan.front()->getPosition());

    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].back = prop("Common_SauceBowl_Back.png", kSauceBowls[k], 0, 0.9f);
    }
    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].masala = prop(numberedPicture("masala_inBowl_", k + 1), kSauceBowls[k], 0, 0.9f);
        m_bowls[k].masala->setPosition(m_bowls[k].masala->getPosition() + Vec2(0, kMasalaAboveBowl));
    }
    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].front = prop("Common_SauceBowl_Front.png", kSauceBowls[k], 0, 0.9f);
    }
    for (int k = 0; k < kBowls; ++k) {
        m_masalaPiles[k] = m_pan.addHeap(numberedPicture("masala_inBowl_", k + 1), kMasalaPiles[k]);
    }
    m_tomatoParticle = m_pan.addStream("tomato.plist");
    m_corienderParticle = m_pan.addStream("coriender.plist");
    m_chickPeaParticle = m_pan.addStream("chickPea.plist");
    m_onionParticle = m_pan.addStream("onion.plist");
    declareSteps();
}

ParticleSystem* PaniPuriView_5::ingredientParticle(int k) const {
    switch (k) {
        case 1:
            return m_chickPeaParticle;
        case 2:
            return m_corienderParticle;
        case 3:
            return m_onionParticle;
        case 4:
            return m_tomatoParticle;
        default:
            return nullptr;
    }
}

void PaniPuriView_5::showNext() {
    for (const Bowl& b : m_bowls) {
        for (Sprite* s : {b.back, b.masala, b.front}) {
            s->setOpacity(255);
        }
    }
}

void PaniPuriView_5::ChangeMasalaCount() {
    if (masalaCount() == kIngredients) {
        m_spoon->runAction(moveTo(0.5, frame.at(kPlateHome)));
    } else {
        frame.hintLayer->HideHandHint();
    }
}

// --- steps ---------------------------------------------------------------------

void PaniPuriView_5::addToPan() {
    // The step is over at the drop (its rows are repeatable): the next
    // one's picks go on at once.
    frame.jumpToStep(frame.seqNo() + 1);
    if (masalaCount() == kIngredients) {
        frame.after("ChangeMasalaCount", kSpoonArrives, [this] { ChangeMasalaCount(); });
    }
}

// Step 1: the plate tips the potato into the pan and leaves.
void PaniPuriView_5::potatoIntoPan() {
    addToPan();
    const float exitY = frame.at(kPlateHome).y;
    m_pan.tipIn(*m_plate, exitY);
    m_pan.tipIn(*m_potatoPieces, exitY);
    Sprite* inPan = m_pan.contents();
    inPan->setTexture("potato_inPan.png");
    PanFilling::grow(*inPan, 0.5, kScaleInPan);
    m_potatoPieces->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    frame.after("showNext", 0.7f, [this] { showNext(); });
}

// Steps 2 to 5: bowl k tips its ingredient into the pan, where it lands on
// its own heap, and leaves.
void PaniPuriView_5::bowlIntoPan(int k) {
    m_poured[k - 1] = true;
    addToPan();
    const Bowl& b = bowl(k);
    const float exitY = frame.at(kSauceBowls[k - 1]).y;
    m_pan.tipIn(*b.back, exitY);
    m_pan.tipIn(*b.front, exitY);
    // Each stream restarts through its own named timer.
    static const struct {
        const char* timer;
        void (PaniPuriView_5::*restart)();
    } kStreams[kBowls] = {{"showchickPeaParticle", &PaniPuriView_5::showchickPeaParticle},
                          {"showcorienderParticle", &PaniPuriView_5::showcorienderParticle},
                          {"showonionParticle", &PaniPuriView_5::showonionParticle},
                          {"showTomatoParticle", &PaniPuriView_5::showTomatoParticle}};
    const auto& stream = kStreams[k - 1];
    frame.after(stream.timer, 0.5f, [this, restart = stream.restart] { (this->*restart)(); });
    m_pan.tipIn(*b.masala, exitY, kMasalaAboveBowl);
    b.masala->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    m_pan.growHeap(*masalaPile(k), 0.5);
}

// Step 6: the spoon stirs the pan; the heaps melt into one masala and the
// view leaves.
void PaniPuriView_5::stir() {
    m_pan.stir(*m_spoon, m_spoon->getPositionY());
    frame.readyToServe(*m_pan.front(), kReadyAfterStir);
    frame.after("moveNext", kLeaveAfterStir, [this] { moveNext(); });
}
