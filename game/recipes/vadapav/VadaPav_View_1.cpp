// Vada pav, view 1: the batter.
#include "recipes/vadapav/VadaPav_View_1.h"

#include "engine/Actions.h"
#include "shared/Moves.h"
#include "shared/Sounds.h"

using namespace engine;

namespace {
// Fixed points, design space.
constexpr Vec2 kBowl{506, 280};
constexpr Vec2 kFlourInBowl{525, 293};
constexpr Vec2 kSodaInBowl{512, 278};
constexpr Vec2 kTurmericInBowl{535, 337};
constexpr Vec2 kChilliInBowl{592, 293};
constexpr Vec2 kSaltInBowl{451, 307};
constexpr Vec2 kWaterInBowl{506, 303};
constexpr Vec2 kBatter{524, 281};
constexpr Vec2 kStirringWhisk{610, 327};
// The stirring path, a rectangle left of the stirring whisk walked twice.
constexpr OffsetPoint kWhiskPath[] = {{kStirringWhisk, {-90, 0}},
                                      {kStirringWhisk, {-90, 25}},
                                      {kStirringWhisk, {0, 25}},
                                      {kStirringWhisk, {0, 0}}};
constexpr Vec2 kSaltStream{412, 482};
constexpr Vec2 kSodaStream{586, 482};
// Both spices share this stream point, and they also share a pour point, so turmeric repeats the
// chilli's movement exactly.
constexpr Vec2 kSpiceStream{516, 482};
constexpr Vec2 kWaterStream{587, 356};
// Where the props wait before they slide in.
constexpr OffsetPoint kFlourStart{{159, 264}, {-300, 0}};
constexpr OffsetPoint kSaltStart{{291, 363}, {-400, 0}};
constexpr OffsetPoint kSodaStart{{844, 283}, {400, 0}};
// Each of these waiting points keeps the y of its home, so the slide in is purely horizontal: the
// chilli goes from x -148 to 148, the jug from 1100 to 872.
constexpr Vec2 kChilliStart{-148, 215};
constexpr Vec2 kTurmericStart{-248, 303};
constexpr Vec2 kJugStart{1100, 255};
constexpr Vec2 kWhiskStart{-163, 267};
// Their homes and where they pour.
constexpr Vec2 kFlourHome{159, 264};
constexpr Vec2 kFlourPour{601, 406};
constexpr Vec2 kSaltHome{291, 363};
constexpr Vec2 kSaltPour{332, 473};
constexpr Vec2 kSodaHome{844, 283};
constexpr Vec2 kSodaPour{664, 521};
constexpr Vec2 kChilliHome{148, 215};
constexpr Vec2 kChilliPour{480, 454};
constexpr Vec2 kTurmericHome{248, 303};
constexpr Vec2 kTurmericPour{480, 454};
constexpr Vec2 kJugHome{872, 255};
constexpr Vec2 kJugPour{669, 436};
constexpr Vec2 kWhiskHome{163, 267};

// The tilts of the pours, degrees clockwise.
constexpr float kSaltTilt = 90;
// Negative because the soda pours from the right of the bowl (x 664 against 506) and has to tip
// left. The salt and the spices pour from the left and tip clockwise.
constexpr float kSodaTilt = -60;
constexpr float kSpiceTilt = 60;

constexpr auto kPictures = ViewFrame::Pictures{"vadapav.png"};
}  // namespace

// The steps: each of the seven is dragged onto the bowl's front, and goes
// home to where it waits on a miss.
void VadaPav_View_1::declareSteps() {
    // Binds a step number to its prop, its home and the method that runs after the drop. Only the
    // y of the reported point is passed on, because each prop later leaves to the right at that
    // height.
    auto intoBowl = [this](int step, Sprite* prop, Vec2 home, void (VadaPav_View_1::*pour)(float exitY)) {
        frame.steps.at(step, prop).onto(*m_bowlFront).home(frame.at(home)).then([this, pour](Vec2 p) {
            (this->*pour)(p.y);
        });
    };
    intoBowl(1, m_flourPack, kFlourHome, &VadaPav_View_1::pourFlour);
    intoBowl(2, m_saltJar, kSaltHome, &VadaPav_View_1::pourSalt);
    intoBowl(3, m_bakingSoda, kSodaHome, &VadaPav_View_1::pourSoda);
    intoBowl(4, m_chilliPowder, kChilliHome, &VadaPav_View_1::pourChilli);
    intoBowl(5, m_turmericPowder, kTurmericHome, &VadaPav_View_1::pourTurmeric);
    intoBowl(6, m_jug, kJugHome, &VadaPav_View_1::pourWater);
    // The last step has its own timing: whisk() sets its burst and step change itself instead of
    // going through poured(), since there is no next prop to hint at.
    intoBowl(7, m_whisk, kWhiskHome, &VadaPav_View_1::whisk);
}

