// The pani puri potato view driven as a player would: five peeling taps, the
// potato onto the plate, the masher onto the potato, then the hand-over; plus
// misses, props that may not be taken and the peeling counter.
#include "recipes/panipuri/PaniPuriView_4.h"

#include "engine/ParticleSystem.h"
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
constexpr Vec2 kStrokeStarts[] = {{450, 266}, {439, 306}, {464, 307}, {467, 296}};
constexpr Vec2 kPotatoPeeled{346, 272};  // after the peeling moved it aside
constexpr Vec2 kPlateHome{844, 240};
constexpr Vec2 kPotatoOnPlate{584, 270};
constexpr Vec2 kPlateWithPotato{594, 240};
constexpr Vec2 kMasherHome{213, 333};
constexpr Vec2 kMashingPoint{579, 411};
constexpr Vec2 kNowhere{700, 600};

struct PaniPuriView_4Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_4* view = nullptr;

    void SetUp() override {
        show(PaniPuriView_4::createScene());
        view = layer<PaniPuriView_4>();
        ASSERT_NE(view, nullptr);
    }

    int seqNo() const { return view->frame.seqNo(); }
    bool dragging() const { return view->frame.isDragging(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }
    int sounds(const char* file) const { return traced("sound", file); }

    void waitUntilStill(Sprite* s) {
        for (int i = 0; i < 600 && s->numberOfRunningActions() > 0; ++i) {
            frames(1);
        }
    }
    void peel() {
        for (int i = 0; i < PaniPuriView_4::kPeelStrokes; ++i) {
            waitUntilStill(view->peeler());
            tap(view->peeler()->getPosition());
        }
    }
    void waitForStep(int step) {
        for (int i = 0; i < 900 && seqNo() < step; ++i) {
            frames(1);
        }
        ASSERT_EQ(seqNo(), step);
    }
    void playTo(int step) {
        if (seqNo() == 1 && step > 1) {
            peel();
            waitForStep(2);
        }
        if (seqNo() == 2 && step > 2) {
            waitUntilStill(view->potato());
            drag(view->potato()->getPosition(), kPlateHome, 0.2);
            waitForStep(3);
        }
    }
};

TEST_F(PaniPuriView_4Test, BuildsWithTheLaterPropsOffScreenAndNoHint) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->potatoStage(), 0);
    EXPECT_TRUE(handParked());
    EXPECT_TRUE(view->isUpdateScheduled());
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    EXPECT_TRUE(near(view->cuttingBoard()->getPosition(), {526, 246}));
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoStart));
    EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_1.png");
    EXPECT_TRUE(near(view->peeler()->getPosition(), kStrokeStarts[0]));
    EXPECT_FLOAT_EQ(view->peeler()->getRotation(), -90);
    EXPECT_TRUE(near(view->plate()->getPosition(), {1300, 240}));
    EXPECT_TRUE(near(view->masher()->getPosition(), {-300, 333}));

    // The dust is made before the title and so draws below it.
    int dust = -1, title = -1, index = 0;
    for (const auto& child : view->getChildren()) {
        if (dynamic_cast<engine::ParticleSystem*>(child.get()) && dust < 0) {
            dust = index;
        }
        if (auto* s = dynamic_cast<Sprite*>(child.get()); s && picture(s) == "panipuri.png") {
            title = index;
        }
        ++index;
    }
    EXPECT_GE(dust, 0);
    EXPECT_LT(dust, title);
}

