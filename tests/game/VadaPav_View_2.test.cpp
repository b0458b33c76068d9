// The potato filling view driven as a player would: four peels, the potato to
// the plate, mashing, four spices, lemon, coriander, mixing and five vadas,
// then the hand-over; plus misses, props that may not be taken yet and the
// view's counters. Steps 1 to 3 are the potato station's: its driver checks them.
#include "recipes/vadapav/VadaPav_View_2.h"

#include "game/stations/PeelAndMashDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Sprite;
using engine::Vec2;

namespace {

using testing_support::near;
using testing_support::picture;

// Fixed points of the view (the factors are 1 on the headless screen).
constexpr Vec2 kPotatoStart{496, 272};
constexpr Vec2 kPeeler{450, 266};
constexpr Vec2 kPlateTarget{844, 240};
constexpr Vec2 kPotatoOnPlate{584, 270};  // where the potato stays from step 3 on
constexpr Vec2 kMasherWork{579, 411};     // inside the masher's drop area
constexpr Vec2 kChilliHome{165, 194};
constexpr Vec2 kTurmericHome{292, 244};
constexpr Vec2 kAsafoetidaHome{190, 310};
constexpr Vec2 kGarlicHome{300, 188};
constexpr Vec2 kSidePlateHome{190, 310};
constexpr Vec2 kSpoonHome{160, 274};
constexpr Vec2 kMixAside{326, 282};  // the potato mix once it has moved aside
constexpr Vec2 kVadaSpots[] = {{755, 313}, {857, 323}, {919, 273}, {851, 231}, {752, 232}};
constexpr Vec2 kNowhere{700, 600};  // inside no target

// Where step's prop is dropped for a hit.
Vec2 targetOf(int step) {
    if (step == 2 || step == 11) {
        return kPlateTarget;
    }
    return step == 3 ? kMasherWork : kPotatoOnPlate;
}

// Frames from the touch that starts a step's success to its changeSeqNo
// (index seqNo; step 11 counts from the fifth vada's drop).
constexpr int kStepFrames[] = {0, 78, 78, 390, 120, 120, 120, 120, 120, 90, 150, 60};

struct VadaPav_View_2Test : ::testing::Test, testing_support::GameFixture {
    VadaPav_View_2* view = nullptr;
    std::unique_ptr<testing_support::PeelAndMashDriver> potatoSteps;

    void SetUp() override {
        show(VadaPav_View_2::createScene());
        view = layer<VadaPav_View_2>();
        ASSERT_NE(view, nullptr);
        potatoSteps =
            std::make_unique<testing_support::PeelAndMashDriver>(*this, view->frame, view->peelAndMash());
    }

    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    Sprite* hand() const { return view->frame.hintLayer->hand(); }
    bool handParked() const { return hand()->getPosition() == view->frame.hintLayer->parked(); }
    int successSounds() const { return traced("sound", "success_playful_13.mp3"); }

    // Waits until the current step's prop and what follows it are still.
    void waitUntilStill() {
        for (int i = 0; i < 600; ++i) {
            Sprite* prop = view->propOfStep(seqNo());
            Sprite* follower = view->followerOfStep(seqNo());
            // In step 11 the second plate, the target, arrives last.
            const bool plateStill = seqNo() != 11 || view->secondPlate()->numberOfRunningActions() == 0;
            if (prop->numberOfRunningActions() == 0 &&
                (!follower || follower->numberOfRunningActions() == 0) && plateStill) {
                return;
            }
            frames(1);
        }
        FAIL() << "step " << seqNo() << "'s prop never came to rest";
    }
    // The four peeling taps, each once the peeler has come to rest.
    void peel() {
        for (int tapNo = 1; tapNo <= VadaPav_View_2::kPeelTaps; ++tapNo) {
            waitUntilStill();
            tap(view->peeler()->getPosition());
        }
    }
    void shapeVada() {
        waitUntilStill();
        drag(view->potatoMix()->getPosition(), kPlateTarget, 0.2);
    }
    // Does the current step once, ending with the touch that starts its success.
    void hitStep() {
        const int step = seqNo();
        waitUntilStill();
        if (step == 1) {
            peel();
        } else if (step == 11) {
            for (int i = 0; i < VadaPav_View_2::kVadas; ++i) {
                shapeVada();
            }
        } else {
            drag(view->propOfStep(step)->getPosition(), targetOf(step), 0.2);
        }
    }
    void playTo(int step) {
        while (seqNo() < step) {
            const int from = seqNo();
            hitStep();
            for (int i = 0; i < 600 && seqNo() == from; ++i) {
                frames(1);
            }
            ASSERT_EQ(seqNo(), from + 1);
        }
    }
};

TEST_F(VadaPav_View_2Test, BuildsWithoutAHintAndWithTheLaterPropsOffScreen) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_TRUE(handParked());
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    EXPECT_TRUE(engine.input().isEnabled());
    potatoSteps->checkBuilt();
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoStart));
    EXPECT_TRUE(near(view->peeler()->getPosition(), kPeeler));
    EXPECT_EQ(potatoSteps->strokes(), VadaPav_View_2::kPeelTaps);
    for (Sprite* offRight : {view->firstPlate(), view->secondPlate()}) {
        EXPECT_TRUE(near(offRight->getPosition(), {1300, 240}));
    }
    for (int step = 3; step <= 10; ++step) {
        const Vec2 p = view->propOfStep(step)->getPosition();
        EXPECT_LT(p.x, 0) << "step " << step << "'s prop waits off-screen left";
    }
    for (int i = 0; i < VadaPav_View_2::kVadas; ++i) {
        EXPECT_FALSE(view->vada(i)->isVisible());
        EXPECT_EQ(view->vada(i)->getLocalZOrder(), 8);
    }
    EXPECT_EQ(view->potatoMix()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 1.0f);
    EXPECT_TRUE(view->plateLemon()->isVisible());
    EXPECT_FALSE(view->plateCoriander()->isVisible());
    EXPECT_EQ(view->peelCount(), 1);
    EXPECT_EQ(view->squeezeCount(), 0);
    EXPECT_EQ(view->nextVada(), 1);
}

