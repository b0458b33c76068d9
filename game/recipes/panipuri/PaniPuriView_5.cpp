// Pani puri, view 5: the masala.
#include "recipes/panipuri/PaniPuriView_5.h"

#include "engine/Actions.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kPan{245, 254};
constexpr Vec2 kMasalaInPan{248, 253};
constexpr Vec2 kPlateHome{641, 231};
constexpr Vec2 kPotatoPieces{646, 252};
constexpr Vec2 kPouringPoint{233, 491};
constexpr Vec2 kIngredientStream{142, 482};
constexpr Vec2 kSauceBowls[PaniPuriView_5::kBowls] = {{951, 220}, {929, 330}, {794, 309}, {817, 192}};
constexpr Vec2 kMasalaPiles[PaniPuriView_5::kBowls] = {{168, 274}, {247, 289}, {224, 261}, {249, 265}};
constexpr Vec2 kStirStart{414, 313};
constexpr Vec2 kStirPath[] = {{315, 303}, {243, 325}, {307, 367}, {400, 355},
                              {414, 313}, {315, 303}, {243, 325}, {307, 367}};

constexpr float kSpoonOffRight = 600;    // screen units right of the plate home
constexpr float kPotatoAbovePlate = 14;  // screen units
constexpr float kMasalaAboveBowl = 20;   // screen units
constexpr float kPourTilt = -60;
constexpr float kScaleInPan = 0.9f;  // absolute
constexpr float kPileScale = 0.7f;   // absolute
constexpr float kStirredPileScale = 0.5f;
constexpr float kSpoonArrives = 3.5f;  // seconds after the last ingredient
constexpr float kLeaveAfterStir = 2.5f;
}  // namespace

std::unique_ptr<PaniPuriView_5> PaniPuriView_5::create() {
    return buildLayer<PaniPuriView_5>();
}

std::unique_ptr<Scene> PaniPuriView_5::createScene() {
    return sceneWith<PaniPuriView_5>();
}

bool PaniPuriView_5::init() {
    m_touchLogCount = 1;
    frame.build(*this, kName);
    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    scheduleUpdate();
    TouchOn();
    ViewFrame::Pictures pictures{"panipuri.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
    createProps();
    return true;
}

void PaniPuriView_5::createProps() {
    auto prop = [this](const std::string& file, Vec2 d, int z = 0, float scale = 1) {
        return frame.prop(file, d, z, scale);
    };
    m_panBack = prop("Common_Pan_Back.png", kPan);
    m_masalaInPan = prop("Masala.png", kMasalaInPan, 0, 0);
    m_panFront = prop("Common_Pan_Front.png", kPan, 3);
    m_plate = prop("Common_plate.png", kPlateHome, 0, 0.9f);
    m_spoon = prop("Common_Spoon.png", {});
    m_spoon->setPosition(kPlateHome.x * frame.POSX + kSpoonOffRight, kPlateHome.y * frame.POSY);
    m_potatoPieces = prop("potato_cutting.png", kPotatoPieces, 0, 0.9f);
    frame.hintLayer->OneWayHint(2.0f, frame.at(kPlateHome), m_panFront->getPosition());

    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].back = prop("Common_SauceBowl_Back.png", kSauceBowls[k], 0, 0.9f);
    }
    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].masala = prop("masala_inBowl_" + std::to_string(k + 1) + ".png", kSauceBowls[k], 0, 0.9f);
        m_bowls[k].masala->setPosition(m_bowls[k].masala->getPosition() + Vec2(0, kMasalaAboveBowl));
    }
    for (int k = 0; k < kBowls; ++k) {
        m_bowls[k].front = prop("Common_SauceBowl_Front.png", kSauceBowls[k], 0, 0.9f);
    }
    for (int k = 0; k < kBowls; ++k) {
        m_masalaPiles[k] = prop("masala_inBowl_" + std::to_string(k + 1) + ".png", kMasalaPiles[k], 0, 0);
    }
    const Vec2 s = kIngredientStream;
    m_tomatoParticle = frame.stream("tomato.plist", s, 2, true);
    m_corienderParticle = frame.stream("coriender.plist", s, 2, true);
    m_chickPeaParticle = frame.stream("chickPea.plist", s, 2, true);
    m_onionParticle = frame.stream("onion.plist", s, 2, true);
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
    if (m_masalaCount == kIngredients) {
        m_spoon->runAction(moveTo(0.5, frame.at(kPlateHome)));
    } else {
        frame.hintLayer->HideHandHint();
    }
}

void PaniPuriView_5::setPileScale(float sx, float sy) {
    for (Sprite* pile : m_masalaPiles) {
        pile->setScale(sx, sy);
    }
}

// --- touches -------------------------------------------------------------------
// The picks test only the boxes (a prop on its way home can be taken again);
// the drops run only while a drag is on.

void PaniPuriView_5::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    const int step = frame.seqNo();
    if (step == 1) {
        if (m_plate->getBoundingBox().containsPoint(p) || m_potatoPieces->getBoundingBox().containsPoint(p)) {
            frame.take(m_plate);
            m_potatoPieces->setLocalZOrder(4);
        }
    } else if (step >= 2 && step <= 1 + kBowls) {
        pickBowl(p);
    } else if (step == kStirStep) {
        // One stir: once it has begun the spoon is not taken again.
        if (!frame.isSuccessPending() && m_spoon->getBoundingBox().containsPoint(p)) {
            frame.take(m_spoon);
        }
    }
}