bool VadaPav_View_1::init() {
    // The frame has to be built first, because createProps() places every prop, stream and step
    // through it.
    frame.build(*this, kName, kPictures);
    createProps();
    TouchOn();
    return true;
}

void VadaPav_View_1::createProps() {
    m_bowlBack = frame.prop("Common_Bowl_Back.png", kBowl);
    // The ingredients grow to the absolute scale 1 as they are poured.
    m_flourInBowl = frame.prop("VadaPavView_Flour_InBowl.png", kFlourInBowl, 0, 0);
    m_sodaInBowl = frame.prop("VadaPavView_Soda_InBowl.png", kSodaInBowl, 0, 0);
    m_turmericInBowl = frame.prop("VadaPavView_TurmericPowder_InBowl.png", kTurmericInBowl, 0, 0);
    m_chilliInBowl = frame.prop("VadaPavView_chilliPowder_InBowl.png", kChilliInBowl, 0, 0);
    m_saltInBowl = frame.prop("VadaPavView_Salt_Bowl.png", kSaltInBowl, 0, 0);
    m_waterInBowl = frame.prop("Common_Water.png", kWaterInBowl, 0, 0);
    m_stirringWhisk = frame.prop("VadaPavView_Whisk.png", kStirringWhisk);
    // This second whisk does the visible stirring. It stays hidden until whisk() has brought the
    // dragged one to the same spot, where the two are swapped.
    m_stirringWhisk->setVisible(false);
    m_whisk = frame.prop("VadaPavView_Whisk.png", kWhiskStart, 4);
    m_batter = frame.prop("VadaPavView_batter_6.png", kBatter, 2);
    // The batter is in the bowl from the start but fully transparent; whisk() fades it in while
    // the ingredients fade out.
    m_batter->setOpacity(0);
    m_saltStream = frame.stream("Salt.plist", kSaltStream, 2, true);
    m_sodaStream = frame.stream("Salt.plist", kSodaStream);
    m_bowlFront = frame.prop("Common_Bowl_Front.png", kBowl, 2);

    // The origin passed here lasts only until setPosition() below moves the pack to its start. The
    // salt and the soda are set up the same way.
    m_flourPack = frame.prop("VadaPavView_FlourPack_Icon.png", Vec2{}, 2);
    m_flourPack->setPosition(frame.at(kFlourStart));
    m_flourPack->runAction(easeBackOut(moveTo(0.5, frame.at(kFlourHome))));
    m_pouringFlour = frame.prop("VadaPavView_FlourPack_USe.png", kFlourPour, 2);
    m_pouringFlour->setVisible(false);
    // The bob runs from now on, even while the picture is hidden, so pourFlour() only has to show
    // and hide it. It jumps to its own position and therefore stays in place.
    m_pouringFlour->runAction(repeatForever(jumpTo(1, m_pouringFlour->getPosition(), 5, 1)));
    m_saltJar = frame.prop("Common_salt.png", Vec2{}, 2);
    m_saltJar->setPosition(frame.at(kSaltStart));
    m_saltJar->runAction(sequence(delay(0.2), easeBackOut(moveTo(0.5, frame.at(kSaltHome)))));
    m_bakingSoda = frame.prop("VadaPavView_BakingSoda.png", Vec2{}, 2);
    m_bakingSoda->setPosition(frame.at(kSodaStart));
    m_bakingSoda->runAction(sequence(delay(0.4), easeBackOut(moveTo(0.5, frame.at(kSodaHome)))));
    // The slides are staggered and end at 0.5, 0.7 and 0.9 s, so the hand first appears at 1.0 s,
    // when all three props are at rest.
    frame.hintLayer->OneWayHint(1.0f, frame.at(kFlourHome), m_bowlFront->getPosition());

    // These two, the jug below and the whisk above wait off to the side until an earlier pour
    // calls them in: pourSoda() the spices, pourTurmeric() the jug, pourWater() the whisk.
    m_chilliPowder = frame.prop("VadaPavView_RedChilliPowder.png", kChilliStart, 2);
    m_turmericPowder = frame.prop("VadaPavView_TurmericPowder.png", kTurmericStart, 2);
    m_jug = frame.prop("Common_Jug_icon.png", kJugStart, 4);
    m_pouringJug = frame.prop("Common_Jug_Use.png", kJugPour);
    m_pouringJug->setVisible(false);
    m_waterStream = frame.prop("Common_WaterFall_1.png", kWaterStream);
    m_waterStream->setVisible(false);
    m_waterStream->runAction(
        repeatForever(animate({"Common_WaterFall_1.png", "Common_WaterFall_2.png"}, 0.2)));

    // Must come after the props: the steps take the prop pointers as they are now and dereference
    // the bowl's front. The two streams below can follow, as they are used only once a pour runs.
    declareSteps();
    frame.listenToSteps();
    m_turmericStream = frame.stream("Turmeric.plist", kSpiceStream, 2, true);
    m_chilliStream = frame.stream("Redchilli.plist", kSpiceStream, 2, true);
}

