// The pani puri potato view driven as a player would: five peeling taps, the
// potato onto the plate, the masher onto the potato, then the hand-over; plus
// misses, props that may not be taken and the peeling counter. The potato
// station's own checks run through its driver.
#include "recipes/panipuri/PaniPuriView_4.h"

#include "engine/ParticleSystem.h"
#include "game/stations/PeelAndMashDriver.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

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

struct PaniPuriView_4Test : ::testing::Test, testing_support::GameFixture {
    PaniPuriView_4* view = nullptr;
    std::unique_ptr<testing_support::PeelAndMashDriver> potato;

    void SetUp() override {
        show(PaniPuriView_4::createScene());
        view = layer<PaniPuriView_4>();
        ASSERT_NE(view, nullptr);
        potato =
            std::make_unique<testing_support::PeelAndMashDriver>(*this, view->frame, view->peelAndMash());
    }

    int seqNo() const { return view->frame.seqNo(); }
    bool handParked() const {
        return view->frame.hintLayer->hand()->getPosition() == view->frame.hintLayer->parked();
    }
};

TEST_F(PaniPuriView_4Test, BuildsWithTheLaterPropsOffScreenAndNoHint) {
    EXPECT_EQ(seqNo(), 1);
    EXPECT_EQ(view->potatoStage(), 0);
    EXPECT_TRUE(handParked());
    EXPECT_TRUE(view->isUpdateScheduled());
    EXPECT_FALSE(engine.settings().getBool("rectads", true));
    potato->checkBuilt();
    // The dish's own numbers, as the station's description gives them.
    EXPECT_TRUE(near(view->cuttingBoard()->getPosition(), {526, 246}));
    EXPECT_TRUE(near(view->potato()->getPosition(), kPotatoStart));
    EXPECT_EQ(picture(view->potato()), "VadapavView_Potato_1.png");
    EXPECT_TRUE(near(view->peeler()->getPosition(), kStrokeStarts[0]));
    EXPECT_TRUE(near(view->plate()->getPosition(), {1300, 240}));
    EXPECT_TRUE(near(view->masher()->getPosition(), {-300, 333}));
    EXPECT_EQ(potato->strokes(), PaniPuriView_4::kPeelStrokes);
    EXPECT_TRUE(near(potato->potatoPeeled(), kPotatoPeeled));
    EXPECT_TRUE(near(potato->plateTarget(), kPlateHome));
    EXPECT_TRUE(near(potato->potatoOnPlate(), kPotatoOnPlate));
    EXPECT_TRUE(near(potato->plateWithPotato(), kPlateWithPotato));
    EXPECT_TRUE(near(potato->masherHome(), kMasherHome));
    EXPECT_TRUE(near(potato->masherWork(), kMashingPoint));
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(potato->pose(i), kStrokeStarts[i]));
    }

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
    potato->checkPeeling();
    EXPECT_EQ(view->potatoStage(), PaniPuriView_4::kPeelStrokes);
    potato->checkPotatoToPlate();
    potato->checkMashing();
    EXPECT_EQ(seqNo(), PaniPuriView_4::kLastSeqNo);
    EXPECT_EQ(view->potatoStage(), 10);
    EXPECT_EQ(traced("sound", "success_playful_13.mp3"), 3);
    EXPECT_EQ(traced("sound", "tool_pick_up.mp3"), 2);

    frames(59);
    EXPECT_FALSE(engine.scenes().isFading());
    frames(1);  // toNextView, 1 s after the last step
    EXPECT_TRUE(engine.scenes().isFading());
    frames(31);
    EXPECT_EQ(sceneName(), "PaniPuriView_5");
    EXPECT_TRUE(logged("Vec2(POSX*"));
}

TEST_F(PaniPuriView_4Test, MissesGoBackInAStraightLineAndKeepTheStep) {
    potato->checkMisses();
    // The step can be tried again.
    potato->mash();
    potato->waitForStep(PaniPuriView_4::kLastSeqNo);
}

TEST_F(PaniPuriView_4Test, OnlyTheCurrentStepsStillPropIsTaken) {
    potato->checkOnlyStillPropsTaken();
}

}  // namespace