// Any bowl not yet poured; where bowls overlap the higher number wins.
void PaniPuriView_5::pickBowl(Vec2 p) {
    int picked = 0;
    for (int k = 1; k <= kBowls; ++k) {
        const Bowl& b = bowl(k);
        if (!isPoured(k) &&
            (b.front->getBoundingBox().containsPoint(p) || b.masala->getBoundingBox().containsPoint(p) ||
             b.back->getBoundingBox().containsPoint(p))) {
            picked = k;
        }
    }
    if (picked == 0) {
        return;
    }
    m_selectedBowl = picked;
    const Bowl& b = bowl(picked);
    frame.take(b.back);
    b.masala->setLocalZOrder(4);
    b.front->setLocalZOrder(4);
}

void PaniPuriView_5::onTouchMoved(Vec2 p) {
    if (!frame.dragged()) {
        return;
    }
    const int step = frame.seqNo();
    if (step == 1) {
        m_plate->setPosition(p);
        m_potatoPieces->setPosition(p.x, p.y + kPotatoAbovePlate);
    } else if (step >= 2 && step <= 1 + kBowls) {
        const Bowl& b = bowl(m_selectedBowl);
        b.back->setPosition(p);
        b.front->setPosition(p);
        b.masala->setPosition(p.x, p.y + kMasalaAboveBowl);
    } else {
        frame.follow(p);
    }
}

void PaniPuriView_5::onTouchEnded(Vec2 p) {
    engine::logDebug("pos_masalaInPan[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_touchLogCount, p.x, p.y);
    ++m_touchLogCount;
    if (!frame.dragged()) {
        return;
    }
    const int step = frame.seqNo();
    if (step == 1) {
        if (frame.drop(p, *m_panFront, moveTo(0.5, frame.at(kPlateHome)))) {
            potatoIntoPan();
        } else {
            m_potatoPieces->runAction(moveTo(0.5, frame.at(kPotatoPieces)));
        }
    } else if (step >= 2 && step <= 1 + kBowls) {
        const int k = m_selectedBowl;
        const Vec2 home = frame.at(kSauceBowls[k - 1]);
        if (frame.drop(p, *m_panFront, moveTo(0.5, home))) {
            bowlIntoPan(k);
        } else {
            bowl(k).front->runAction(moveTo(0.5, home));
            bowl(k).masala->runAction(moveTo(0.5, {home.x, home.y + kMasalaAboveBowl}));
        }
    } else if (step == kStirStep) {
        // The stir's success stays pending: the view leaves after it.
        if (frame.drop(p, *m_panFront, moveTo(0.5, frame.at(kPlateHome)))) {
            stir();
        }
    }
}

// --- steps ---------------------------------------------------------------------

void PaniPuriView_5::addToPan() {
    ++m_masalaCount;
    frame.jumpToStep(frame.seqNo() + 1);
    // The step is over at the drop: the next one's picks go on at once.
    frame.endSuccess();
    if (m_masalaCount == kIngredients) {
        frame.after("ChangeMasalaCount", kSpoonArrives, [this] { ChangeMasalaCount(); });
    }
}

// Step 1: the plate tips the potato into the pan and leaves.
void PaniPuriView_5::potatoIntoPan() {
    addToPan();
    const Vec2 pour = frame.at(kPouringPoint);
    const float exitY = kPlateHome.y * frame.POSY;
    m_plate->runAction(ViewFrame::pour(pour, kPourTilt, exitY));
    m_potatoPieces->runAction(ViewFrame::pour(pour, kPourTilt, exitY));
    m_masalaInPan->setTexture("potato_inPan.png");
    m_masalaInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, kScaleInPan)));
    m_potatoPieces->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    frame.after("showNext", 0.7f, [this] { showNext(); });
}

// Steps 2 to 5: bowl k tips its ingredient into the pan, where it lands on
// its own heap, and leaves.
void PaniPuriView_5::bowlIntoPan(int k) {
    m_poured[k - 1] = true;
    addToPan();
    const Bowl& b = bowl(k);
    const Vec2 pour = frame.at(kPouringPoint);
    const float exitY = kSauceBowls[k - 1].y * frame.POSY;
    b.back->runAction(ViewFrame::pour(pour, kPourTilt, exitY));
    b.front->runAction(ViewFrame::pour(pour, kPourTilt, exitY));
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
    b.masala->runAction(
        ViewFrame::pour(pour + Vec2(0, kMasalaAboveBowl), kPourTilt, exitY + kMasalaAboveBowl));
    b.masala->runAction(sequence(delay(0.6), scaleTo(0.5, 0.0f)));
    masalaPile(k)->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, kPileScale)));
}

// Step 6: the spoon stirs the pan; the heaps melt into one masala and the
// view leaves.
void PaniPuriView_5::stir() {
    std::vector<ActionPtr> path;
    path.push_back(moveTo(0.5, frame.at(kStirStart)));
    for (const Vec2& point : kStirPath) {
        path.push_back(moveTo(0.3, frame.at(point)));
    }
    path.push_back(ViewFrame::exitRight(m_spoon->getPositionY()));
    m_spoon->runAction(sequence(std::move(path)));
    m_masalaInPan->runAction(sequence(delay(1.5),
                                      callFunc([this] { m_masalaInPan->setTexture("Masala.png"); }),
                                      scaleTo(0.5, kScaleInPan)));
    const float X = frame.POSX, Y = frame.POSY;
    masalaPile(1)->runAction(sequence(
        delay(0.5), callFunc([this, X, Y] { setPileScale(kStirredPileScale * X, kStirredPileScale * Y); }),
        delay(1), callFunc([this] { setPileScale(0, 0); })));
    frame.after("moveNext", kLeaveAfterStir, [this] { moveNext(); });
}
