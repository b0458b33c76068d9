// Bhel puri, view 3: mixing.
#include "recipes/bhelpuri/BhelPuriView_3.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shared/Moves.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kPan{245, 254};
constexpr Vec2 kPanContent{248, 253};
constexpr Vec2 kBigBowlHome{771, 270};
constexpr Vec2 kSaltHome{771, 270};
constexpr Vec2 kSpoonHome{600, 293};
constexpr Vec2 kPourPoint{260, 491};
constexpr Vec2 kSaltInPan{312, 289};
constexpr Vec2 kSaltStream{332, 482};
constexpr Vec2 kSprinklePoint{162, 482};
constexpr Vec2 kToppingHomes[BhelPuriView_3::kToppings] = {{951, 220}, {929, 330}, {794, 309},
                                                           {817, 192}, {670, 173}, {513, 171}};
constexpr Vec2 kPanPoints[BhelPuriView_3::kToppings] = {{168, 274}, {247, 289}, {224, 261},
                                                        {249, 265}, {200, 261}, {200, 289}};
constexpr Vec2 kStirring[] = {{414, 313}, {315, 303}, {243, 325}, {307, 367}, {400, 355}};  // S1 to S5

// Screen units.
constexpr float kOffRight = 600;     // added to a scaled x: waiting off-screen right
constexpr float kRiceAbove = 18;     // the puffed rice above its bowl
constexpr float kToppingAbove = 20;  // a topping above its bowl

constexpr float kSmall = 0.9f;  // the scale of the bowls, the plate and the potato
constexpr float kTilt = -60;
constexpr float kSaltTilt = 90;

constexpr auto kPictures = ViewFrame::Pictures{"bhel.png"};
}  // namespace

// The steps: the puffed rice into the pan, six toppings in any order (one
// step), the salt, the spoon.
void BhelPuriView_3::declareSteps() {
    auto& steps = frame.steps;
    // A bowl in the hand, taken by any picture given (while it slides in,
    // too): what is in it rides `above` it and its front goes with it; let
    // go off the pan, all three go home in 0.5 s.
    struct Carried {
        int number;  // the topping bowl's (0: the big bowl)
        Sprite* bowl;
        Sprite* contents;
        Sprite* front;
        Vec2 home;
        float above;
    };
    auto bowlRow = [this, &steps](int step, Sprite* hit, const Carried& c) -> StepTable::Row& {
        return steps.at(step, hit)
            .carrying(c.bowl)
            .evenWhileMoving()
            .onto(*m_panFront)
            .home(StepTable::slideTo(c.home, 0.5))
            .onTaken([this, c](Vec2) {
                m_selected = c.number;
                c.contents->setLocalZOrder(4);
                c.front->setLocalZOrder(4);
            })
            .onMoved([c](Vec2 p) {
                c.front->setPosition(p);
                c.contents->setPosition(p.x, p.y + c.above);
            })
            .onMissed([c](Vec2) {
                c.front->runAction(moveTo(0.5, c.home));
                c.contents->runAction(moveTo(0.5, {c.home.x, c.home.y + c.above}));
            });
    };
    const Carried bigBowl{0, m_bigBowl, m_puffedRice, m_bigBowlFront, frame.at(kBigBowlHome), kRiceAbove};
    for (Sprite* hit : {m_bigBowl, m_puffedRice}) {
        bowlRow(1, hit, bigBowl).then([this](Vec2) {
            toStep(2);
            pourRice();
        });
    }
    // Of overlapping topping bowls the highest-numbered one is taken. A bowl
    // already poured is empty and is not taken again: pouring it twice would
    // count as two toppings and leave one in its bowl.
    for (int i = kToppings; i >= 1; --i) {
        const ToppingBowl& b = m_bowls[i - 1];
        const Carried topping{i, b.bowl, b.topping, b.front, frame.at(kToppingHomes[i - 1]), kToppingAbove};
        for (Sprite* hit : {b.front, b.topping, b.bowl}) {
            bowlRow(2, hit, topping)
                .repeatable()  // the sixth jumps to the salt
                .only([this, i](Vec2) { return !m_bowls[i - 1].poured; })
                .then([this, i](Vec2) { pourTopping(i); });
        }
    }
    steps.at(3, m_saltShaker).onto(*m_panFront).home(frame.at(kSaltHome)).then([this](Vec2 p) {
        pourSalt(p.y);
    });
    // The spoon stirs once: it is not taken again while it does.
    steps.at(4, m_spoon)
        .evenWhileMoving()
        .onto(*m_panFront)
        .home(StepTable::slideTo(frame.at(kSpoonHome), 0.5))
        .then([this](Vec2 p) { stir(p.y); });
}

