// Samosa, view 5: the filling.
#include "recipes/samosa/SamosaView_5.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <cstdio>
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
constexpr Vec2 kStirPath[] = {{323, 383}, {221, 397}, {270, 423}, {389, 400}};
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
constexpr Vec2 kBitsAt{142, 482};
constexpr Vec2 kDustAt{222, 442};

// Off-screen: props wait this far right of their homes (screen units), and
// used tools leave to these x.
constexpr float kWaitingRight = 600;
constexpr float kBottleExitX = 1300;
constexpr float kExitX = 1200;
constexpr Vec2 kSpoonGone{2500, 2500};

constexpr float kPieceScale = 0.7f;
constexpr float kFillingScale = 0.9f;

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

ActionPtr slideInAfter(double wait, Vec2 to) {
    return sequence(delay(wait), moveTo(0.5, to));
}

// Pieces appear in the pan half a second after the pour begins.
ActionPtr growInPan(double wait) {
    return sequence(scaleTo(0, 0.0f), delay(wait), scaleTo(0.5, kPieceScale));
}

ActionPtr setPicture(Sprite* s, std::string file) {
    return callFunc([s, file] { s->setTexture(file); });
}
}  // namespace

std::unique_ptr<SamosaView_5> SamosaView_5::create() {
    return buildLayer<SamosaView_5>();
}

std::unique_ptr<Scene> SamosaView_5::createScene() {
    return sceneWith<SamosaView_5>();
}

bool SamosaView_5::init() {
    frame.build(*this, kName);
    ViewFrame::Pictures pictures{"samosa.png"};
    pictures.order = ViewFrame::PictureOrder::DustTitleTable;
    frame.addCommonPictures(pictures);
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
        s->setPosition(home.x * X + kWaitingRight, home.y * Y);
        return s;
    };

    frame.prop("Common_Stove.png", 161, 265);
    m_flame = frame.prop("Common_Fire_1.png", 209, 293);
    m_flame->setVisible(false);
    m_flame->runAction(repeatForever(animate({"Common_Fire_1.png", "Common_Fire_2.png"}, 0.2)));
    m_panBack = frame.prop("Common_Pan_Back.png", 211, 331);
    m_filling = frame.prop("SamosaView_SamosaMix_1.png", 207, 350, 0, 0);
    m_oilInPan = frame.prop("Common_OilInPan.png", 207, 330, 0, 0);
    m_oilStream = frame.prop("Common_OilFall_1.png", 208, 429);
    m_oilStream->setVisible(false);
    m_oilStream->runAction(repeatForever(animate({"Common_OilFall_1.png", "Common_OilFall_2.png"}, 0.2)));
    m_oilBottle = frame.prop("Common_Oil_icon.png", 1200, 306, 4);
    m_oilBottle->runAction(easeBackOut(moveTo(0.5, design(kOilBottleHome))));
    m_stirringSpoon = frame.prop("Common_Spoon.png", 1200, 306, 4);
    m_panFront = frame.prop("Common_Pan_Front.png", 211, 331, 3);
    m_lighter = frame.prop("Common_Lighter_On.png", 1300, 242, 3);
    // Invisible, behind the background: its box is the lighter's flame tip.
    m_probe = frame.prop("dummy.png", 211, 331, -3);

    for (int i = 0; i < kBowls; ++i) {
        m_bowls[i] = waiting(numbered("SamosaView_Vegetables_%d.png", i + 1), kBowlHomes[i], 0.8f);
    }
    m_bowls[kBowls - 1]->setScale(0);  // the peas grow in later
    m_tray = waiting("tray_masala.png", kTrayHome, 1);
    m_trayFront2 = waiting("tray_masala_front_2.png", kTrayHome, 1);
    m_trayFront = waiting("tray_masala_front.png", kTrayHome, 1);
    for (int i = 0; i < kSpices; ++i) {
        m_spiceBowls[i] = waiting(numbered("samosa_masala_bowl_%d.png", i + 1), kSpiceBowlHomes[i], 0.9f);
    }
    m_spiceSpoon = waiting("spoon-empty.png", kSpiceSpoonHome, 1);
    m_spareSpoon = addSprite(*this, "masalaInSpoon_1.png",
                             {kSpiceSpoonHome.x * X + kWaitingRight, kSpiceSpoonHome.y * Y + 20}, 0, X, Y);
    for (int i = 0; i < kBowls; ++i) {
        m_vegInPan[i] = frame.prop(numbered("SamosaView_VeggiesInBowl_%d.png", i + 1), pos_VegInPan[i].x,
                                   pos_VegInPan[i].y, 0, 0);
    }
    for (int i = 0; i < kSpices; ++i) {
        m_spiceInPan[i] =
            frame.prop(numbered("masalaInPan_%d.png", i + 1), pos_VegInPan[i].x, pos_VegInPan[i].y, 0, 0);
    }

    frame.listen([this](Vec2 p) { onTouchBegan(p); }, [this](Vec2 p) { onTouchMoved(p); },
                 [this](Vec2 p) { onTouchEnded(p); });
    for (int i = 0; i < kBowls; ++i) {
        m_bits[i] = frame.stream(kBits[i], kBitsAt, 2, true);
    }
    for (int i = 0; i < kSpices; ++i) {
        m_dust[i] = frame.stream(kDust[i], kDustAt, 2, true);
    }
}