TEST_F(VadaPav_View_2Test, PlaysThroughEveryStepOnTimeAndHandsOver) {
    potatoSteps->checkPeeling();
    potatoSteps->checkPotatoToPlate();
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoOnPlate));
    potatoSteps->checkMashing();
    EXPECT_EQ(view->peelCount(), 10);
    for (int step = 4; step <= 11; ++step) {
        ASSERT_EQ(seqNo(), step);
        hitStep();
        EXPECT_FALSE(dragging()) << step;
        frames(kStepFrames[step] - 1);
        ASSERT_EQ(seqNo(), step) << "step " << step << " advanced early";
        frames(1);
        ASSERT_EQ(seqNo(), step + 1) << "step " << step << " did not advance on time";

        switch (step) {
            case 8:
                EXPECT_EQ(view->squeezeCount(), 3);
                EXPECT_FALSE(view->plateLemon()->isVisible());
                EXPECT_TRUE(view->plateCoriander()->isVisible());
                break;
            case 10:
                EXPECT_EQ(view->potato()->getOpacity(), 0);
                EXPECT_EQ(view->potatoMix()->getOpacity(), 255);
                break;
            default:
                break;
        }
    }
    EXPECT_EQ(seqNo(), VadaPav_View_2::kLastSeqNo);
    for (int i = 0; i < VadaPav_View_2::kVadas; ++i) {
        EXPECT_TRUE(view->vada(i)->isVisible());
        EXPECT_TRUE(near(view->vada(i)->getPosition(), kVadaSpots[i])) << "vada " << i + 1;
    }
    EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 0.0f);
    EXPECT_EQ(view->nextVada(), 6);
    EXPECT_EQ(traced("sound", "potato_peel.mp3"), 4);
    // Steps 2 to 11 each play the pick-up sound but the asafoetida's; five vadas.
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 8 + 5);

    frames(59);
    EXPECT_FALSE(engine.scenes().isFading());
    frames(1);                       // toNextView, 1.0 s after the last step
    EXPECT_EQ(successSounds(), 11);  // one burst per step, the last at the hand-over
    EXPECT_TRUE(engine.scenes().isFading());
    frames(31);
    EXPECT_EQ(sceneName(), "VadaPav_View_3");
}

TEST_F(VadaPav_View_2Test, EveryMissGoesBackItsOwnWayAndKeepsTheStep) {
    struct Miss {
        int step;
        Vec2 home;  // where the prop that followed the finger goes back to
        int frames;
    };
    potatoSteps->checkMisses();  // steps 2 and 3
    const Miss misses[] = {
        {4, kChilliHome, 18},    {5, kTurmericHome, 18},  {6, kAsafoetidaHome, 18}, {7, kGarlicHome, 18},
        {8, kSidePlateHome, 18}, {9, kSidePlateHome, 18}, {10, kSpoonHome, 18},     {11, kMixAside, 18},
    };
    for (const Miss& m : misses) {
        playTo(m.step);
        waitUntilStill();
        Sprite* follower = view->followerOfStep(m.step);
        const int sounds = successSounds();
        drag(view->propOfStep(m.step)->getPosition(), kNowhere, 0.2);
        EXPECT_FALSE(dragging());
        frames(m.frames - 1);
        EXPECT_FALSE(near(follower->getPosition(), m.home)) << "step " << m.step << " came back too soon";
        frames(1);
        EXPECT_TRUE(near(follower->getPosition(), m.home)) << "step " << m.step;
        EXPECT_EQ(seqNo(), m.step);
        EXPECT_TRUE(handParked()) << "a miss starts no hint";
        frames(120);
        EXPECT_EQ(seqNo(), m.step);
        EXPECT_EQ(successSounds(), sounds);
        if (m.step == 8 || m.step == 9) {
            // What left the side plate is back on it.
            EXPECT_FALSE(follower->isVisible());
            EXPECT_TRUE((m.step == 8 ? view->plateLemon() : view->plateCoriander())->isVisible());
        }
        if (m.step == 11) {
            EXPECT_FALSE(follower->isVisible());
            EXPECT_FALSE(view->shapingHand()->isVisible());
            EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 1.0f);
        }
    }
    playTo(12);
}