bool BhelPuriView_3::init() {
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void BhelPuriView_3::createProps() {
    auto prop = [this](const std::string& file, Vec2 d, int z = 0, float scale = 1) {
        return frame.prop(file, d, z, scale);
    };
    // A prop waiting off-screen right of design point d, `above` higher.
    auto waitingRight = [&](const std::string& file, Vec2 d, float above, int z = 0, float scale = kSmall) {
        Sprite* s = prop(file, {}, z, scale);
        s->setPosition(frame.at(OffsetPoint{d, {kOffRight, above}}));
        return s;
    };
    auto toppingFile = [](int i) { return numberedPicture("masala_inBowl_", i); };

    prop("Common_Pan_Back.png", kPan);
    m_panContent = prop("mixed-bhel.png", kPanContent, 0, 0);
    m_panFront = prop("Common_Pan_Front.png", kPan);

    m_bigBowl = waitingRight("Common_Bowl_Back.png", kBigBowlHome, 0);
    m_puffedRice = waitingRight("Puffed-Rice.png", kBigBowlHome, kRiceAbove);
    m_bigBowlFront = waitingRight("Common_Bowl_Front.png", kBigBowlHome, 0);
    const Vec2 home = frame.at(kBigBowlHome);
    for (Sprite* s : {m_bigBowl, m_puffedRice, m_bigBowlFront}) {
        const float above = s == m_puffedRice ? kRiceAbove : 0;
        s->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, {home.x, home.y + above}))));
    }
    // The plate and the potato are part of the kitchen; they never move.
    waitingRight("Common_plate.png", kSpoonHome, 0);
    m_spoon = waitingRight("Common_Spoon.png", kSpoonHome, 0, 0, 1);
    waitingRight("potato.png", kSpoonHome, 26);

    for (int i = 0; i < kToppings; ++i) {
        m_bowls[i].bowl = waitingRight("Common_SauceBowl_Back.png", kToppingHomes[i], 0);
    }
    for (int i = 0; i < kToppings; ++i) {
        m_bowls[i].topping = waitingRight(toppingFile(i + 1), kToppingHomes[i], kToppingAbove);
    }
    for (int i = 0; i < kToppings; ++i) {
        m_bowls[i].front = waitingRight("Common_SauceBowl_Front.png", kToppingHomes[i], 0);
    }
    for (int i = 0; i < kToppings; ++i) {
        m_bowls[i].inPan = prop(toppingFile(i + 1), kPanPoints[i], 0, 0);
    }
    m_saltInPan = prop("SamosaView_Salt_Bowl.png", kSaltInPan, 0, 0);
    m_saltStream = frame.stream("Salt.plist", kSaltStream, 2, true);
    m_saltShaker = waitingRight("Common_salt.png", kSaltHome, 0, 2, 1);
    const char* sprinkles[kSprinkles] = {"tomato.plist", "coriender.plist", "chickPea.plist", "onion.plist",
                                         "chilli.plist"};
    for (int s = 0; s < kSprinkles; ++s) {
        m_sprinkles[s] = frame.stream(sprinkles[s], kSprinklePoint, 2, true);
    }
    declareSteps();
    frame.listenToSteps();
}

void BhelPuriView_3::showNext() {
    for (int i = 0; i < kToppings; ++i) {
        const Vec2 home = frame.at(kToppingHomes[i]);
        const ToppingBowl& b = m_bowls[i];
        for (Sprite* s : {b.bowl, b.topping, b.front}) {
            const float above = s == b.topping ? kToppingAbove : 0;
            s->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, {home.x, home.y + above}))));
        }
    }
}

int BhelPuriView_3::toppingCount() const {
    return static_cast<int>(
        std::count_if(m_bowls.begin(), m_bowls.end(), [](const ToppingBowl& b) { return b.poured; }));
}

void BhelPuriView_3::ChangeMasalaCount() {
    if (toppingCount() == kToppings) {
        m_saltShaker->runAction(sequence(delay(0.5), easeBackOut(moveTo(0.5, frame.at(kSaltHome)))));
    } else {
        frame.hintLayer->HideHandHint();
    }
}

// seqNo is set directly here (this view has no changeSeqNo); the new step's
// prop may be taken at once.
void BhelPuriView_3::toStep(int seqNo) {
    frame.jumpToStep(seqNo);
}

// --- steps ---------------------------------------------------------------------

void BhelPuriView_3::celebrate(float d) {
    frame.celebrate(m_panFront->getPosition(), d, Particle::Accent::Sev);
}