void VadaPav_View_1::celebrate(float d) {
    frame.celebrate(m_bowlFront->getPosition(), d, Particle::Accent::Puff);  // a puff of flour
}

// The hand shows the next prop (below its home by `below`) going to the bowl.
void VadaPav_View_1::nextHint(float d, Vec2 home, float below) {
    // The shift is taken off in design space, before the conversion: for the chilli, home y 215
    // less 50 starts the hand at 165.
    frame.hintLayer->OneWayHint(d, frame.at(home.x, home.y - below), m_bowlFront->getPosition());
}

// The end of steps 1 to 6: the hand shows the next prop (below its home by
// `below`) going to the bowl after hintDelay, a burst over the bowl, and the
// next step after 2 s.
void VadaPav_View_1::poured(float hintDelay, Vec2 nextHome, float below) {
    nextHint(hintDelay, nextHome, below);
    celebrate(1.8f);
    frame.after("changeSeqNo", 2.0f, [this] { changeSeqNo(); });
}

void VadaPav_View_1::pourFlour(float exitY) {
    // The pack and the pouring picture take turns at one point. The pack arrives at 0.5 s and
    // hides, the other shows until 1.5 s, then the pack returns, waits 0.2 s and leaves. Changing
    // one duration means changing its partner in the next action.
    m_flourPack->runAction(sequence(moveTo(0.5, frame.at(kFlourPour)), sounds::when(sounds::pour), hide(),
                                    delay(1), show(), delay(0.2), moves::exitRight(exitY)));
    m_pouringFlour->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_flourInBowl->runAction(sequence(delay(0.5), scaleTo(1, 1.0f)));
    poured(2.0f, kSaltHome, 0);
}

void VadaPav_View_1::pourSalt(float exitY) {
    pourIngredient(m_saltJar, kSaltPour, kSaltTilt, exitY, m_saltInBowl, "showSaltParticle",
                   &VadaPav_View_1::showSaltParticle);
    poured(2.0f, kSodaHome, 0);
}

// The soda also brings the two spices in from the left.
void VadaPav_View_1::pourSoda(float exitY) {
    pourIngredient(m_bakingSoda, kSodaPour, kSodaTilt, exitY, m_sodaInBowl, "showBakingSodaParticles",
                   &VadaPav_View_1::showBakingSodaParticles);
    m_chilliPowder->runAction(sequence(delay(2.3), moveTo(0.5, frame.at(kChilliHome))));
    m_turmericPowder->runAction(sequence(delay(2.0), moveTo(0.5, frame.at(kTurmericHome))));
    // The hint waits longer than after the other pours because the chilli starts at 2.3 s and
    // slides for 0.5 s, so it is home at 2.8 s.
    poured(2.9f, kChilliHome, 50);
}