TEST_F(VadaPav_View_2Test, MovingPropsAndLaterStepsPropsCannotBeTaken) {
    // Steps 1 to 3: the peeler while it slides, the potato while its success runs.
    potatoSteps->checkOnlyStillPropsTaken();

    playTo(3);
    waitUntilStill();
    drag(view->propOfStep(3)->getPosition(), kMasherWork, 0.2);
    frames(6 * 60 + 26);  // the chilli powder has landed; seqNo is still 3
    ASSERT_EQ(seqNo(), 3);
    down(kChilliHome);
    EXPECT_FALSE(dragging());
    up(kChilliHome);
    frames(10);
    ASSERT_EQ(seqNo(), 4);
    down(kTurmericHome);  // step 5's prop, lying still
    EXPECT_FALSE(dragging());
    up(kTurmericHome);

    playTo(7);  // the garlic bowl still slides in for 0.3 s
    down(kGarlicHome);
    EXPECT_FALSE(dragging());
    up(kGarlicHome);
    waitUntilStill();
    down(kGarlicHome);
    EXPECT_TRUE(dragging());
    up(kGarlicHome);

    playTo(11);  // the mix still slides aside for 0.5 s
    down(view->potatoMix()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->potatoMix()->getPosition());
    EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 1.0f);
}

TEST_F(VadaPav_View_2Test, TheStreamRunsAfterItsPourAndTheLemonChangesTwice) {
    playTo(4);
    waitUntilStill();
    drag(kChilliHome, kPotatoOnPlate, 0.2);
    frames(41);
    EXPECT_TRUE(view->isScheduled("showChiliParticle"));
    frames(1);  // 0.7 s after the drop
    EXPECT_FALSE(view->isScheduled("showChiliParticle"));
    playTo(8);
    waitUntilStill();
    Sprite* lemon = view->followerOfStep(8);
    drag(kSidePlateHome, kPotatoOnPlate, 0.2);
    EXPECT_EQ(picture(lemon), "VadaPavView_Lemon.png");
    frames(6);
    EXPECT_EQ(view->squeezeCount(), 1);
    EXPECT_EQ(picture(lemon), "VadaPavView_Lemon_2.png");
    frames(18);
    EXPECT_EQ(view->squeezeCount(), 2);
    EXPECT_EQ(picture(lemon), "VadaPavView_Lemon_3.png");
    frames(18);
    EXPECT_EQ(view->squeezeCount(), 3);
    EXPECT_EQ(picture(lemon), "VadaPavView_Lemon_3.png");
    frames(120);
    EXPECT_EQ(view->squeezeCount(), 3) << "three calls in all";
}

// The mix's size follows the portions still in it: a pick-up takes one out,
// only a miss puts it back, so no order of touches empties it early.
TEST_F(VadaPav_View_2Test, TheMixLastsUntilTheFifthVadaWhateverTheTouches) {
    playTo(11);
    waitUntilStill();
    auto atRest = [&] { return 0.2f * static_cast<float>(6 - view->nextVada()); };
    const Vec2 mix = view->potatoMix()->getPosition();
    const Vec2 plate = view->secondPlate()->getPosition();

    // Misses, taps and cancelled drags in a row give nothing away.
    for (int i = 0; i < 6; ++i) {
        down(mix);
        EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 0.8f);
        if (i % 3 == 0) {
            move(kNowhere);
            up(kNowhere);
        } else if (i % 3 == 1) {
            up(mix);
        } else {
            engine.input().queueTouch(engine::TouchPhase::Cancelled, 0, kNowhere);
            frames(1);
        }
        down(mix);  // while the portion goes back, the mix cannot be taken
        EXPECT_FALSE(dragging());
        up(mix);
        frames(20);
        EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 1.0f);
    }

    // A second finger on the mix during a drag takes nothing more.
    down(mix);
    engine.input().queueTouch(engine::TouchPhase::Began, 1, mix);
    frames(1);
    EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 0.8f);
    engine.input().queueTouch(engine::TouchPhase::Ended, 1, mix);
    move(plate);
    up(plate);
    EXPECT_EQ(view->nextVada(), 2);

    // Hits and misses mixed: the mix is never empty before the fifth pick-up.
    const bool hits[] = {false, true, false, false, true, true, false, true};
    for (bool hit : hits) {
        waitUntilStill();
        EXPECT_GT(view->potatoMix()->getScale(), 0.0f);
        down(mix);
        ASSERT_TRUE(dragging());
        const Vec2 to = hit ? plate : kNowhere;
        move(to);
        up(to);
        frames(20);
        EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), atRest());
    }
    ASSERT_EQ(view->nextVada(), 6);
    EXPECT_FLOAT_EQ(view->potatoMix()->getScale(), 0.0f);
    for (int i = 0; i < VadaPav_View_2::kVadas; ++i) {
        EXPECT_TRUE(near(view->vada(i)->getPosition(), kVadaSpots[i])) << "vada " << i + 1;
    }
    frames(60);
    EXPECT_EQ(seqNo(), VadaPav_View_2::kLastSeqNo);
}

}  // namespace