// Step 1: the puffed rice goes into the pan; the topping bowls come in.
void BhelPuriView_3::pourRice() {
    const Vec2 pour = frame.at(kPourPoint);
    const float exitY = kBigBowlHome.y * frame.POSY;
    m_bigBowl->runAction(moves::pour(pour, kTilt, exitY));
    m_bigBowlFront->runAction(moves::pour(pour, kTilt, exitY));
    m_puffedRice->runAction(moves::pour({pour.x, pour.y + kRiceAbove}, kTilt, exitY + kRiceAbove));
    m_panContent->setTexture("Puffed-Rice.png");
    m_panContent->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, kSmall)));
    m_puffedRice->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    celebrate(1);
    frame.after("showNext", 1, [this] { showNext(); });
}

// Step 2, one topping (input rests for 2 s); the step ends with the sixth.
void BhelPuriView_3::pourTopping(int i) {
    TouchOff();
    ToppingBowl& b = m_bowls[i - 1];
    b.poured = true;
    const Vec2 pour = frame.at(kPourPoint);
    const float exitY = kToppingHomes[i - 1].y * frame.POSY;
    b.bowl->runAction(moves::pour(pour, kTilt, exitY));
    b.front->runAction(moves::pour(pour, kTilt, exitY));
    b.topping->runAction(moves::pour({pour.x, pour.y + kToppingAbove}, kTilt, exitY + kToppingAbove));
    // Bowl i's sprinkle; the sixth topping has none.
    const struct {
        const char* timer;
        void (BhelPuriView_3::*show)();
    } sprinkles[kToppings - 1] = {
        {"showchickPeaParticle", &BhelPuriView_3::showchickPeaParticle},
        {"showcorienderParticle", &BhelPuriView_3::showcorienderParticle},
        {"showonionParticle", &BhelPuriView_3::showonionParticle},
        {"showTomatoParticle", &BhelPuriView_3::showTomatoParticle},
        {"showChiliParticle", &BhelPuriView_3::showChiliParticle},
    };
    if (i < kToppings) {
        const auto& s = sprinkles[i - 1];
        frame.after(s.timer, 0.5f, [this, show = s.show] { (this->*show)(); });
    }
    b.topping->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    b.inPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 0.7f)));
    frame.after("TouchOn", 2, [this] { TouchOn(); });
    if (toppingCount() == kToppings) {
        celebrate(2);
        frame.after("ChangeMasalaCount", 3.5f, [this] { ChangeMasalaCount(); });
        toStep(3);
    }
}

// Step 3: salt over the pan; the spoon comes in.
void BhelPuriView_3::pourSalt(float exitY) {
    frame.hintLayer->HideHandHint();
    m_saltShaker->runAction(moves::pour(frame.at(kPourPoint), kSaltTilt, exitY));
    m_saltShaker->setLocalZOrder(1);
    celebrate(0.7f);
    frame.after("showSaltParticle", 0.7f, [this] { showSaltParticle(); });
    m_saltInPan->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    toStep(4);
    m_spoon->runAction(sequence(delay(2), moveTo(0.5, frame.at(kSpoonHome))));
}

// Step 4: the spoon stirs everything into mixed bhel, and the view moves on.
void BhelPuriView_3::stir(float exitY) {
    auto at = [this](Vec2 d) { return frame.at(d); };
    std::vector<ActionPtr> path;
    path.push_back(moveTo(0.5, at(kStirring[0])));
    std::vector<ActionPtr> rounds;
    for (int round = 0; round < 2; ++round) {
        for (int s = 1; s <= 4; ++s) {
            rounds.push_back(moveTo(0.3, at(kStirring[(round * 4 + s) % 5])));
        }
    }
    path.push_back(moves::stirring(m_stirSound, sequence(std::move(rounds))));
    path.push_back(moves::exitRight(exitY));
    m_spoon->runAction(sequence(std::move(path)));
    m_panContent->runAction(sequence(
        delay(1.5), callFunc([this] { m_panContent->setTexture("mixed-bhel.png"); }), scaleTo(0.5, kSmall)));
    std::vector<Sprite*> inPan{m_saltInPan};
    for (const ToppingBowl& b : m_bowls) {
        inPan.push_back(b.inPan);
    }
    for (Sprite* s : inPan) {
        s->runAction(sequence(delay(0.5), scaleTo(0, 0.5f * frame.POSX, 0.5f * frame.POSY), delay(1),
                              scaleTo(0, 0.0f)));
    }
    celebrate(2);
    frame.readyToServe(*m_panFront, 2.15f);  // the bhel is mixed at 2 s
    frame.after("moveNext", 2.5f, [this] { moveNext(); });
}