TEST_F(PaniPuriView_4Test, PlaysThroughEveryStepOnTimeAndHandsOver) {
    // Step 1: each tap is one stroke; the peeler waits at the next start.
    for (int stroke = 1; stroke <= PaniPuriView_4::kPeelStrokes; ++stroke) {
        const Vec2 from = view->peeler()->getPosition();
        tap(from);
        EXPECT_EQ(sounds("potato_peel.mp3"), stroke);
        frames(28);
        EXPECT_EQ(view->potatoStage(), stroke - 1) << "the picture changes at the stroke's end";
        EXPECT_GT(view->peeler()->getPositionX(), from.x + 150);
        frames(1);
        EXPECT_EQ(view->potatoStage(), stroke);
        EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_" + std::to_string(stroke) + ".png");
        if (stroke < PaniPuriView_4::kPeelStrokes) {
            // Stroke k ends at start k: the first returns where it began.
            EXPECT_TRUE(near(view->peeler()->getPosition(), kStrokeStarts[stroke - 1]));
            EXPECT_EQ(seqNo(), 1);
        }
    }
    EXPECT_GT(view->peeler()->getPositionX(), 30000);
    // The fifth tap was 30 frames ago; changeSeqNo is 1.3 s after it.
    frames(78 - 30 - 1);
    EXPECT_EQ(seqNo(), 1);
    frames(1);
    ASSERT_EQ(seqNo(), 2);
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoPeeled));
    EXPECT_TRUE(near(view->cuttingBoard()->getPosition(), {376, 246}));
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateHome));
    EXPECT_EQ(sounds("success_playful_13.mp3"), 1);
    frames(12);  // the hint starts 1.5 s after the fifth tap
    EXPECT_TRUE(near(view->frame.hintLayer->hand()->getPosition(), kPotatoPeeled));

    // Step 2: the potato onto the plate.
    drag(kPotatoPeeled, kPlateHome, 0.2);
    EXPECT_TRUE(handParked());
    EXPECT_EQ(view->potato()->getLocalZOrder(), 2);
    frames(77);
    EXPECT_EQ(seqNo(), 2);
    frames(1);
    ASSERT_EQ(seqNo(), 3);
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoOnPlate));
    EXPECT_TRUE(near(view->plate()->getPosition(), kPlateWithPotato));
    EXPECT_TRUE(near(view->cuttingBoard()->getPosition(), {-400, 246}));
    frames(18);
    EXPECT_TRUE(near(view->masher()->getPosition(), kMasherHome));

    // Step 3: the masher anywhere in its area; five beats, one picture each.
    drag(kMasherHome, {600, 440}, 0.2);
    EXPECT_EQ(view->masher()->getLocalZOrder(), 3);
    EXPECT_TRUE(near(view->masher()->getPosition(), kMashingPoint));
    for (int beat = 1; beat <= 5; ++beat) {
        frames(1);
        EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_" + std::to_string(5 + beat) + ".png");
        frames(59);
    }
    EXPECT_EQ(view->potatoStage(), 10);
    frames(30);
    EXPECT_TRUE(near(view->masher()->getPosition(), {1300, 411}));
    frames(390 - 300 - 30 - 1);
    EXPECT_EQ(seqNo(), 3);
    frames(1);
    EXPECT_EQ(seqNo(), PaniPuriView_4::kLastSeqNo);
    EXPECT_EQ(sounds("success_playful_13.mp3"), 3);
    EXPECT_EQ(sounds("tool_pick_up.mp3"), 2);

    frames(59);
    EXPECT_FALSE(engine.scenes().isFading());
    frames(1);  // toNextView, 1 s after the last step
    EXPECT_TRUE(engine.scenes().isFading());
    frames(31);
    EXPECT_EQ(sceneName(), "PaniPuriView_5");
    EXPECT_TRUE(logged("Vec2(POSX*"));
}

TEST_F(PaniPuriView_4Test, MissesGoBackInAStraightLineAndKeepTheStep) {
    struct Miss {
        int step;
        Vec2 home;  // where the prop goes back to
    };
    // The potato goes back to where it lay when the view was built, 150 right
    // of where step 2 found it.
    const Miss misses[] = {{2, kPotatoStart}, {3, kMasherHome}};
    for (const Miss& m : misses) {
        playTo(m.step);
        Sprite* prop = m.step == 2 ? view->potato() : view->masher();
        waitUntilStill(prop);
        const int bursts = sounds("success_playful_13.mp3");
        drag(prop->getPosition(), kNowhere, 0.2);
        EXPECT_FALSE(dragging());
        frames(15);  // halfway on a straight, even line
        const Vec2 half = (kNowhere + m.home) * 0.5f;
        EXPECT_TRUE(near(prop->getPosition(), half)) << "step " << m.step;
        frames(15);
        EXPECT_TRUE(near(prop->getPosition(), m.home)) << "step " << m.step;
        frames(500);
        EXPECT_EQ(seqNo(), m.step);
        EXPECT_EQ(sounds("success_playful_13.mp3"), bursts);
    }
    // The step can be tried again.
    waitUntilStill(view->masher());
    drag(kMasherHome, kMashingPoint, 0.2);
    waitForStep(4);
}

TEST_F(PaniPuriView_4Test, OnlyTheCurrentStepsStillPropIsTaken) {
    // Step 1: the potato does not move, and the stroking peeler takes no tap.
    drag(kPotatoStart, {800, 240}, 0.2);
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoStart));
    tap(kStrokeStarts[0]);
    tap(view->peeler()->getPosition());
    frames(40);
    EXPECT_EQ(view->potatoStage(), 1);
    EXPECT_EQ(sounds("potato_peel.mp3"), 1);

    // No sixth stroke: the peeler lies far away and every spot near the
    // potato is dead.
    playTo(2);
    EXPECT_EQ(view->potatoStage(), PaniPuriView_4::kPeelStrokes);
    for (const Vec2 p : kStrokeStarts) {
        tap(p);
    }
    EXPECT_EQ(sounds("potato_peel.mp3"), PaniPuriView_4::kPeelStrokes);

    // Step 2: the potato may not be taken again between its landing on the
    // plate and the next step.
    waitUntilStill(view->potato());
    drag(kPotatoPeeled, kPlateHome, 0.2);
    frames(62);
    ASSERT_EQ(seqNo(), 2);
    ASSERT_EQ(view->potato()->numberOfRunningActions(), 0);
    down(kPotatoOnPlate);
    EXPECT_FALSE(dragging());
    up(kPotatoOnPlate);
    waitForStep(3);

    // Step 3: the masher while it slides in, and the potato of step 2.
    ASSERT_GT(view->masher()->numberOfRunningActions(), 0);
    down(view->masher()->getPosition());
    EXPECT_FALSE(dragging());
    up(view->masher()->getPosition());
    down(kPotatoOnPlate);
    EXPECT_FALSE(dragging());
    up(kPotatoOnPlate);
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoOnPlate));
    EXPECT_EQ(sounds("tool_pick_up.mp3"), 1);
}

}  // namespace