void SamosaView_5::onTouchBegan(Vec2 p) {
    frame.pressMoreApps(p);
    if (frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            frame.pickUp(m_oilBottle, p, -1);
            break;
        case 2:
            frame.pickUp(m_lighter, p, -1);
            break;
        case 3:
            pickBowl(p);
            break;
        case 4:
            if (frame.pickUp(m_bowls[kBowls - 1], p, 4)) {
                m_selectedBowl = kBowls;
            }
            break;
        case 5:
            if (frame.pickUp(m_spiceSpoon, p, 4)) {
                m_spareSpoon->setLocalZOrder(5);
            }
            break;
        case 6:
            // The stirring spoon may be taken while it still slides in.
            if (!frame.isSuccessPending() && m_stirringSpoon->getBoundingBox().containsPoint(p)) {
                frame.take(m_stirringSpoon, 4);
            }
            break;
        default:
            break;
    }
}

// Any vegetable bowl at rest; of overlapping ones the last in order.
void SamosaView_5::pickBowl(Vec2 p) {
    int match = 0;
    for (int i = 0; i < kBowls - 1; ++i) {
        if (m_bowls[i]->numberOfRunningActions() == 0 && m_bowls[i]->getBoundingBox().containsPoint(p)) {
            match = i + 1;
        }
    }
    if (match > 0 && !frame.isSuccessPending()) {
        m_selectedBowl = match;
        frame.take(m_bowls[match - 1], 4);
    }
}

void SamosaView_5::onTouchMoved(Vec2 p) {
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 2:
            frame.follow(p);
            m_probe->setPosition(p.x - 200, p.y + 60);
            if (m_probe->getBoundingBox().intersectsRect(m_flame->getBoundingBox())) {
                lightStove();
            }
            break;
        case 6:
            // Once the stir has begun the spoon is the stir's alone.
            if (!frame.isSuccessPending()) {
                frame.follow(p);
                m_stirringSpoon->setLocalZOrder(3);
            }
            break;
        default:
            frame.follow(p);
            break;
    }
}

void SamosaView_5::onTouchEnded(Vec2 p) {
    engine::logDebug("pos_VegInPan[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", m_logCount, p.x, p.y);
    ++m_logCount;
    if (!frame.isDragging()) {
        return;
    }
    switch (frame.seqNo()) {
        case 1:
            if (frame.drop(p, *m_panFront, moveTo(0.5, frame.at(kOilBottleHome)))) {
                pourOil();
            }
            break;
        case 2:
            frame.release(moveTo(0.5, frame.at(kLighterHome)));
            break;
        case 3:
        case 4:
            // A bowl dropped off the pan stays where it fell, still held.
            m_bowls[m_selectedBowl - 1]->setPosition(p);
            if (m_panBack->getBoundingBox().containsPoint(p)) {
                pourBowl();
            }
            break;
        case 5:
            // So does the spice spoon; the tray takes it only when at rest.
            if (m_tray->numberOfRunningActions() == 0 && m_tray->getBoundingBox().containsPoint(p)) {
                addSpice();
            }
            break;
        case 6:
            if (frame.isSuccessPending()) {
                break;
            }
            if (m_panBack->getBoundingBox().containsPoint(p)) {
                stir(p.y);
            } else {
                // Home, but still held: the next move takes it up again.
                m_stirringSpoon->runAction(moveTo(0.5, frame.at(kStirringSpoonHome)));
            }
            break;
        default:
            break;
    }
}