void VadaPav_View_1::pourChilli(float exitY) {
    pourIngredient(m_chilliPowder, kChilliPour, kSpiceTilt, exitY, m_chilliInBowl, "showChiliParticle",
                   &VadaPav_View_1::showChiliParticle);
    poured(2.0f, kTurmericHome, 50);
}

// The turmeric also brings the jug in from the right.
void VadaPav_View_1::pourTurmeric(float exitY) {
    pourIngredient(m_turmericPowder, kTurmericPour, kSpiceTilt, exitY, m_turmericInBowl,
                   "showTurmericParticle", &VadaPav_View_1::showTurmericParticle);
    m_jug->runAction(sequence(delay(2), moveTo(0.5, frame.at(kJugHome))));
    poured(2.0f, kJugHome, 50);
}

// Pour with a tilt: to the pour point, tip, hold, straighten, leave right;
// the stream starts 0.7 s in and the ingredient grows in the bowl.
void VadaPav_View_1::pourIngredient(Sprite* prop, Vec2 pourPoint, float tilt, float exitY, Sprite* inBowl,
                                    const char* particleTimer, void (VadaPav_View_1::*showStream)()) {
    prop->runAction(moves::pour(frame.at(pourPoint), tilt, exitY));
    frame.after(particleTimer, 0.7f, [this, showStream] { (this->*showStream)(); });
    // Growth starts just after the stream and ends at 1.8 s, the moment poured() sets off its
    // burst.
    inBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    // Puts the prop below the bowl's front, which has z 2, so that it no longer draws over it.
    prop->setLocalZOrder(1);
}

void VadaPav_View_1::pourWater(float exitY) {
    const Vec2 pour = frame.at(kJugPour);
    m_jug->runAction(sequence(moveTo(0.5, pour), sounds::when(sounds::pour), hide(), delay(1), show(),
                              delay(0.2), moves::exitRight(exitY)));
    // The pouring jug already stands at the pour point, so this move changes nothing on screen. It
    // serves as a 0.5 s wait that keeps the swap in time with the dragged jug.
    m_pouringJug->runAction(sequence(moveTo(0.5, pour), show(), delay(1), hide()));
    m_waterStream->runAction(sequence(delay(0.5), show(), delay(1), hide()));
    m_waterInBowl->runAction(sequence(delay(0.8), scaleTo(1, 1.0f)));
    m_whisk->runAction(sequence(delay(2), moveTo(0.5, frame.at(kWhiskHome))));
    poured(2.0f, kWhiskHome, 50);
}

void VadaPav_View_1::whisk(float exitY) {
    // Builds a new sequence on each call, because both whiskies need an action of their own. Two
    // rounds of four corners at 0.3 s take 2.4 s.
    auto path = [this] {
        std::vector<ActionPtr> moves;
        for (int round = 0; round < 2; ++round) {
            for (const OffsetPoint& corner : kWhiskPath) {
                moves.push_back(moveTo(0.3, frame.at(corner)));
            }
        }
        return sequence(std::move(moves));
    };
    // The dragged whisk walks the same path while hidden. This keeps it in time with the visible
    // one and, as the last corner has no offset, brings it back to the spot where the other
    // disappears.
    m_whisk->runAction(sequence(moveTo(0.5, m_stirringWhisk->getPosition()), hide(), path(), show(),
                                moves::exitRight(exitY)));
    m_stirringWhisk->runAction(sequence(delay(0.5), show(), moves::stirring(m_stirSound, path()), hide()));
    // The fades start with the stirring at 0.5 s and last its full 2.4 s, so ingredients and
    // batter cross over exactly while the whisk moves.
    for (Sprite* s :
         {m_flourInBowl, m_turmericInBowl, m_sodaInBowl, m_chilliInBowl, m_waterInBowl, m_saltInBowl}) {
        s->runAction(sequence(delay(0.5), fadeTo(2.4, 0)));
    }
    m_batter->runAction(sequence(delay(0.5), fadeTo(2.4, 255)));
    frame.celebrate(m_bowlFront->getPosition(), 3.0f, Particle::Accent::Puff);
    // The stirring ends at 2.9 s and the burst comes at 3.0 s, so the step changes only after
    // both.
    frame.after("changeSeqNo", 3.3f, [this] { changeSeqNo(); });
}