void SamosaView_5::celebrate(const Node& at, float d) {
    frame.particleLayer->showParticle(at.getPosition(), false, d);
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

void SamosaView_5::pourOil() {
    const Vec2 pour = frame.at(kOilPour);
    m_oilBottle->runAction(sequence(moveTo(0.3, pour), rotateTo(0.2, -60), delay(0.8), rotateTo(0.2, 0),
                                    moveTo(0.5, {kBottleExitX, pour.y})));
    m_oilStream->runAction(sequence(delay(0.5), show(), delay(0.8), hide()));
    m_oilInPan->runAction(sequence(scaleTo(0, 0.0f), delay(0.5), scaleTo(0.5, 0.7f * frame.POSAVG)));
    m_lighter->runAction(slideInAfter(1, frame.at(kLighterHome)));
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(*m_oilInPan, 1.0f);
}

void SamosaView_5::lightStove() {
    frame.beginSuccess();
    frame.endDrag();
    const Vec2 use = frame.at(kLighterUse);
    m_lighter->runAction(sequence(moveTo(0.3, use), delay(0.5), moveTo(0.5, {kBottleExitX, use.y})));
    m_flame->runAction(sequence(delay(0.5), show()));
    frame.simmer(*this, m_oilInPan->getPosition(), 3, 0.5f);
    for (int i = 0; i < kBowls - 1; ++i) {
        m_bowls[i]->runAction(slideInAfter(1, frame.at(kBowlHomes[i])));
    }
    frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
    celebrate(*m_oilInPan, 1.0f);
}

// One bowl over the pan: steps 3 (bowls 1 to 6) and 4 (the peas).
void SamosaView_5::pourBowl() {
    frame.endDrag();
    ++m_bowlsPoured;
    const bool peas = frame.seqNo() == 4;
    if (peas) {
        m_selectedBowl = kBowls;
    }
    const int i = m_selectedBowl - 1;
    Sprite* bowl = m_bowls[i];
    bowl->runAction(ViewFrame::pour(frame.at(kPanPour), -60, kBowlHomes[i].y * frame.POSY));
    m_vegInPan[i]->runAction(growInPan(0.5));
    frame.after("showParticle", 0.7f, [this] { showParticle(); });

    if (peas) {
        frame.beginSuccess();
        bowl->runAction(sequence(delay(0.7), setPicture(bowl, "SamosaView_BowlEmpty.png")));
        for (Sprite* s : {m_tray, m_trayFront2, m_trayFront}) {
            s->runAction(slideInAfter(1, frame.at(kTrayHome)));
        }
        m_spiceSpoon->runAction(slideInAfter(1, frame.at(kSpiceSpoonHome)));
        for (int k = 0; k < kSpices; ++k) {
            m_spiceBowls[k]->runAction(slideInAfter(1, frame.at(kSpiceBowlHomes[k])));
        }
        celebrate(*m_panBack, 1.0f);
        frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
        return;
    }

    // No touch while the bowl pours; after the sixth, a second more.
    TouchOff();
    bowl->runAction(sequence(delay(1), setPicture(bowl, "Common_plate.png")));
    if (m_bowlsPoured == kBowls - 1) {
        frame.beginSuccess();
        celebrate(*m_panBack, 1.0f);
        frame.after("chnageSeqNo", 1.2f, [this] { chnageSeqNo(); });
        frame.after("TouchOn", 2.2f, [this] { TouchOn(); });
    } else {
        frame.after("TouchOn", 1.2f, [this] { TouchOn(); });
    }
    frame.after("ChangeMasalaCount", 1.2f, [this] { ChangeMasalaCount(); });
}

// Spices go in the order 1 to 4, wherever on the tray the spoon is dropped.
void SamosaView_5::addSpice() {
    const int n = ++m_spiceCount;
    const bool last = n == kSpices;
    m_selectedBowl = 0;
    frame.endDrag();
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
                                     setPicture(m_spiceSpoon, numbered("masalaInSpoon_%d.png", n)),
                                     delay(2.3), setPicture(m_spiceSpoon, "spoon-empty.png")));
    celebrate(*m_panBack, 2.5f);
    m_spiceInPan[n - 1]->runAction(growInPan(2));

    if (!last) {
        return;
    }
    frame.beginSuccess();
    m_spiceCount = 0;
    auto leaveRight = [this](Sprite* s, Vec2 home) {
        s->runAction(sequence(delay(3), moveTo(0.5, {kExitX, home.y * frame.POSY})));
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

// The spoon circles the pan twice; the pieces melt into the filling.
void SamosaView_5::stir(float releaseY) {
    frame.beginSuccess();  // the drag stays set, but the stir runs once
    std::vector<ActionPtr> path;
    path.push_back(moveTo(0.5, frame.at(kStirPath[0])));
    for (int k = 1; k <= 8; ++k) {
        const Vec2 c = kStirPath[k % 4];
        path.push_back(moveTo(0.3, frame.at(c)));
    }
    path.push_back(moveTo(0.5, {kExitX, releaseY}));
    m_stirringSpoon->runAction(sequence(std::move(path)));

    m_filling->runAction(sequence(
        delay(1), setPicture(m_filling, "SamosaView_SamosaMix_2.png"), scaleTo(0.5, kFillingScale),
        delay(1.5), setPicture(m_filling, "SamosaView_SamosaMix_1.png"), scaleTo(0.5, kFillingScale)));
    std::vector<Sprite*> pieces(m_vegInPan.begin(), m_vegInPan.end());
    pieces.insert(pieces.end(), m_spiceInPan.begin(), m_spiceInPan.end());
    for (Sprite* s : pieces) {
        s->runAction(sequence(delay(0.5), scaleTo(0, 0.5f * frame.POSX, 0.5f * frame.POSY), delay(1),
                              scaleTo(0, 0.0f)));
    }
    celebrate(*m_panBack, 2.0f);
    frame.after("chnageSeqNo", 3.5f, [this] { chnageSeqNo(); });
}
